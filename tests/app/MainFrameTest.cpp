// The main window's frame: page buttons, folding, the main menu and what it opens, the tray and
// the Tab rule, driven through the real window on the offscreen platform.
#include "app/MainFrame.h"
#include "app/AppSettings.h"
#include "app/CityList.h"
#include "app/FormMain.h"
#include "app/FormMenu.h"
#include "app/FormOptions.h"
#include "app/MainLayout.h"
#include "app/MainLinks.h"
#include "app/MainMenu.h"
#include "app/MainTray.h"
#include "catalog/AdvancedSearch.h"
#include "catalog/LanguageFile.h"
#include "catalog/PageWindow.h"
#include "map/Plentor.h"
#include "mapui/MapToolStrip.h"
#include "platform/ShellOpen.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrlQuery>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

class FrameWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // SetShellOpenHandler hands back the handler it replaces; keeping it lets TearDown put it
        // back, so no later test sends URLs to a lambda that captures a destroyed fixture.
        previousShell_ = SetShellOpenHandler([this](const QUrl& url) { opened << url; });
        w = std::make_unique<TFormMain>();
        // A program folder that holds no help page; the web pages test counts on the not-found
        // message this folder gives before it switches to the build's folder.
        w->ProgramDir = QStringLiteral("/opt/quelto/");
        w->ShowMessage = [this](const QString& text) { messages << text; };
        // The extra kTopBar height is meant to leave an area of about 1000 by 700 under the top
        // bar, yet every expectation works from client() and not from these numbers.
        w->resize(1000, 700 + kTopBar);
        w->show();
        // Geometry is only checked once the window is exposed, so the layout has run at least
        // once; a fatal failure here stops the test before its body.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        // As the module menu does once a module is chosen.
        w->frame().Panel_Right->show();
        // These tests drive the page switching itself, as it works once the pages that the
        // buttons open are built.
        for (QToolButton* b : {w->frame().Button_Catal, w->frame().Button_Izbran}) {
            b->setEnabled(true);
        }
    }
    void TearDown() override {
        // The window is destroyed while this fixture's shell handler is still installed, and only
        // then does the previous handler come back.
        w.reset();
        SetShellOpenHandler(previousShell_);
    }

    // Only sets the session's open-module record, with a fixed data date that the letter subjects
    // are expected to carry; nothing is loaded, but the page buttons read the City or Region kind
    // from here.
    void openModule(const QString& name, TModuleKind kind) {
        w->Session.OpenModule = TOpenModule::For(QStringLiteral("/program/"), name, kind);
        w->Session.OpenModule.DataDate = QDate(2026, 2, 1);
    }
    // The central widget's size, which excludes the top bar (see
    // StartsOpenWithTheMapBesideTheRightPanel).
    QSize client() const { return w->centralWidget()->size(); }
    // Open height of the right panel: client height less the 68-pixel banner and the 26-pixel
    // bottom panel, e.g. 700 gives 606, as in the layout table.
    int openRightHeight() const { return client().height() - 68 - 26; }
    // Map width beside an open right panel: client width less the 279-pixel panel and the 34-pixel
    // tool strip, e.g. 1000 gives 687.
    int openMapWidth() const { return client().width() - 279 - 34; }
    // A real mouse click, so the button's own handlers run as they do for the user, not just its
    // checked state.
    void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

    // Height of Panel_Top, added to the window height in SetUp.
    static constexpr int kTopBar = 38;
    std::unique_ptr<TFormMain> w;
    // URLs passed to the shell handler, in call order.
    QList<QUrl> opened;
    // Texts shown through ShowMessage, in call order.
    QStringList messages;

private:
    TShellOpenHandler previousShell_;
};

// No layout call is made between hide and show: the map width follows Panel_Right's visibility by
// itself, full width less the strip when hidden, beside the panel when shown.
TEST_F(FrameWindow, TheMapsTakeTheWholeAreaUntilAModuleShowsTheRightPanel) {
    w->frame().Panel_Right->hide();
    EXPECT_EQ(w->Map->width(), client().width() - 34);
    w->frame().Panel_Right->show();
    EXPECT_EQ(w->Map->width(), openMapWidth());
}

TEST_F(FrameWindow, StartsOpenWithTheMapBesideTheRightPanel) {
    EXPECT_EQ(w->frame().Panel_Right->height(), openRightHeight());
    EXPECT_EQ(w->Map->width(), openMapWidth());
    EXPECT_EQ(w->Map->x(), 34);
    EXPECT_EQ(w->frame().Panel_Right->x(), client().width() - 279);
    EXPECT_TRUE(w->Map2->isHidden());
    EXPECT_TRUE(w->frame().Panel1->isHidden());
    // The map sits left of the right panel, the top bar above both.
    EXPECT_EQ(w->frame().Panel_Top->height(), 38);
    // The top bar's bottom edge, in window coordinates, lies at or above the central widget's top,
    // so client() never includes it.
    EXPECT_LE(w->frame().Panel_Top->mapTo(w.get(), QPoint(0, 0)).y() + 38, w->centralWidget()->y());
}

TEST_F(FrameWindow, AtItsSmallestTheWindowKeepsTheSearchGroupAndTheStatusLineWhole) {
    // Loads the shipped translation so the labels have their real widths when checked at the
    // smallest size.
    ASSERT_TRUE(w->TranslateQuelto(QStringLiteral(QUELTO_PROGRAM_DIR "/DataA/rus.ini")));
    // A request below the minimum must be refused; the window stays at least kMinimumWindow.
    w->resize(200, 150);
    QCoreApplication::processEvents();
    EXPECT_GE(w->width(), MainFrame::kMinimumWindow.width());
    EXPECT_GE(w->height(), MainFrame::kMinimumWindow.height());
    w->resize(MainFrame::kMinimumWindow);
    QCoreApplication::processEvents();
    const TMainFrame& f = w->frame();
    // A long count text, so the status pane must grow to its hint and still end inside the window.
    f.StatusPane_KolvoFirm->setText(QStringLiteral("Фирм в списке: 10000"));
    QCoreApplication::processEvents();
    // Every control of the search group lies inside the right panel.
    const QRect panel(f.Panel_Right->mapTo(w.get(), QPoint()), f.Panel_Right->size());
    for (const QWidget* c : f.GroupBox_Poisk->findChildren<QWidget*>()) {
        // Hidden children and child top-level windows such as popups are not placed inside the
        // panel, so they are skipped.
        if (!c->isVisibleTo(f.GroupBox_Poisk) || c->isWindow()) {
            continue;
        }
        const QRect at(c->mapTo(w.get(), QPoint()), c->size());
        EXPECT_TRUE(panel.contains(at)) << c->objectName().toStdString();
    }
    EXPECT_GE(f.StatusPane_KolvoFirm->width(), f.StatusPane_KolvoFirm->sizeHint().width());
    EXPECT_LE(f.StatusPane_KolvoFirm->mapTo(w.get(), QPoint()).x() + f.StatusPane_KolvoFirm->width(),
              w->width());
}

// At a 1300 client width the right panel and banner sit at 1021, the catalogue at 749, the search
// panel 273 left and 41 down from the right panel, the text panel at 684.
TEST_F(FrameWindow, ResizingKeepsTheOffsets) {
    w->resize(1300, 900);
    QApplication::processEvents();
    // The window has no side frame, so the client width equals the 1300 asked for.
    EXPECT_EQ(client().width(), 1300);
    EXPECT_EQ(w->frame().Panel_Right->x(), 1300 - 279);
    EXPECT_EQ(w->frame().Panel_GifBaner->x(), 1300 - 279);
    EXPECT_EQ(w->frame().Panel_Right->height(), openRightHeight());
    EXPECT_EQ(w->Map->width(), openMapWidth());
    EXPECT_EQ(w->frame().Panel_catalog->x(), w->frame().Panel_Right->x() - 272);
    EXPECT_EQ(w->frame().Panel_MegaPoisk->geometry().topLeft(),
              w->frame().Panel_Right->pos() + QPoint(-273, 41));
    EXPECT_EQ(w->frame().Panel_TextZam->x(), w->frame().Panel_Right->x() - 337);
    // Measured from the bottom: client height less the bottom panel less 122.
    EXPECT_EQ(w->frame().Panel_InfoStreet->y(), client().height() - w->frame().Panel_Bottom->height() - 122);
    EXPECT_EQ(w->frame().Panel1->width(), 1300);
}

// A page button's object name and the PageControl_Main index its click must show.
struct PageButtonCase {
    const char* button;
    int page;
};

class PageButtons : public FrameWindow, public ::testing::WithParamInterface<PageButtonCase> {};

TEST_P(PageButtons, AfterFoldingAnyPageButtonGivesBackTheFullPanel) {
    openModule(QStringLiteral("Красноярск"), TModuleKind::City);
    click(w->frame().Button_HidePanel);
    // Tag 1 marks the panel as folded; it goes back to 0 on unfolding.
    ASSERT_EQ(w->frame().Button_HidePanelTag, 1);
    EXPECT_EQ(w->frame().Panel_Right->height(), 35);
    // While folded, Panel_RightTag keeps the open height to give back on unfolding.
    EXPECT_EQ(w->frame().Panel_RightTag, openRightHeight());
    EXPECT_EQ(w->Map->width(), client().width() - 34);
    EXPECT_TRUE(w->frame().Panel_catalog->isHidden());
    EXPECT_TRUE(w->frame().Panel_MegaPoisk->isHidden());
    // Resizing while folded keeps the folded height.
    w->resize(1100, 760);
    QApplication::processEvents();
    EXPECT_EQ(w->frame().Panel_Right->height(), 35);
    EXPECT_EQ(w->Map->width(), client().width() - 34);

    // Looked up by object name, so the names in the table must match each button's objectName.
    auto* button = w->findChild<QToolButton*>(QLatin1String(GetParam().button));
    ASSERT_NE(button, nullptr);
    click(button);
    EXPECT_EQ(w->frame().Button_HidePanelTag, 0);
    EXPECT_FALSE(w->frame().Button_HidePanel->isChecked());
    EXPECT_EQ(w->frame().Panel_Right->height(), openRightHeight());
    EXPECT_EQ(w->Map->width(), openMapWidth());
    EXPECT_EQ(w->frame().PageControl_Main->currentIndex(), GetParam().page);
    // Radio-like: only the pressed one is down.
    for (QToolButton* b : {w->frame().Button_Catal, w->frame().Button_Poisk, w->frame().Button_Transport,
                           w->frame().Button_Izbran, w->frame().Button_LAN}) {
        // Only the five main buttons are checked here, so for the Button_Dop1 case all five must
        // be up.
        EXPECT_EQ(b->isChecked(), b == button) << b->objectName().toStdString();
    }
}

// Catalogue and search both show PageCatalogPoisk; they differ in which panels they show, as
// tested below.
INSTANTIATE_TEST_SUITE_P(Buttons, PageButtons,
                         ::testing::Values(PageButtonCase{"Button_Catal", PageCatalogPoisk},
                                           PageButtonCase{"Button_Poisk", PageCatalogPoisk},
                                           PageButtonCase{"Button_Transport", PageTransport},
                                           PageButtonCase{"Button_Izbran", PageIzbran},
                                           PageButtonCase{"Button_LAN", PageLAN}));
// The extra page runs as its own instantiation with the same checks: it too must unfold the panel.
INSTANTIATE_TEST_SUITE_P(ExtraPage, PageButtons, ::testing::Values(PageButtonCase{"Button_Dop1", PageDop1}));

TEST_F(FrameWindow, TheExtraPageButtonHidesTheListPanels) {
    openModule(QStringLiteral("Красноярск"), TModuleKind::City);
    w->frame().Panel_MegaPoisk->show();
    // Izbran is pressed first so the test can see Dop1 take the checked state from it.
    click(w->frame().Button_Izbran);
    click(w->frame().Button_Dop1);
    EXPECT_EQ(w->frame().PageControl_Main->currentIndex(), PageDop1);
    EXPECT_TRUE(w->frame().Button_Dop1->isChecked());
    EXPECT_FALSE(w->frame().Button_Izbran->isChecked());
    // The extra page hides the list panels, the undo and redo buttons, the bottom list panel and
    // the firm count.
    for (QWidget* hidden : std::initializer_list<QWidget*>{
             w->frame().Panel_catalog, w->frame().Panel_MegaPoisk, w->frame().Button_Undo,
             w->frame().Button_Redo, w->frame().Panel_Bottom1, w->frame().StatusPane_KolvoFirm}) {
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
    }
}

TEST_F(FrameWindow, EachPageButtonShowsItsOwnPanels) {
    openModule(QStringLiteral("Красноярск"), TModuleKind::City);
    w->frame().Panel_MegaPoisk->show();
    click(w->frame().Button_Catal);
    EXPECT_TRUE(w->frame().Panel_catalog->isVisible());
    // On the catalogue page the catalogue panel takes the right panel's height and the search
    // group shrinks to 0.
    EXPECT_EQ(w->frame().Panel_catalog->height(), w->frame().Panel_Right->height());
    // The search page opens this group to kSearchGroupOpen; the catalogue page closes it.
    EXPECT_EQ(w->frame().GroupBox_Poisk->height(), 0);
    EXPECT_TRUE(w->frame().Panel_MegaPoisk->isHidden());
    EXPECT_TRUE(w->frame().Button_Undo->isVisible());
    EXPECT_TRUE(w->frame().StatusPane_KolvoFirm->isVisible());

    click(w->frame().Button_Izbran);
    EXPECT_TRUE(w->frame().Panel_catalog->isHidden());
    EXPECT_TRUE(w->frame().Button_Undo->isHidden());
    EXPECT_TRUE(w->frame().StatusPane_KolvoFirm->isHidden());
    EXPECT_TRUE(w->frame().Panel_Bottom1->isVisible());

    click(w->frame().Button_LAN);
    // The network page hides the bottom list panel too, which favourites and search show.
    EXPECT_TRUE(w->frame().Panel_Bottom1->isHidden());
    EXPECT_FALSE(w->frame().Button_Izbran->isChecked());

    click(w->frame().Button_Poisk);
    EXPECT_EQ(w->frame().GroupBox_Poisk->height(), MainFrame::kSearchGroupOpen);
    EXPECT_TRUE(w->frame().Panel_Bottom1->isVisible());
    EXPECT_TRUE(w->frame().Button_Redo->isVisible());
    EXPECT_TRUE(w->frame().StatusPane_KolvoFirm->isVisible());
}

TEST_F(FrameWindow, TransportInARegionModuleKeepsThePageAndStillLaysOut) {
    openModule(QStringLiteral("Красноярский край"), TModuleKind::Region);
    // Set directly so that any page switch made by the following clicks would show up.
    w->frame().PageControl_Main->setCurrentIndex(PageMFind);
    // Folded first, so the transport click is seen to unfold the panel even though it keeps the
    // page.
    click(w->frame().Button_HidePanel);
    click(w->frame().Button_Transport);
    EXPECT_EQ(w->frame().PageControl_Main->currentIndex(), PageMFind);
    EXPECT_EQ(w->frame().Panel_Right->height(), openRightHeight());
    EXPECT_EQ(w->Map->width(), openMapWidth());
    EXPECT_TRUE(w->frame().Panel_Bottom1->isHidden());
    // The catalogue and search pages switch only for a city module too.
    click(w->frame().Button_Poisk);
    EXPECT_EQ(w->frame().PageControl_Main->currentIndex(), PageMFind);
    // Favourites and networks switch for any module.
    click(w->frame().Button_Izbran);
    EXPECT_EQ(w->frame().PageControl_Main->currentIndex(), PageIzbran);
}

TEST_F(FrameWindow, FoldingTwiceRestoresAndAHiddenRightPanelLeavesTheMapsWhole) {
    click(w->frame().Button_HidePanel);
    click(w->frame().Button_HidePanel);
    EXPECT_EQ(w->frame().Button_HidePanelTag, 0);
    EXPECT_EQ(w->frame().Panel_Right->height(), openRightHeight());
    EXPECT_EQ(w->Map->width(), openMapWidth());
    // Map2 is hidden yet takes the same geometry as Map, so showing it later needs no extra
    // layout.
    EXPECT_EQ(w->Map2->geometry(), w->Map->geometry());

    // With the right panel hidden, a fold and unfold must not place the maps beside it again.
    w->frame().Panel_Right->hide();
    click(w->frame().Button_HidePanel);
    click(w->frame().Button_HidePanel);
    EXPECT_EQ(w->Map->width(), client().width() - 34);
    EXPECT_EQ(w->Map2->width(), client().width() - 34);
}

TEST_F(FrameWindow, PoiskOpensTheFoldedSearchGroupWithoutTouchingItsFlag) {
    openModule(QStringLiteral("Красноярск"), TModuleKind::City);
    // Folding the search group clears SearchGroupOpen and leaves a 13-pixel strip with its button
    // and a show hint.
    click(w->frame().Button_findHide);
    EXPECT_FALSE(w->frame().SearchGroupOpen);
    EXPECT_EQ(w->frame().GroupBox_Poisk->height(), 13);
    EXPECT_EQ(w->frame().Button_findHide->toolTip(), QStringLiteral("Показать панель поиска"));
    EXPECT_TRUE(w->frame().Button_findHide->isVisible()); // the folded strip still shows its button

    // The search page opens the group for display but leaves the flag as the user set it.
    click(w->frame().Button_Poisk);
    EXPECT_EQ(w->frame().GroupBox_Poisk->height(), MainFrame::kSearchGroupOpen);
    EXPECT_FALSE(w->frame().SearchGroupOpen);

    // Only the fold button sets the flag again; the height is already open and stays so.
    click(w->frame().Button_findHide);
    EXPECT_TRUE(w->frame().SearchGroupOpen);
    EXPECT_EQ(w->frame().GroupBox_Poisk->height(), MainFrame::kSearchGroupOpen);
    EXPECT_EQ(w->frame().Button_findHide->toolTip(), QStringLiteral("Скрыть панель поиска"));
}

TEST_F(FrameWindow, CatalogueEndsARegionCaptureWithThePickTool) {
    // A region being drawn for the advanced search.
    w->advancedSearch().Check_MP_region->setChecked(true);
    ASSERT_EQ(w->Map->Instrument(), iRegion);
    // Unchecked here so the test can see the catalogue click check it again.
    w->mapTools().Button_Pick->setChecked(false);
    click(w->frame().Button_Catal);
    EXPECT_EQ(w->Map->Instrument(), iPick);
    EXPECT_TRUE(w->mapTools().Button_Pick->isChecked());
    EXPECT_FALSE(w->advancedSearch().Check_MP_region->isChecked());
}

TEST_F(FrameWindow, FloatingPanelsCloseAndTheInfoPanelReturnsFromTheMenu) {
    click(w->frame().Button_Catal);
    ASSERT_TRUE(w->frame().Panel_catalog->isVisible());
    click(w->frame().Button_HidePanelCatal);
    EXPECT_TRUE(w->frame().Panel_catalog->isHidden());

    // The info panel is brought back through the menu action, not a button.
    w->mainMenu().N_InfoPanel->trigger();
    EXPECT_TRUE(w->frame().Panel_InfoStreet->isVisible());
    click(w->frame().Button_HideInfoStreet);
    EXPECT_TRUE(w->frame().Panel_InfoStreet->isHidden());
}

TEST_F(FrameWindow, MenuDropsAtTheWindowCornerClampedToTheScreen) {
    // Moved partly off the left screen edge so the drop point must be clamped.
    w->move(-300, 10);
    QApplication::processEvents();
    // The platform may keep part of the frame on the screen; the corner stays far enough left.
    ASSERT_LE(w->pos().x(), -250);
    ASSERT_EQ(w->pos().y(), 10);
    // The y is not clamped here: 10 plus 38 gives 48.
    EXPECT_EQ(w->mainMenu().MainMenuDropPoint(), QPoint(0, 48));
    w->move(40, 10);
    QApplication::processEvents();
    EXPECT_EQ(w->mainMenu().MainMenuDropPoint(), w->pos() + QPoint(250, 38));
    click(w->frame().Button_Menu);
    EXPECT_TRUE(w->mainMenu().PopupMainMenu->isVisible());
    // Closed so the popup does not stay open into later tests.
    w->mainMenu().PopupMainMenu->close();
}

TEST_F(FrameWindow, PrintFirmPreselectsTheListOfTheActivePage) {
    QList<int> choices;
    w->mainMenu().ShowPrintSp = [&](int choice) { choices << choice; };
    w->mainMenu().N_PrintFirm->setEnabled(true);
    // The choice comes from PrintListChoice: 0 for the catalogue page, 1 for favourites and
    // transport.
    for (int page : {int(PageCatalogPoisk), int(PageIzbran), int(PageTransport)}) {
        w->frame().PageControl_Main->setCurrentIndex(page);
        w->mainMenu().N_PrintFirm->trigger();
    }
    EXPECT_EQ(choices, QList<int>({0, 1, 1}));
    // The print button of the bottom panel goes the same way; errors of the dialog are ignored.
    w->mainMenu().ShowPrintSp = [&](int choice) {
        choices << choice;
        throw std::runtime_error("no printer");
    };
    w->frame().PageControl_Main->setCurrentIndex(PageCatalogPoisk);
    // Enabled by hand so the mouse click reaches the handler.
    w->frame().SpeedButton1->setEnabled(true);
    click(w->frame().SpeedButton1);
    EXPECT_EQ(choices.last(), 0);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(FrameWindow, PrintMapStartsTheFragmentSelection) {
    w->mainMenu().N_PrintMapClick();
    EXPECT_TRUE(w->mainMenu().PrintAreaMode);
    EXPECT_EQ(w->Map->Instrument(), iRegionRect);
    EXPECT_EQ(w->Map2->Instrument(), iRegionRect);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral("Выделите курсором мыши фрагмент карты."));
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::CrossCursor);
    // Asking again while selecting stacks no second cursor.
    w->mainMenu().N_PrintMapClick();
    QApplication::restoreOverrideCursor();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// An action's object name, the mailto address it must pick and the subject's leading words.
struct LetterItemCase {
    const char* item;
    const char* address;
    const char* words;
};

class LetterItems : public FrameWindow, public ::testing::WithParamInterface<LetterItemCase> {};

TEST_P(LetterItems, NameTheOpenModuleAndItsDataDate) {
    openModule(QStringLiteral("Красноярский край"), TModuleKind::Region);
    // Entries of the form key=address; each letter action picks its address by its own key.
    w->Session.Loaded.FeedbackAddresses =
        QStringList({"map_error=map@maker.example", "db_error=db@maker.example",
                     "app_error=app@maker.example", "wishes=wish@maker.example"});
    auto* item = w->findChild<QAction*>(QLatin1String(GetParam().item));
    ASSERT_NE(item, nullptr);
    item->trigger();
    ASSERT_EQ(opened.size(), 1);
    const QUrl& url = opened[0];
    EXPECT_EQ(url.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(url.path(), QLatin1String(GetParam().address));
    const QString subject = QUrlQuery(url).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded);
    // The same formatter the subject is built with, so the check does not depend on the date
    // format.
    const QString date = ShortDateText(QDate(2026, 2, 1));
    EXPECT_EQ(subject,
              QString::fromUtf8(GetParam().words) + QStringLiteral("Красноярский край вер. от ") + date);
    // The words end in a space before the module name, and nothing follows the date.
    EXPECT_FALSE(subject.endsWith(u' '));
}

INSTANTIATE_TEST_SUITE_P(
    Topics, LetterItems,
    ::testing::Values(LetterItemCase{"N_letter_map", "map@maker.example", "Ошибка на карте города "},
                      LetterItemCase{"N_letter_base", "db@maker.example", "Ошибка в базе Quelto "},
                      LetterItemCase{"N_letter_prog", "app@maker.example", "Ошибка в программе Quelto "},
                      LetterItemCase{"N_letter_predlog", "wish@maker.example",
                                     "Предложение для разработчиков Quelto "}));

TEST_F(FrameWindow, ActionsWithoutAnAddressAreDisabledWithAHint) {
    // replaceSites returns the settings it replaces; they are put back at the end, and no fatal
    // assert comes before that.
    const TSiteSettings previous = AppSettings::replaceSites({});
    openModule(QStringLiteral("Абакан"), TModuleKind::City);
    w->mainMenu().updateAddressItems();
    EXPECT_FALSE(w->mainMenu().N4->isEnabled());
    EXPECT_FALSE(w->mainMenu().N4->toolTip().isEmpty());
    // Triggered and clicked anyway: with no site address the actions and the update button must
    // open nothing.
    w->mainMenu().N4->trigger();
    EXPECT_FALSE(w->frame().Button9->isEnabled());
    EXPECT_FALSE(w->frame().Button9->toolTip().isEmpty());
    w->Button9Click();
    // The update button of an old module is left out.
    w->showUpdateButton(true);
    EXPECT_TRUE(w->frame().Button_UpDate->isHidden());
    EXPECT_TRUE(opened.isEmpty());
    AppSettings::replaceSites(previous);
}

TEST_F(FrameWindow, WebPagesGoThroughTheShellAndTheHelpToThePageWindow) {
    // Only the main and the second site are filled; the rest stay empty.
    const TSiteSettings sites{
        QStringLiteral("https://maker.test"), QStringLiteral("https://ua.maker.test"), {}, {}, {}};
    const TSiteSettings previous = AppSettings::replaceSites(sites);
    w->mainMenu().updateSiteItems();
    // The first module is a Ukrainian city, so its questionnaire link is expected on SiteUa with
    // the ua language.
    openModule(QStringLiteral("Киев"), TModuleKind::City);
    w->mainMenu().N4->trigger();
    openModule(QStringLiteral("Абакан"), TModuleKind::City);
    w->mainMenu().N4->trigger();
    w->showUpdateButton(true);
    ASSERT_FALSE(w->frame().Button_UpDate->isHidden());
    // The update button opens the services page of the main site.
    click(w->frame().Button_UpDate);
    // Help goes to the page window, not the shell, so opened still holds three URLs.
    w->mainMenu().N_Help_program->trigger();
    ASSERT_EQ(opened.size(), 3);
    EXPECT_EQ(opened[0], QuestionnaireUrl(QStringLiteral("Киев"), sites.Site, sites.SiteUa));
    EXPECT_TRUE(opened[0].toString().startsWith(sites.SiteUa));
    EXPECT_TRUE(opened[0].toString().endsWith(QStringLiteral("index.php?id=anketa&lng=ua")));
    EXPECT_EQ(opened[1].toString(), sites.Site + QStringLiteral("/?id=anketa"));
    EXPECT_EQ(opened[2].toString(), sites.Site + QStringLiteral("/services.php?t=0&serv_id=1"));
    // Restored before the help checks, which do not use the sites.
    AppSettings::replaceSites(previous);
    // This program folder holds no help: the page window says so in the program's words.
    EXPECT_FALSE(w->pageWindow().isVisible());
    EXPECT_EQ(messages,
              QStringList{QStringLiteral("Файл страницы не найден:\n/opt/quelto/quelto_help.html")});

    // The folder the build writes does hold it.
    w->ProgramDir = QStringLiteral(QUELTO_PROGRAM_DIR "/");
    w->mainMenu().N_Help_program->trigger();
    EXPECT_TRUE(w->pageWindow().isVisible());
    EXPECT_EQ(w->pageWindow().ShownFile(), QStringLiteral(QUELTO_PROGRAM_DIR "/quelto_help.html"));
    // No new message: the second help request finds the file.
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(opened.size(), 3);
}

TEST(MainHelp, TheBuildPutsAnHtmlHelpIntoTheProgramFolder) {
    // HelpPageFile only joins the folder, which must already end in a slash, with the help page's
    // file name.
    EXPECT_EQ(HelpPageFile(QStringLiteral(QUELTO_PROGRAM_DIR "/")),
              QStringLiteral(QUELTO_PROGRAM_DIR "/quelto_help.html"));
    QFile help(QStringLiteral(QUELTO_PROGRAM_DIR "/quelto_help.html"));
    ASSERT_TRUE(help.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(help.readAll());
    // The file must be real HTML and carry the program's name.
    EXPECT_TRUE(text.contains(QStringLiteral("<html")));
    EXPECT_TRUE(text.contains(QStringLiteral("Квелто")));
}

TEST_F(FrameWindow, WithoutATrayTheWindowMinimisesNormallyAndStaysReachable) {
    w->options().tray_check->setChecked(true);
    // Injected so the test decides whether a tray exists, whatever the platform reports.
    w->tray().TrayAvailable = [] { return false; };
    w->showMinimized();
    QApplication::processEvents();
    // With no tray the window minimises normally and stays visible, and no icon is created.
    EXPECT_TRUE(w->isMinimized());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->tray().LMDTrayIcon1, nullptr);
}

TEST_F(FrameWindow, WithTheTraySettingOffNoIconAppears) {
    // Setting off with a tray available: still no icon, and the window stays visible.
    w->options().tray_check->setChecked(false);
    w->tray().TrayAvailable = [] { return true; };
    w->showMinimized();
    QApplication::processEvents();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->tray().LMDTrayIcon1, nullptr);
}

TEST_F(FrameWindow, InTheTrayTheIconBringsTheWindowBack) {
    w->options().tray_check->setChecked(true);
    w->tray().TrayAvailable = [] { return true; };
    w->showMinimized();
    QApplication::processEvents();
    QApplication::processEvents();
    // Minimising with the setting on and a tray available creates the icon and hides the window.
    ASSERT_NE(w->tray().LMDTrayIcon1, nullptr);
    EXPECT_EQ(w->tray().LMDTrayIcon1->toolTip(), QStringLiteral("ИСС Квелто"));
    EXPECT_TRUE(w->tray().LMDTrayIcon1->isVisible());
    EXPECT_FALSE(w->isVisible());
    // Clicking the icon shows the window unminimised and hides the icon again.
    w->tray().LMDTrayIcon1Click();
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->isMinimized());
    EXPECT_FALSE(w->tray().LMDTrayIcon1->isVisible());
}

TEST_F(FrameWindow, TabMovesNoFocusSoTheSearchBoxKeepsIt) {
    auto* layout = qobject_cast<QVBoxLayout*>(w->frame().Tab_catalogPoisk->layout());
    ASSERT_NE(layout, nullptr);
    auto* first = new QLineEdit(w->frame().Tab_catalogPoisk);
    auto* second = new QLineEdit(w->frame().Tab_catalogPoisk);
    // Inserted at positions 1 and 2 of the tab's layout, so the second edit is the first one's Tab
    // neighbour.
    layout->insertWidget(1, first);
    layout->insertWidget(2, second);
    first->show();
    second->show();
    w->activateWindow();
    // Focus checks need an active window; without it hasFocus stays false.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    first->setFocus();
    ASSERT_TRUE(first->hasFocus());
    // The Tab key is consumed: focus stays on the first edit instead of moving to the second.
    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_TRUE(first->hasFocus());
    EXPECT_FALSE(second->hasFocus());
}

// An installed module record whose three dates are all the given date; remembered is false unless
// asked.
TCity listed(const char* name, const char* parent, QDate date, bool remembered = false) {
    TCity c;
    c.Name = QString::fromUtf8(name);
    c.Parent = QString::fromUtf8(parent);
    c.Installed = true;
    c.Remembered = remembered;
    c.DataDate = date;
    c.Date2 = date;
    c.Date3 = date;
    return c;
}

// Browsing the module menu and going back to the open module leaves the letters with that module.
TEST(FrameOpenModule, LettersNameTheOpenModuleAfterBrowsingTheMenu) {
    // A fresh temporary folder serves as the program folder, so only the module list written below
    // is found.
    QTemporaryDir dir;
    TFormMain main;
    TFormMenu menu{main, main.Session.LangMessages};
    main.ProgramDir = dir.path() + u'/';
    QDir(dir.path()).mkpath(QStringLiteral("DataA"));
    // A fixed clock, so any date logic in the menu sees the same now in every run.
    main.Clock = [] { return QDateTime(QDate(2026, 3, 1), QTime(12, 0)); };
    const QDate krasnoyarsk(2026, 2, 20);
    const QDate abakan(2025, 12, 5);
    // Written under the list phrase AppSettings expects; each Parent names the record above it,
    // giving a country, two regions and two cities.
    ASSERT_TRUE(WriteCityFile(
        main.ProgramDir + AppSettings::kModuleListFile, AppSettings::kModuleListPhrase,
        {listed("Россия", "none", krasnoyarsk), listed("Красноярский край", "Россия", krasnoyarsk),
         listed("Красноярск", "Красноярский край", krasnoyarsk, true),
         listed("Республика Хакасия", "Россия", abakan), listed("Абакан", "Республика Хакасия", abakan)}));
    // What the loader keeps of the module it opened.
    menu.ShowLoadScreen = [&] {
        for (const TCity& c : main.CityModules) {
            if (c.Name == menu.ChosenModule) {
                main.Session.OpenModule = TOpenModule::For(main.ProgramDir, c.Name, TModuleKind::City);
                main.Session.OpenModule.DataDate = c.DataDate;
            }
        }
    };
    QList<QUrl> opened;
    const TShellOpenHandler previous = SetShellOpenHandler([&](const QUrl& url) { opened << url; });
    // Shows the menu and selects the named item anywhere in the tree by exact match, without
    // opening it.
    auto browse = [&](const char* name) {
        menu.FormShow();
        const auto items =
            menu.TreeView1->findItems(QString::fromUtf8(name), Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(items.isEmpty());
        menu.TreeView1->setCurrentItem(items[0]);
    };
    browse("Красноярск");
    // The double click opens the selected city through ShowLoadScreen.
    menu.TreeView1DblClick();
    ASSERT_EQ(main.Session.OpenModule.Name, QStringLiteral("Красноярск"));
    browse("Абакан");
    // Abakan is only browsed; this button returns to the open module, which must still be
    // Krasnoyarsk.
    menu.RzBmpButton4Click();
    main.Session.Loaded.FeedbackAddresses = QStringList({"map_error=map@maker.example"});
    main.mainMenu().N_letter_map->trigger();
    // The previous handler is restored before the asserts, so a failure cannot leave this lambda
    // installed.
    SetShellOpenHandler(previous);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(QUrlQuery(opened[0]).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
              QStringLiteral("Ошибка на карте города Красноярск вер. от ") + ShortDateText(krasnoyarsk));
    // The open module is still a city after the browsing.
    EXPECT_TRUE(main.IsCityModule());
}

TEST(MainFirstPaint, ShowsTheTipsOnceAfterALoad) {
    TFormMain w;
    int shown = 0;
    // PodskazAtStart and ShowPodskaz are injected to count how often the tips open.
    w.tray().PodskazAtStart = [] { return true; };
    w.tray().ShowPodskaz = [&] { ++shown; };
    w.Session.OpenModule =
        TOpenModule::For(QStringLiteral("/p/"), QStringLiteral("Красноярск"), TModuleKind::City);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QApplication::processEvents();
    // The first paint with a module open shows the tips once.
    EXPECT_EQ(shown, 1);
    // Neither a repaint nor hiding and showing the window shows them again.
    w.Map->repaint();
    w.hide();
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(shown, 1);
}

TEST(MainFirstPaint, IsSpentEvenWhenNoModuleIsLoadedYet) {
    TFormMain w;
    int shown = 0;
    w.tray().PodskazAtStart = [] { return true; };
    w.tray().ShowPodskaz = [&] { ++shown; };
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QApplication::processEvents();
    // The first paint spends the rule even with no module open.
    EXPECT_TRUE(w.tray().PodskazRuleSpent);
    w.Session.OpenModule =
        TOpenModule::For(QStringLiteral("/p/"), QStringLiteral("Красноярск"), TModuleKind::City);
    // A module opened after the first paint, followed by a repaint, shows no tips.
    w.Map->repaint();
    QApplication::processEvents();
    EXPECT_EQ(shown, 0);
}

// The timetable pages' buttons stay hidden; pressed, each opens its page with the right panel
// unfolded, the bus page in the mode chosen.
TEST_F(FrameWindow, TheHiddenTimetableButtonsOpenTheirPages) {
    // A region module, so the page rules that apply only to a city do not decide the outcome.
    openModule(QStringLiteral("Край"), TModuleKind::Region);
    using TCase = std::pair<QToolButton*, TMainPage>;
    for (const auto& [button, page] :
         {TCase{w->Button_MTransport, PageMTransport}, TCase{w->Button_Poezd, PagePoezd}}) {
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_TRUE(button->isHidden());
        w->frame().RzBmpButton2Click(); // folded
        // click() is called on the hidden button directly, as no mouse can reach it.
        button->click();
        EXPECT_EQ(w->frame().PageControl_Main->currentIndex(), page);
        EXPECT_EQ(w->frame().Button_HidePanelTag, 0);
        EXPECT_EQ(w->frame().Panel_Right->height(), openRightHeight());
        EXPECT_EQ(w->Map->width(), openMapWidth());
        EXPECT_TRUE(button->isChecked());
        // Opening a timetable page leaves the search button up.
        EXPECT_FALSE(w->frame().Button_Poisk->isChecked());
    }
    // Opening these pages does not show the second map.
    EXPECT_TRUE(w->Map2->isHidden());
}

} // namespace
