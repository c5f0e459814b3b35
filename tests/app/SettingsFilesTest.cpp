// The main window's settings files: the appearance record copied on first run, applied to the
// map and written back with the fields no control edits; "Opt.ini" and "set.ini".
#include "ModuleFixture.h"

#include "app/FormMain.h"
#include "app/MainFrame.h"
#include "app/MainMenu.h"
#include "catalog/MapKinds.h"
#include "map/Plentor.h"
#include "mapui/MapLayerSwitches.h"
#include "platform/Cp1251.h"
#include "platform/FullDisk.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>

namespace {

// An unreadable or missing file comes back as an empty array, so this cannot tell "absent" from
// "empty"; tests that care check QFileInfo::exists instead.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE inside a void helper only returns from the helper, so the calling test keeps running
// after a failed open. Truncate makes a shorter write replace a longer file with no old tail left.
void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Every field here differs from TAppearance::Defaults() where it is checked (ScaleFind 120 against
// the defaults' 80), so a test can tell which record was applied. The non-zero Reserved bytes are
// what the save test expects to survive untouched.
TAppearance programRecord() {
    TAppearance a;
    a.BackgroundColor = 0x00203040;
    a.ListColor1 = 0x00EEEEEE;
    a.ClickedColor = 0x0000FF00;
    a.Detail = 3;
    a.Angle3D = 45;
    a.Smoothing = 2;
    a.MinScaleAddress = 50;
    a.MinScale3D = 25;
    a.ScaleFind = 120;
    // Applied as seconds: the first-run test expects the blink timer's interval to be 21 * 1000 =
    // 21000 ms.
    a.BlinkTime = 21;
    a.DropDown = true;
    a.BoldNumbers = false;
    a.Reserved = {0xDE, 0xAD, 0x01};
    return a;
}

class SettingsFilesTest : public ::testing::Test {
protected:
    // The "Quelto/" user folder is not created here. The first-run tests rely on LoadMapObr or
    // SaveMapObr making it. Tests that write into it beforehand call mkpath themselves.
    void SetUp() override {
        form = std::make_unique<TFormMain>();
        form->ProgramDir = folder.ProgramDir();
        form->UserDataDir = user.path() + "/Quelto/";
    }
    QString userRecord() const { return form->UserDataDir + "mapobr.qel"; }

    ModuleFixture folder;
    QTemporaryDir user;
    std::unique_ptr<TFormMain> form;
};

// With no user record, the program folder's record must be copied byte for byte and also applied
// to the map, the blink timer and the form's colours.
TEST_F(SettingsFilesTest, FirstRunCopiesTheProgramRecordAndAppliesIt) {
    writeAll(folder.ProgramDir() + "mapobr.qel", programRecord().ToBytes());
    form->LoadMapObr();
    EXPECT_EQ(readAll(userRecord()), programRecord().ToBytes());
    EXPECT_EQ(form->Appearance, programRecord());
    const tQobMapOptions& o = form->Map->Options();
    // Detail 3 is expected to become object view 7 on the map; the defaults give 4.
    EXPECT_EQ(o.ObjectView(), 7);
    EXPECT_EQ(o.View3DAngle(), 45);
    // Smoothing 2 is expected to select the anti-alias smoothing mode.
    EXPECT_EQ(o.AntiAliasing(), qobSmoothingModeAntiAlias);
    EXPECT_EQ(o.MinScaleAddress(), 50);
    EXPECT_EQ(o.MinScale3D(), 25);
    EXPECT_FALSE(o.mpNumberDomBold());
    EXPECT_EQ(form->Map->ScaleFind(), 120);
    EXPECT_EQ(form->Map->BackgroundColor(), 0x00203040);
    EXPECT_EQ(form->TimerBlink->interval(), 21000);
    EXPECT_EQ(form->ListColor1, 0x00EEEEEE);
    EXPECT_EQ(form->ClickedObjectColor, 0x0000FF00);
    // The record's BoldNumbers is also carried into OptIni.BoldHouseNumbers; the save test checks
    // the reverse direction.
    EXPECT_FALSE(form->OptIni.BoldHouseNumbers);
}

// Shows which record fields SaveMapObr takes from memory and which it takes back from the file
// loaded last.
TEST_F(SettingsFilesTest, SaveWritesTheControlsAndKeepsWhatNoControlEdits) {
    writeAll(folder.ProgramDir() + "mapobr.qel", programRecord().ToBytes());
    form->LoadMapObr();
    form->Appearance.BackgroundColor = clYellow;
    form->Appearance.Detail = 9;
    form->Appearance.Tray = true;
    // These four fields and Reserved are changed only in memory. The saved record still has the
    // loaded 50, 25, true and the original reserved bytes, so none of them is written from
    // Appearance.
    form->Appearance.MinScaleAddress = 999;
    form->Appearance.MinScale3D = 999;
    form->Appearance.DropDown = false;
    form->Appearance.Reserved = {0, 0, 0};
    // BoldNumbers is saved from OptIni.BoldHouseNumbers, so this true wins over the false still
    // held in Appearance.BoldNumbers.
    form->OptIni.BoldHouseNumbers = true;
    ASSERT_TRUE(form->SaveMapObr());
    const auto saved = TAppearance::FromBytes(readAll(userRecord()));
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->BackgroundColor, clYellow);
    EXPECT_EQ(saved->Detail, 9);
    EXPECT_TRUE(saved->Tray);
    EXPECT_TRUE(saved->BoldNumbers);
    EXPECT_EQ(saved->MinScaleAddress, 50);
    EXPECT_EQ(saved->MinScale3D, 25);
    EXPECT_TRUE(saved->DropDown);
    EXPECT_EQ(saved->Reserved, programRecord().Reserved);
    // The program folder's copy is never written.
    EXPECT_EQ(readAll(folder.ProgramDir() + "mapobr.qel"), programRecord().ToBytes());
}
// Even when the copy into the user folder cannot be written, the record must be applied from the
// program folder.
TEST_F(SettingsFilesTest, AFirstRunOnAFullDiskStillAppliesTheProgramRecord) {
    writeAll(folder.ProgramDir() + "mapobr.qel", programRecord().ToBytes());
    QDir().mkpath(form->UserDataDir);
    {
        // The scope limits the full disk to this one load. Once the disk is released, the second
        // load below again finds no user record and makes the first-run copy.
        const TFullDisk disk(10);
        ASSERT_TRUE(disk.active());
        form->LoadMapObr();
    }
    // No cut copy that the next start would take for a damaged record.
    EXPECT_FALSE(QFileInfo::exists(userRecord()));
    EXPECT_EQ(form->Appearance, programRecord());
    EXPECT_EQ(form->Map->ScaleFind(), 120);
    form->LoadMapObr();
    EXPECT_EQ(readAll(userRecord()), programRecord().ToBytes());
}

// Each parameter is the content of a user record that must be rejected.
class DamagedRecord : public SettingsFilesTest, public ::testing::WithParamInterface<QByteArray> {};

TEST_P(DamagedRecord, GivesTheDefaults) {
    writeAll(folder.ProgramDir() + "mapobr.qel", programRecord().ToBytes());
    QDir().mkpath(form->UserDataDir);
    writeAll(userRecord(), GetParam());
    // The form first holds the program record, so getting Defaults afterwards proves the load
    // replaced it. A valid program record also exists, yet a damaged user record does not fall
    // back to it.
    form->Appearance = programRecord();
    form->LoadMapObr();
    EXPECT_EQ(form->Appearance, TAppearance::Defaults());
    EXPECT_EQ(form->Map->Options().ObjectView(), 4);
    EXPECT_EQ(form->Map->ScaleFind(), 80);
}

// Cases: an empty file, files of 63 and 65 bytes, a text file, and a valid record followed by 64
// zero bytes. The last case shows trailing bytes after a good record are not ignored.
INSTANTIATE_TEST_SUITE_P(Files, DamagedRecord,
                         ::testing::Values(QByteArray(), QByteArray(63, '\x01'), QByteArray(65, '\x01'),
                                           QByteArray("[opt]\r\nnot a record\r\n"),
                                           programRecord().ToBytes() + QByteArray(64, '\0')));

// With neither record present, Defaults are applied. Saving then creates the user file, and its
// folder, holding exactly the defaults' bytes.
TEST_F(SettingsFilesTest, NoRecordAnywhereGivesDefaultsAndShutdownCreatesIt) {
    form->LoadMapObr();
    EXPECT_EQ(form->Appearance, TAppearance::Defaults());
    ASSERT_TRUE(form->SaveMapObr());
    EXPECT_EQ(readAll(userRecord()), TAppearance::Defaults().ToBytes());
}

// Opt.ini does not exist in the fixture's program folder, so LoadOptIni must leave every field as
// set, except the panel tag.
TEST_F(SettingsFilesTest, MissingOptIniKeepsEveryValue) {
    TOptIni& o = form->OptIni;
    o.TreeHeight = 123;
    o.View3D = true;
    o.MiniMap = true;
    o.HouseNumberFontSize = 12;
    o.HidePanelTag = 1;
    TOptIni expected = o;
    expected.HidePanelTag = 0; // a missing "BHP" reads as 1
    form->LoadOptIni();
    EXPECT_EQ(o.TreeHeight, expected.TreeHeight);
    EXPECT_EQ(o.View3D, expected.View3D);
    EXPECT_EQ(o.MiniMap, expected.MiniMap);
    EXPECT_EQ(o.HouseNumberFontSize, expected.HouseNumberFontSize);
    EXPECT_EQ(o.HidePanelTag, 0);
    // Even without a file, the loaded View3D value is pushed on to the map options.
    EXPECT_TRUE(form->Map->Options().View3D());
}

TEST_F(SettingsFilesTest, OptIniRoundTripAndAppliedToTheMap) {
    // The existing file has a comment line, a foreign section and an old TrH. Saving must replace
    // TrH=1 in place and keep the rest, all in the Cp1251 encoding.
    writeAll(form->OptIniFile(), Cp1251::encode(u"; своё\r\n[Opt]\r\nTrH=1\r\n[Другое]\r\nx=1\r\n"));
    TOptIni& o = form->OptIni;
    o = TOptIni();
    o.TreeHeight = 321;
    o.MiniMapHeight = 11;
    o.MiniMapWidth = 22;
    // A negative position must survive the round trip with its sign.
    o.MiniMapTop = -33;
    o.MiniMapLeft = 44;
    o.View3D = true;
    o.HideStreetInfo = true;
    o.Smoothing = true;
    // At save time the panel tag is taken from the frame's button, not from OptIni.HidePanelTag.
    form->frame().Button_HidePanelTag = 1; // the right panel is collapsed
    o.TipsAtStart = false;
    o.SignUpChecked = true;
    o.NoUpdateReminder = true;
    o.BoldHouseNumbers = false;
    o.HouseNumberFontSize = 14;
    ASSERT_TRUE(form->SaveOptIni());
    const TOptIni saved = o;
    // Resetting to a fresh TOptIni means every value checked below must have come from the file.
    o = TOptIni();
    form->LoadOptIni();
    EXPECT_EQ(o.TreeHeight, 321);
    EXPECT_EQ(o.MiniMapHeight, 11);
    EXPECT_EQ(o.MiniMapWidth, 22);
    EXPECT_EQ(o.MiniMapTop, -33);
    EXPECT_EQ(o.MiniMapLeft, 44);
    EXPECT_EQ(o.View3D, saved.View3D);
    EXPECT_EQ(o.HideStreetInfo, saved.HideStreetInfo);
    EXPECT_EQ(o.Smoothing, saved.Smoothing);
    EXPECT_EQ(o.TipsAtStart, saved.TipsAtStart);
    EXPECT_EQ(o.SignUpChecked, saved.SignUpChecked);
    EXPECT_EQ(o.NoUpdateReminder, saved.NoUpdateReminder);
    EXPECT_EQ(o.BoldHouseNumbers, saved.BoldHouseNumbers);
    EXPECT_EQ(o.HouseNumberFontSize, 14);
    // "BHP" is written as the panel's tag and read back as its negation.
    EXPECT_TRUE(Cp1251::decode(readAll(form->OptIniFile())).contains(u"BHP=1\r\n"));
    EXPECT_EQ(o.HidePanelTag, 0);
    const tQobMapOptions& m = form->Map->Options();
    EXPECT_TRUE(m.View3D());
    // OptIni's Smoothing is expected to switch the map to GDI+ drawing.
    EXPECT_TRUE(m.UseGDIPlus());
    EXPECT_EQ(m.mpNumberDomSizeFont(), 14);
    EXPECT_FALSE(m.mpNumberDomBold());
    // Lines the program does not own stay.
    const QString text = Cp1251::decode(readAll(form->OptIniFile()));
    EXPECT_TRUE(text.startsWith(u"; своё\r\n[Opt]\r\nTrH=321\r\n"));
    EXPECT_TRUE(text.contains(u"[Другое]\r\nx=1\r\n"));
}

// Both tag values are run because BHP is the one key that is read back changed. A load followed by
// a save must still give the first file's bytes, twice over.
TEST_F(SettingsFilesTest, OptIniStaysTheSameOverClosesAndStarts) {
    for (const int tag : {0, 1}) {
        form->frame().Button_HidePanelTag = tag;
        ASSERT_TRUE(form->SaveOptIni());
        const QByteArray first = readAll(form->OptIniFile());
        for (int run = 0; run < 2; ++run) {
            form->LoadOptIni();
            ASSERT_TRUE(form->SaveOptIni());
            EXPECT_EQ(readAll(form->OptIniFile()), first) << "tag " << tag << ", run " << run;
        }
    }
}

// A start as the program makes it: the window is created, reads "set.ini", and a module load
// reads the appearance record and "Opt.ini" and then the traffic-arrows switch.
std::unique_ptr<TFormMain> startWindow(const QString& programDir, const QString& userDir) {
    auto form = std::make_unique<TFormMain>();
    form->ProgramDir = programDir;
    form->UserDataDir = userDir;
    // Any message during start-up fails the test.
    form->ShowMessage = [](const QString& text) { ADD_FAILURE() << text.toStdString(); };
    form->FormCreate();
    form->LoadSetIni();
    form->LoadMapObr();
    form->LoadOptIni();
    form->LoadNapravOption();
    form->show();
    return form;
}

TEST_F(SettingsFilesTest, BothFilesStayTheSameOverClosesAndStartsAndChangesSurvive) {
    // The fixture's form is released, so only windows made by startWindow on the same two folders
    // take part.
    form.reset();
    const QString program = folder.ProgramDir();
    const QString userDir = user.path() + "/Quelto/";
    std::unique_ptr<TFormMain> w = startWindow(program, userDir);
    // What the user changes in the first run.
    QTreeWidget& tree = *w->TreeView1;
    w->frame().Panel_catalog->show();
    // WMSize lays out the catalog panel. Sending the posted events lets pending layout finish
    // before the tree's height is read.
    w->frame().WMSize();
    QCoreApplication::sendPostedEvents();
    const int treeHeight = tree.height();
    ASSERT_GT(treeHeight, 0);
    // The height must differ from TOptIni's default, or a restored height could not be told from
    // an unread one.
    ASSERT_NE(treeHeight, TOptIni().TreeHeight);
    w->mainMenu().N_3dView->setChecked(true);
    w->mainMenu().N_Sglag->setChecked(true);
    w->frame().Check_InfoStreet->setChecked(true);
    // The arrows switch is expected to be saved to set.ini as ShowNaprav=1.
    w->mapLayers().Button_NapravClick();
    w->Appearance.FormColor = 0x00123456;
    // Closing the window is what writes all the settings files.
    ASSERT_TRUE(w->close());
    w.reset();

    QByteArray opt;
    QByteArray set;
    // Run 0 checks that the first session's changes came back, then records both files as written
    // by its close. Runs 1 and 2 check that a further start and close changes neither file.
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        w = startWindow(program, userDir);
        // Every changed value came back onto its control and into the map.
        EXPECT_EQ(w->TreeView1->height(), treeHeight);
        EXPECT_TRUE(w->mainMenu().N_3dView->isChecked());
        EXPECT_TRUE(w->Map->Options().View3D());
        EXPECT_TRUE(w->mainMenu().N_Sglag->isChecked());
        EXPECT_TRUE(w->Map->Options().UseGDIPlus());
        EXPECT_TRUE(w->frame().Check_InfoStreet->isChecked());
        EXPECT_TRUE(w->mapLayers().ArrowsShown);
        EXPECT_TRUE(w->mapLayers().Button_Naprav->isChecked());
        EXPECT_TRUE(w->Map->KindVisible(MapKind::ArrowsA));
        EXPECT_EQ(w->frame().FormColor(), toQColor(0x00123456));
        EXPECT_EQ(w->frame().StatusPane_KolvoFirm->palette().color(QPalette::Window), toQColor(0x00123456));
        ASSERT_TRUE(w->close());
        w.reset();
        if (run == 0) {
            // Opt.ini and set.ini are kept in the program folder, not in UserDataDir.
            opt = readAll(folder.ProgramDir() + "Opt.ini");
            set = readAll(folder.ProgramDir() + "set.ini");
            EXPECT_TRUE(opt.contains("TrH=" + QByteArray::number(treeHeight) + "\r\n"));
            EXPECT_TRUE(opt.contains("3d=1\r\n"));
            EXPECT_TRUE(set.contains("ShowNaprav=1\r\n"));
        } else {
            // Closed and started again, each file reads the same byte for byte.
            EXPECT_EQ(readAll(folder.ProgramDir() + "Opt.ini"), opt);
            EXPECT_EQ(readAll(folder.ProgramDir() + "set.ini"), set);
        }
    }
}

TEST_F(SettingsFilesTest, SetIniAutoloadLanguageAndInternetDialog) {
    QStringList applied;
    form->ShowMessage = [&](const QString& text) { applied << text; };
    // Without a set.ini: RememberModule is false, the language is "none", the internet dialog is
    // shown, and no language is applied, so no message appears.
    form->LoadSetIni();
    form->LoadInetDlgOption();
    EXPECT_FALSE(form->RememberModule);
    EXPECT_EQ(form->Language, "none");
    EXPECT_TRUE(form->ShowInetDialog);
    EXPECT_TRUE(applied.isEmpty());

    writeAll(form->SetIniFile(), "[OPT]\r\nAutoLoad=1\r\nShowInetDlg=0\r\n[Language]\r\nlanguage=ukr\r\n");
    form->LoadSetIni();
    form->LoadInetDlgOption();
    EXPECT_TRUE(form->RememberModule);
    EXPECT_FALSE(form->ShowInetDialog);
    // The language file is missing: applying it names the file it looked for.
    ASSERT_EQ(applied.size(), 1);
    // The language file is looked for at ProgramDir + "DataA/" + language + ".ini".
    EXPECT_TRUE(applied[0].contains(folder.ProgramDir() + "DataA/ukr.ini")) << applied[0].toStdString();

    form->RememberModule = false;
    // SaveAutoload changes only the AutoLoad value. The other keys, their order and the CRLF line
    // ends stay byte for byte.
    ASSERT_TRUE(form->SaveAutoload());
    EXPECT_EQ(readAll(form->SetIniFile()),
              QByteArray("[OPT]\r\nAutoLoad=0\r\nShowInetDlg=0\r\n[Language]\r\nlanguage=ukr\r\n"));
}

TEST_F(SettingsFilesTest, LanguageThatIsNoNameIsNotApplied) {
    QStringList applied;
    form->ShowMessage = [&](const QString& text) { applied << text; };
    // The value contains path separators, so it is not taken as a language name. No file is looked
    // for, hence no message.
    writeAll(form->SetIniFile(), "[language]\r\nlanguage=../../secret\r\n");
    form->LoadSetIni();
    EXPECT_TRUE(applied.isEmpty());
}

} // namespace
