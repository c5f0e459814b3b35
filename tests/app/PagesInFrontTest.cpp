// The page window (help, firm, network and banner pages) opens in front of the main window: it
// belongs to it as the window manager sees it, is active, and lies over it on its screen.
#include "app/FormMain.h"
#include "app/MainMenu.h"
#include "catalog/PageWindow.h"

#include <QAction>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

TEST(PagesInFront, TheHelpPageOpensOverTheMainWindowEveryTime) {
    TFormMain main;
    main.ProgramDir = QStringLiteral(QUELTO_PROGRAM_DIR "/");
    main.ShowMessage = [](const QString& text) { ADD_FAILURE() << text.toStdString(); };
    main.resize(800, 560);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    TPageWindow& page = main.pageWindow();
    // Smaller than the test screen, so that it can lie over the main window whole.
    page.resize(500, 400);
    for (int time = 0; time < 2; ++time) {
        // The user works in the main window, then asks for the help.
        main.activateWindow();
        QTRY_VERIFY(main.isActiveWindow());
        main.mainMenu().N_Help_program->trigger();
        ASSERT_TRUE(page.isVisible()) << time;
        ASSERT_NE(page.windowHandle(), nullptr);
        EXPECT_EQ(page.windowHandle()->transientParent(), main.windowHandle()) << time;
        // A dialog's kind: window managers keep it above the window it belongs to.
        EXPECT_EQ(page.windowType(), Qt::Dialog);
        EXPECT_TRUE(page.windowFlags() & Qt::WindowMaximizeButtonHint);
        QTRY_VERIFY(page.isActiveWindow());
        EXPECT_FALSE(main.isActiveWindow());
    }
    // Over the main window and whole on its screen.
    EXPECT_TRUE(page.geometry().contains(main.geometry().center()));
    EXPECT_TRUE(main.screen()->availableGeometry().contains(page.geometry()));
}
