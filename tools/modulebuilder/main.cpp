// quelto_modulebuilder [--large] [--seed N] [--today YYYY-MM-DD] PROGRAM_FOLDER
// Writes the demo city and region modules and the module list into PROGRAM_FOLDER/DataA.
#include "DemoModuleWriter.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QGuiApplication>

#include <cstdio>

// Parses the options into Demo::Options and hands them to writeDemo. It exits with 2 on a usage
// error, 1 when writing fails, and 0 on success after printing the elapsed time.
int main(int argc, char** argv) {
    // Text frames are measured with the fonts of a GUI application; no window is ever shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        // The variable is set only when the caller has not chosen a platform. It must be set
        // before QGuiApplication is constructed, because the platform is picked there.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes the demo city and region modules of Quelto."));
    parser.addHelpOption();
    const QCommandLineOption large(QStringLiteral("large"),
                                   QStringLiteral("A city of about 200,000 map objects and 50,000 firms."));
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("The seed of the content."),
                                  QStringLiteral("N"));
    const QCommandLineOption today(QStringLiteral("today"),
                                   QStringLiteral("The day the dates are planned around."),
                                   QStringLiteral("YYYY-MM-DD"));
    parser.addOptions({large, seed, today});
    parser.addPositionalArgument(QStringLiteral("folder"), QStringLiteral("The program folder."));
    parser.process(app);
    if (parser.positionalArguments().size() != 1) {
        // showHelp prints the help and exits with code 2, so every line below sees exactly one
        // folder.
        parser.showHelp(2);
    }

    Demo::Options options;
    options.Large = parser.isSet(large);
    // Dates are planned around the current date unless --today replaces it.
    options.Today = QDate::currentDate();
    if (parser.isSet(seed)) {
        bool ok = false;
        // The seed must parse as an unsigned 64-bit number; text such as "12a" leaves ok false.
        // Without --seed, Options keeps its own default seed.
        options.Seed = parser.value(seed).toULongLong(&ok);
        if (!ok) {
            std::fprintf(stderr, "quelto_modulebuilder: the seed is not a number\n");
            return 2;
        }
    }
    if (parser.isSet(today)) {
        // Only the YYYY-MM-DD form parses; any other form gives an invalid date and exit code 2.
        options.Today = QDate::fromString(parser.value(today), Qt::ISODate);
        if (!options.Today.isValid()) {
            std::fprintf(stderr, "quelto_modulebuilder: the day is not a date\n");
            return 2;
        }
    }
    QElapsedTimer timer;
    timer.start();
    QString error;
    // writeDemo fills `error` when it returns false.
    if (!Demo::writeDemo(parser.positionalArguments().front(), options, error)) {
        std::fprintf(stderr, "quelto_modulebuilder: %s\n", qPrintable(error));
        return 1;
    }
    // Converts the milliseconds to seconds; for example, 12345 ms prints as 12.3 s.
    std::printf("quelto_modulebuilder: demo modules written in %.1f s\n", double(timer.elapsed()) / 1000);
    return 0;
}
