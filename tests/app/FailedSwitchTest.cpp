// A module switch that fails keeps the session: what the user applied in the module before is
// written before it is left, the exit from the menu afterwards writes nothing over it, and neither
// the window nor its features take the module that is gone as open.
#include "app/AppearanceRecord.h"
#include "app/BannerRotation.h"
#include "app/CityTree.h"
#include "app/FormMenu.h"
#include "app/MainFrame.h"
#include "app/MainMenu.h"
#include "mapui/MapLayerSwitches.h"
#include "mapui/NotesPage.h"
#include "platform/IniFile.h"

#include "DemoWindow.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <map>

namespace {

class FailedSwitch : public DemoWindow {
protected:
    FailedSwitch() {
        main.setModuleMenu(&menu);
        menu.FormCreate();
        menu.UseLoadScreen(load);
        // Ending the program ends the menu's modal run.
        main.TerminateHandler = [this] { menu.done(QDialog::Rejected); };
    }

    std::map<QString, QByteArray> files() const {
        std::map<QString, QByteArray> bytes;
        for (const QString& name :
             {main.ProgramDir + "Opt.ini", main.ProgramDir + "set.ini", main.UserDataDir + "mapobr.qel",
              main.ProgramDir + "DataA/" + kCity + ".dmy"}) {
            bytes[name] = readAll(name);
        }
        return bytes;
    }

    // The region is chosen in the module menu, and its load fails.
    void chooseRegion() {
        const QList<QTreeWidgetItem*> nodes = menu.TreeView1->findItems(kRegion, Qt::MatchRecursive);
        ASSERT_EQ(nodes.size(), 1);
        menu.TreeView1->setCurrentItem(nodes.front());
        menu.TreeView1DblClick();
        EXPECT_TRUE(menu.LoadFailed);
    }

    TFormMenu menu{main, main.Session.LangMessages};
};

TEST_F(FailedSwitch, SavesTheModuleBeforeAndTheExitAfterwardsWritesNothingOverIt) {
    ASSERT_TRUE(runLoad(kCity, TModuleKind::City));
    main.show();
    ASSERT_TRUE(main.windowTitle().contains(kCity));
    // What the user applies in the city: the 3D view, the panels' colour, the traffic arrows and
    // two favourites.
    main.mainMenu().N_3dView->setChecked(true);
    main.Appearance.FormColor = 0x00123456;
    const bool arrows = !main.mapLayers().ArrowsShown;
    main.mapLayers().Button_NapravClick();
    ASSERT_EQ(main.mapLayers().ArrowsShown, arrows);
    main.Session.FavouriteFirmIds = {7, 9};
    // The region cannot be opened: its catalogue is missing.
    ASSERT_TRUE(QFile::remove(main.ProgramDir + "DataA/" + kRegion + ".dat"));

    std::map<QString, QByteArray> afterFailure;
    QStringList messagesAfterFailure;
    QTimer::singleShot(0, &menu, [&] {
        chooseRegion();
        afterFailure = files();
        messagesAfterFailure = messages;
        // Whatever the window would hold by now must not reach the files.
        main.Appearance.FormColor = 0x00654321;
        QTest::mouseClick(menu.Button2, Qt::LeftButton);
    });
    main.Button_LoadkraiClick();
    ASSERT_TRUE(main.Terminated);
    ASSERT_EQ(messagesAfterFailure.size(), 1) << messagesAfterFailure.join('\n').toStdString();
    EXPECT_TRUE(messagesAfterFailure.front().contains(kRegion + ".dat"))
        << messagesAfterFailure.front().toStdString();

    // The city's session as it was applied, in each file.
    EXPECT_EQ(IniFile(main.ProgramDir + "Opt.ini").readBool(u"Opt", u"3d", false), true);
    EXPECT_EQ(IniFile(main.ProgramDir + "set.ini").readBool(u"opt", u"ShowNaprav", !arrows), arrows);
    const std::optional<TAppearance> record =
        TAppearance::FromBytes(readAll(main.UserDataDir + "mapobr.qel"));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->FormColor, 0x00123456u);
    EXPECT_EQ(readAll(main.ProgramDir + "DataA/" + kCity + ".dmy"), QByteArray("\x07\0\0\0\x09\0\0\0", 8));
    // The exit wrote nothing over them.
    EXPECT_EQ(files(), afterFailure);
    EXPECT_EQ(messages, messagesAfterFailure);

    // Nothing in view names or advertises the city that is gone.
    EXPECT_FALSE(main.windowTitle().contains(kCity)) << main.windowTitle().toStdString();
    EXPECT_FALSE(main.windowTitle().isEmpty());
    EXPECT_TRUE(main.frame().StatusPane_KolvoFirm->text().isEmpty());
    EXPECT_FALSE(main.bannerRotation().Timer2.isActive());
    EXPECT_TRUE(main.bannerRotation().ImageView->pixmap().isNull());
    EXPECT_TRUE(main.frame().Label_Title->isVisibleTo(&main));
}

TEST_F(FailedSwitch, NoFeatureTakesTheModuleBeforeAsOpen) {
    ASSERT_TRUE(runLoad(kCity, TModuleKind::City));
    main.show();
    ASSERT_GT(main.Session.DistrictCount(), 1);
    ASSERT_FALSE(main.Session.FavouriteFirmIds.empty());
    int exportAsked = 0;
    main.notesPage().SaveDialog_ExportZametkaMap = [&] {
        ++exportAsked;
        return QString();
    };
    // While the city is open, its notes can be exported.
    main.notesPage().N8Click();
    ASSERT_EQ(exportAsked, 1);
    ASSERT_TRUE(QFile::remove(main.ProgramDir + "DataA/" + kRegion + ".dat"));
    const QString favourites = main.ProgramDir + "DataA/" + kCity + ".dmy";

    QTimer::singleShot(0, &menu, [&] {
        chooseRegion();
        EXPECT_FALSE(main.Session.OpenModule.IsOpen());
        EXPECT_FALSE(main.IsCityModule());
        EXPECT_TRUE(main.Session.CurrentModuleName.isEmpty());
        EXPECT_EQ(main.Session.DistrictCount(), 0);
        EXPECT_TRUE(main.Session.FavouriteFirmIds.empty());
        // The notes page offers no export of the city's notes.
        main.notesPage().N8Click();
        EXPECT_EQ(exportAsked, 1);
        // A favourites list left in the window is no module's: nothing is written for the city.
        const QByteArray saved = readAll(favourites);
        main.Session.FavouriteFirmIds = {1, 2, 3};
        EXPECT_TRUE(main.SaveIzbranBuh());
        EXPECT_EQ(readAll(favourites), saved);
        QTest::mouseClick(menu.Button2, Qt::LeftButton);
    });
    main.Button_LoadkraiClick();
    ASSERT_TRUE(main.Terminated);
}

} // namespace
