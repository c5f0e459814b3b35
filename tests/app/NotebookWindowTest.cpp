// The business notebook in the main window on the demo city: the loader fills it, the toolbar
// button opens it with every page, and a language switch writes its pages again.
#include "DemoWindow.h"

#include "app/FormMain.h"
#include "app/MainFrame.h"
#include "catalog/FormAfisha.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>

namespace {

class NotebookWindow : public DemoWindow {
protected:
    NotebookWindow() { main.ConnectNotebookSteps(load.Hooks); }
};

TEST_F(NotebookWindow, TheLoaderFillsEveryPageOfTheDemoCity) {
    ASSERT_TRUE(runLoad(kCity, TModuleKind::City));
    TFormAfisha& n = main.notebook();
    EXPECT_EQ(n.theatrePages().size(), 5u);
    EXPECT_EQ(n.RzPageControl2->currentIndex(), 0);
    for (QTextBrowser* view : {n.RichView_M, n.RichView_H, n.RichView1, n.RichView3}) {
        EXPECT_GT(view->toPlainText().size(), 100) << view->objectName().toStdString();
    }
    EXPECT_TRUE(n.RichView2->toPlainText().contains(main.Session.LangMessages.value(u"af_afisha")));
    EXPECT_TRUE(n.RzPageControlMain->isTabVisible(TFormAfisha::PageNameDays));
    EXPECT_FALSE(n.RzPageControlMain->isTabVisible(TFormAfisha::PageSpare));
}

TEST_F(NotebookWindow, TheToolbarButtonOpensTheNotebookWithTheSeminarsOfItsCity) {
    // As a Russian desktop shows it.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    ASSERT_TRUE(main.TranslateQuelto(main.ProgramDir + "DataA/rus.ini"));
    ASSERT_TRUE(runLoad(kCity, TModuleKind::City));
    main.show();
    QPushButton* button = main.frame().Button_Biz;
    ASSERT_FALSE(button->isHidden());
    ASSERT_TRUE(button->isEnabled());
    bool shown = false;
    bool seminars = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TFormAfisha*>(QApplication::activeModalWidget());
        if (!dialog) {
            return;
        }
        shown = true;
        seminars = dialog->RzPageControlMain->isTabVisible(TFormAfisha::PageSeminars);
        dialog->SpeedButton1->click();
    });
    button->click();
    QLocale::setDefault(previous);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(seminars);
    EXPECT_FALSE(main.notebook().isVisible());
}

// Every text the notebook shows: its tabs, its views and each theatre's page.
QStringList shownTexts(TFormAfisha& n) {
    QStringList texts;
    for (int i = 0; i < n.RzPageControlMain->count(); ++i) {
        texts << n.RzPageControlMain->tabText(i) + (n.RzPageControlMain->isTabVisible(i) ? "+" : "-");
    }
    for (QTextBrowser* view : {n.RichView2, n.RichView_M, n.RichView_H, n.RichView1, n.RichView3}) {
        texts << view->toHtml();
    }
    for (int i = 0; i < n.RzPageControl2->count(); ++i) {
        texts << n.RzPageControl2->tabText(i)
              << n.RzPageControl2->widget(i)->findChild<QTextBrowser*>()->toHtml();
    }
    texts << QString::number(n.RzPageControl2->currentIndex())
          << n.PlannerCalendar1->selectedDate().toString();
    return texts;
}

// What the notebook shows when it is opened, as the toolbar button opens it.
QStringList shownWhenOpened(TFormMain& main) {
    QStringList texts;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<TFormAfisha*>(QApplication::activeModalWidget())) {
            texts = shownTexts(*dialog);
            dialog->SpeedButton1->click();
        }
    });
    main.frame().Button_Biz->click();
    return texts;
}

// The pages are read when the notebook is first opened, not while the module loads, and they
// are then what building them at the load showed, after a switch to another module too.
TEST_F(NotebookWindow, ThePagesAreBuiltWhenTheNotebookIsFirstOpened) {
    ASSERT_TRUE(runLoad(kCity, TModuleKind::City));
    main.show();
    TFormAfisha& n = main.notebook();
    EXPECT_EQ(n.RzPageControl2->count(), 0);
    EXPECT_TRUE(n.RichView_M->toPlainText().isEmpty());
    const QStringList opened = shownWhenOpened(main);
    ASSERT_FALSE(opened.isEmpty());
    EXPECT_EQ(n.RzPageControl2->count(), 5);
    // The pages as the load used to build them.
    n.LoadAfisha();
    n.BuildSeminarsPage();
    EXPECT_EQ(shownTexts(n), opened);

    // Another module and back: the pages wait again and show the module opened last.
    ASSERT_TRUE(runLoad(kRegion, TModuleKind::Region));
    ASSERT_TRUE(runLoad(kCity, TModuleKind::City));
    main.show();
    n.RichView_M->clear();
    const QStringList again = shownWhenOpened(main);
    n.LoadAfisha();
    n.BuildSeminarsPage();
    EXPECT_EQ(shownTexts(n), again);
    EXPECT_EQ(again, opened);
}

TEST_F(NotebookWindow, ALanguageSwitchWritesThePagesInTheNewLanguage) {
    ASSERT_TRUE(runLoad(kCity, TModuleKind::City));
    TFormAfisha& n = main.notebook();
    n.PlannerCalendar1->setSelectedDate(QDate::currentDate().addDays(3));
    main.N24Click();
    EXPECT_EQ(n.PlannerCalendar1->selectedDate(), QDate::currentDate());
    EXPECT_TRUE(n.RichView2->toPlainText().contains(QStringLiteral("Свята")));
    EXPECT_TRUE(n.RichView1->toPlainText().contains(QStringLiteral("Інформація")));
    EXPECT_EQ(n.RzPageControlMain->tabText(TFormAfisha::PageNameDays), QStringLiteral("Іменини"));
    EXPECT_EQ(n.windowTitle(), QStringLiteral("Діловий блокнот"));
    main.N22Click();
    EXPECT_TRUE(n.RichView2->toPlainText().contains(QStringLiteral("Праздники")));
}

} // namespace
