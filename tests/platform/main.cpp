// The platform tests need a GUI application: Qt loads the SQLite driver as a plugin, and the
// pictograms draw on pixmaps and make cursors.
#include <QGuiApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
