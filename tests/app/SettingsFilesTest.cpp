// The main window's settings files: the appearance record copied on first run, applied to the
// map and written back with the fields no control edits; "Opt.ini" and "set.ini".
#include "ModuleFixture.h"

#include "app/FormMain.h"
#include "app/MainFrame.h"
#include "map/Plentor.h"
#include "platform/Cp1251.h"

#include <QFile>
#include <QTimer>

#include <memory>

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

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
    a.BlinkTime = 21;
    a.DropDown = true;
    a.BoldNumbers = false;
    a.Reserved = {0xDE, 0xAD, 0x01};
    return a;
}

class SettingsFilesTest : public ::testing::Test {
protected:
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

TEST_F(SettingsFilesTest, FirstRunCopiesTheProgramRecordAndAppliesIt) {
    writeAll(folder.ProgramDir() + "mapobr.qel", programRecord().ToBytes());
    form->LoadMapObr();
    EXPECT_EQ(readAll(userRecord()), programRecord().ToBytes());
    EXPECT_EQ(form->Appearance, programRecord());
    const tQobMapOptions& o = form->Map->Options();
    EXPECT_EQ(o.ObjectView(), 7);
    EXPECT_EQ(o.View3DAngle(), 45);
    EXPECT_EQ(o.AntiAliasing(), qobSmoothingModeAntiAlias);
    EXPECT_EQ(o.MinScaleAddress(), 50);
    EXPECT_EQ(o.MinScale3D(), 25);
    EXPECT_FALSE(o.mpNumberDomBold());
    EXPECT_EQ(form->Map->ScaleFind(), 120);
    EXPECT_EQ(form->Map->BackgroundColor(), 0x00203040);
    EXPECT_EQ(form->TimerBlink->interval(), 21000);
    EXPECT_EQ(form->ListColor1, 0x00EEEEEE);
    EXPECT_EQ(form->ClickedObjectColor, 0x0000FF00);
    EXPECT_FALSE(form->OptIni.BoldHouseNumbers);
}

TEST_F(SettingsFilesTest, SaveWritesTheControlsAndKeepsWhatNoControlEdits) {
    writeAll(folder.ProgramDir() + "mapobr.qel", programRecord().ToBytes());
    form->LoadMapObr();
    form->Appearance.BackgroundColor = clYellow;
    form->Appearance.Detail = 9;
    form->Appearance.Tray = true;
    form->Appearance.MinScaleAddress = 999;
    form->Appearance.MinScale3D = 999;
    form->Appearance.DropDown = false;
    form->Appearance.Reserved = {0, 0, 0};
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

class DamagedRecord : public SettingsFilesTest, public ::testing::WithParamInterface<QByteArray> {};

TEST_P(DamagedRecord, GivesTheDefaults) {
    writeAll(folder.ProgramDir() + "mapobr.qel", programRecord().ToBytes());
    QDir().mkpath(form->UserDataDir);
    writeAll(userRecord(), GetParam());
    form->Appearance = programRecord();
    form->LoadMapObr();
    EXPECT_EQ(form->Appearance, TAppearance::Defaults());
    EXPECT_EQ(form->Map->Options().ObjectView(), 4);
    EXPECT_EQ(form->Map->ScaleFind(), 80);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedRecord,
                         ::testing::Values(QByteArray(), QByteArray(63, '\x01'), QByteArray(65, '\x01'),
                                           QByteArray("[opt]\r\nnot a record\r\n"),
                                           programRecord().ToBytes() + QByteArray(64, '\0')));

TEST_F(SettingsFilesTest, NoRecordAnywhereGivesDefaultsAndShutdownCreatesIt) {
    form->LoadMapObr();
    EXPECT_EQ(form->Appearance, TAppearance::Defaults());
    ASSERT_TRUE(form->SaveMapObr());
    EXPECT_EQ(readAll(userRecord()), TAppearance::Defaults().ToBytes());
}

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
    EXPECT_TRUE(form->Map->Options().View3D());
}

TEST_F(SettingsFilesTest, OptIniRoundTripAndAppliedToTheMap) {
    writeAll(form->OptIniFile(), Cp1251::encode(u"; своё\r\n[Opt]\r\nTrH=1\r\n[Другое]\r\nx=1\r\n"));
    TOptIni& o = form->OptIni;
    o = TOptIni();
    o.TreeHeight = 321;
    o.MiniMapHeight = 11;
    o.MiniMapWidth = 22;
    o.MiniMapTop = -33;
    o.MiniMapLeft = 44;
    o.View3D = true;
    o.HideStreetInfo = true;
    o.Smoothing = true;
    form->frame().Button_HidePanelTag = 1; // the right panel is collapsed
    o.TipsAtStart = false;
    o.SignUpChecked = true;
    o.NoUpdateReminder = true;
    o.BoldHouseNumbers = false;
    o.HouseNumberFontSize = 14;
    ASSERT_TRUE(form->SaveOptIni());
    const TOptIni saved = o;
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
    EXPECT_TRUE(m.UseGDIPlus());
    EXPECT_EQ(m.mpNumberDomSizeFont(), 14);
    EXPECT_FALSE(m.mpNumberDomBold());
    // Lines the program does not own stay.
    const QString text = Cp1251::decode(readAll(form->OptIniFile()));
    EXPECT_TRUE(text.startsWith(u"; своё\r\n[Opt]\r\nTrH=321\r\n"));
    EXPECT_TRUE(text.contains(u"[Другое]\r\nx=1\r\n"));
}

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

TEST_F(SettingsFilesTest, SetIniAutoloadLanguageAndInternetDialog) {
    QStringList applied;
    form->ShowMessage = [&](const QString& text) { applied << text; };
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
    EXPECT_TRUE(applied[0].contains(folder.ProgramDir() + "DataA/ukr.ini")) << applied[0].toStdString();

    form->RememberModule = false;
    ASSERT_TRUE(form->SaveAutoload());
    EXPECT_EQ(readAll(form->SetIniFile()),
              QByteArray("[OPT]\r\nAutoLoad=0\r\nShowInetDlg=0\r\n[Language]\r\nlanguage=ukr\r\n"));
}

TEST_F(SettingsFilesTest, LanguageThatIsNoNameIsNotApplied) {
    QStringList applied;
    form->ShowMessage = [&](const QString& text) { applied << text; };
    writeAll(form->SetIniFile(), "[language]\r\nlanguage=../../secret\r\n");
    form->LoadSetIni();
    EXPECT_TRUE(applied.isEmpty());
}

} // namespace
