// The one main of every test executable: the Qt application its tests need, chosen per executable
// by QUELTO_TEST_APPLICATION (0 a core, 1 a GUI, 2 a widget application), and the font stand-ins
// where QUELTO_TEST_FONT_SUBSTITUTES is set.
#if QUELTO_TEST_APPLICATION == 2
#include <QApplication>
using TTestApplication = QApplication;
#elif QUELTO_TEST_APPLICATION == 1
#include <QGuiApplication>
using TTestApplication = QGuiApplication;
#else
// Enough for Qt to load the SQLite driver as a plugin.
#include <QCoreApplication>
using TTestApplication = QCoreApplication;
#endif

#if QUELTO_TEST_FONT_SUBSTITUTES
#include "platform/FontSubstitutes.h"
#endif

#include <gtest/gtest.h>

int main(int argc, char** argv) {
#if QUELTO_TEST_APPLICATION > 0
    // Windows and fonts need a platform: the offscreen one unless another is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
#endif
    TTestApplication app(argc, argv);
#if QUELTO_TEST_FONT_SUBSTITUTES
    installFontSubstitutes();
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
