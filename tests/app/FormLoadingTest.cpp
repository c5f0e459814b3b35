// The waiting window: shown over the main window, on top and frameless, while a long query runs.
#include "app/FormLoading.h"
#include "app/FormMain.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

TEST(WaitingWindow, ALongQueryShowsItCentredOnTheMainWindowAndHidesItAfter) {
    TFormMain main;
    main.TerminateHandler = [] {};
    main.show();
    TFormLoading& waiting = main.loadingWindow();
    EXPECT_FALSE(waiting.isVisible());
    main.ShowWaiting(true);
    EXPECT_TRUE(waiting.isVisible());
    EXPECT_TRUE(waiting.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(waiting.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_LE((waiting.geometry().center() - main.geometry().center()).manhattanLength(), 8);
    EXPECT_TRUE(waiting.Label1->text().startsWith(QStringLiteral("Идет обработка информации,")));
    EXPECT_TRUE(waiting.Label1->text().endsWith(QStringLiteral("подождите...")));
    main.ShowWaiting(false);
    EXPECT_FALSE(waiting.isVisible());
}

} // namespace
