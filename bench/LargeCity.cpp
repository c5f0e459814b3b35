// Opening the large demo city once for the benchmarks that run on it.
#include "LargeCity.h"

#include "app/MainFrame.h"
#include "catalog/MorfSearch.h"
#include "platform/FontSubstitutes.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFrame>

#include <memory>

QString largeProgramDir() {
    const QByteArray dir = qgetenv("QUELTO_LARGE_PROGRAM_DIR");
    return QString::fromLocal8Bit(dir.isEmpty() ? QByteArray(QUELTO_LARGE_PROGRAM_DIR) : dir) + u'/';
}

LargeCity::LargeCity(QSize window, TModuleKind kind) {
    const QString dir = largeProgramDir();
    if (!QFile::exists(dir + QStringLiteral("DataA/") + kLargeCityName + QStringLiteral(".dat"))) {
        failure = QStringLiteral("no large demo city: build the target quelto_demo_large");
        return;
    }
    main.ProgramDir = dir;
    main.TempDir = dir + QStringLiteral("bench-temp/");
    main.UserDataDir = dir + QStringLiteral("bench-user/");
    main.ShowMessage = [this](const QString& text) { failure = text; };
    main.WordSearch = std::make_unique<SearchEngine>(dir + QStringLiteral("zal.mcr"), [](const QString&) {});
    main.LoadCityFile();
    load.Hooks.PlaceNotes = [this] { main.LoadModuleNotes(); };
    main.ConnectNotebookSteps(load.Hooks);
    main.ConnectListSteps(load.Hooks);
    QEventLoop loop;
    QObject::connect(&load, &TFormLoad::Finished, &loop, [&](bool ok) {
        loaded = ok;
        loop.quit();
    });
    load.StartLoad(kLargeCityName, kind);
    loop.exec();
    main.resize(window);
    main.show();
    main.frame().Panel_Right->show();
    QCoreApplication::processEvents();
}

LargeCity::~LargeCity() = default;

namespace {

std::unique_ptr<LargeCity> city;
std::unique_ptr<LargeCity> region;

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
    city.reset();
    region.reset();
    return 0;
}
