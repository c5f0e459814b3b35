// Opening the large demo city once for the benchmarks that run on it.
#include "LargeCity.h"

#include "app/MainFrame.h"
#include "platform/FontSubstitutes.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFrame>

#include <memory>

// Takes the folder from the environment when it is set and not empty, else the build's folder, and
// ends it with a slash so callers append file names directly.
QString largeProgramDir() {
    const QByteArray dir = qgetenv("QUELTO_LARGE_PROGRAM_DIR");
    return QString::fromLocal8Bit(dir.isEmpty() ? QByteArray(QUELTO_LARGE_PROGRAM_DIR) : dir) + u'/';
}

LargeCity::LargeCity(QSize window, TModuleKind kind)
    : opened_(largeProgramDir()) {
    const QString dir = largeProgramDir();
    for (const QString& file :
         {QStringLiteral("DataA/") + kLargeCityName + QStringLiteral(".dat"), QStringLiteral("zal.mcr")}) {
        // Both the city's catalogue and the dictionary must exist; otherwise `loaded` stays false
        // and the window is never shown.
        if (!QFile::exists(dir + file)) {
            failure =
                QStringLiteral("no large demo city in a program folder (%1 is missing): build the target "
                               "quelto_demo_large")
                    .arg(file);
            return;
        }
    }
    loaded = opened_.open(kLargeCityName, kind);
    failure = opened_.failure;
    main.resize(window);
    main.show();
    main.frame().Panel_Right->show();
    // Lets the shown window lay itself out before any benchmark measures it.
    QCoreApplication::processEvents();
}

LargeCity::~LargeCity() = default;

namespace {

std::unique_ptr<LargeCity> city;
std::unique_ptr<LargeCity> region;

// Builds the city on the first call only, so `window` counts just then; a failed open is kept too,
// so later benchmarks skip with the same reason without retrying.
LargeCity* opened(std::unique_ptr<LargeCity>& kept, benchmark::State& state, QSize window, TModuleKind kind) {
    if (!kept) {
        kept = std::make_unique<LargeCity>(window, kind);
    }
    if (!kept->loaded) {
        state.SkipWithError(kept->failure.toStdString().c_str());
        return nullptr;
    }
    return kept.get();
}

} // namespace

LargeCity* largeCity(benchmark::State& state, QSize window) {
    return opened(city, state, window, TModuleKind::City);
}

LargeCity* largeCityAsRegion(benchmark::State& state, QSize window) {
    return opened(region, state, window, TModuleKind::Region);
}

int runLargeCityBenchmarks(int argc, char** argv) {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    installFontSubstitutes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The cities hold widgets, so they go before the application does.
    city.reset();
    region.reset();
    return 0;
}
