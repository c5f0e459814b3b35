// Shutdown: the favourites go to the open module's file, every write is tried on its own, one
// message names what could not be saved, and the window closes whatever failed.
#include "ModuleFixture.h"
#include "platform/FullDisk.h"

#include "app/FormMain.h"

#include <QFile>

#include <memory>

namespace {

// A missing file reads as an empty array.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ShutdownTest : public ::testing::Test {
protected:
    void SetUp() override {
        // DataA is made ahead, so the no-module check can list it and find it empty.
        ASSERT_TRUE(QDir().mkpath(folder.ProgramDir() + "DataA"));
        form = std::make_unique<TFormMain>();
        form->ProgramDir = folder.ProgramDir();
        form->UserDataDir = user.path() + "/";
        // Messages are collected instead of shown, so each test can count them and read what they
        // name.
        form->ShowMessage = [this](const QString& text) { messages << text; };
    }
    QString dmy(const QString& name) const { return folder.ModulePath(name) + ".dmy"; }

    ModuleFixture folder;
    QTemporaryDir user;
    std::unique_ptr<TFormMain> form;
    QStringList messages;
};

// Only the open module's favourites file is written; another module's file keeps its bytes.
TEST_F(ShutdownTest, FavouritesGoToTheOpenModuleOnly) {
    QFile other(dmy("Другой"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("\x07\x00\x00\x00", 4);
    other.close();
    form->Session.OpenModule = TOpenModule::For(folder.ProgramDir(), "Город", TModuleKind::City);
    form->Session.FavouriteFirmIds = {5, 70000, -1};
    EXPECT_TRUE(form->SaveOnClose().isEmpty());
    // Each id is written as 4 little-endian bytes, in order, with no count: 5 gives 05 00 00 00,
    // 70000 = 0x11170 gives 70 11 01 00, and -1 gives FF FF FF FF.
    EXPECT_EQ(readAll(dmy("Город")), QByteArray("\x05\x00\x00\x00\x70\x11\x01\x00\xFF\xFF\xFF\xFF", 12));
    EXPECT_EQ(readAll(dmy("Другой")), QByteArray("\x07\x00\x00\x00", 4));
}

// With no open module, no favourites file is written at all. A region module gets a zero-length
// file even though favourites {5} are held.
TEST_F(ShutdownTest, RegionModuleGetsAnEmptyFileAndNoModuleGetsNone) {
    form->Session.FavouriteFirmIds = {5};
    EXPECT_TRUE(form->SaveOnClose().isEmpty());
    EXPECT_TRUE(QDir(folder.ProgramDir() + "DataA").entryList(QDir::Files).isEmpty());

    form->Session.OpenModule = TOpenModule::For(folder.ProgramDir(), "Край", TModuleKind::Region);
    EXPECT_TRUE(form->SaveOnClose().isEmpty());
    ASSERT_TRUE(QFile::exists(dmy("Край")));
    EXPECT_EQ(readAll(dmy("Край")).size(), 0);
}

TEST_F(ShutdownTest, UnwritableSetIniStillSavesTheRestAndTheWindowCloses) {
    // A folder in the place of "set.ini" cannot be written, whoever runs the test.
    ASSERT_TRUE(QDir().mkpath(folder.ProgramDir() + "set.ini"));
    form->Session.OpenModule = TOpenModule::For(folder.ProgramDir(), "Город", TModuleKind::City);
    form->Session.FavouriteFirmIds = {42};
    form->Appearance.Detail = 2;
    form->OptIni.TreeHeight = 77;
    form->show();
    // The window closes and close() returns true although the set.ini writes failed.
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(form->isVisible());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("set.ini"));
    // Both "set.ini" writes failed alike; the message names the file once.
    EXPECT_EQ(messages[0].count("set.ini"), 1);
    // The favourite 42 is 0x2A, written as 2A 00 00 00.
    EXPECT_EQ(readAll(dmy("Город")), QByteArray("\x2A\x00\x00\x00", 4));
    EXPECT_EQ(TAppearance::FromBytes(readAll(form->MapObrFile()))->Detail, 2);
    EXPECT_TRUE(readAll(form->OptIniFile()).contains("TrH=77"));
}

TEST_F(ShutdownTest, EveryFailureIsListedInOneMessage) {
    // No module folder: the favourites cannot be written; nor can the record or "Opt.ini".
    form->Session.OpenModule = TOpenModule::For(folder.ProgramDir() + "gone/", "Город", TModuleKind::City);
    ASSERT_TRUE(QDir().mkpath(folder.ProgramDir() + "Opt.ini"));
    ASSERT_TRUE(QDir().mkpath(form->MapObrFile()));
    // FormClose is called directly, and its single message must list all three failed files.
    form->FormClose();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("Город.dmy"));
    EXPECT_TRUE(messages[0].contains("mapobr.qel"));
    EXPECT_TRUE(messages[0].contains("Opt.ini"));
    EXPECT_FALSE(messages[0].contains("set.ini"));
    // set.ini is still written, with ShowInetDlg=1 and ShowNaprav=0.
    EXPECT_TRUE(readAll(form->SetIniFile()).contains("ShowInetDlg=1"));
    EXPECT_TRUE(readAll(form->SetIniFile()).contains("ShowNaprav=0"));
}

TEST_F(ShutdownTest, AFullDiskKeepsEveryOldFileAndNamesEachInTheMessage) {
    auto writeOld = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    const QByteArray setIni = "[opt]\r\nShowNaprav=1\r\n[language]\r\nlanguage=ukr\r\n";
    const QByteArray optIni = "[Opt]\r\nTrH=120\r\n";
    const QByteArray record = TAppearance::Defaults().ToBytes();
    const QByteArray favourites("\x07\x00\x00\x00", 4);
    writeOld(form->SetIniFile(), setIni);
    writeOld(form->OptIniFile(), optIni);
    writeOld(form->MapObrFile(), record);
    writeOld(dmy("Город"), favourites);
    form->Session.OpenModule = TOpenModule::For(folder.ProgramDir(), "Город", TModuleKind::City);
    form->Session.FavouriteFirmIds = {5, 6};
    form->Appearance.Detail = 9;
    {
        // While the disk is full, every write fails. Each old file must afterwards hold its
        // previous bytes exactly, and the single message must name all four files.
        const TFullDisk disk(0);
        ASSERT_TRUE(disk.active());
        form->FormClose();
    }
    EXPECT_EQ(readAll(form->SetIniFile()), setIni);
    EXPECT_EQ(readAll(form->OptIniFile()), optIni);
    EXPECT_EQ(readAll(form->MapObrFile()), record);
    EXPECT_EQ(readAll(dmy("Город")), favourites);
    ASSERT_EQ(messages.size(), 1);
    for (const char* name : {"set.ini", "Opt.ini", "mapobr.qel", "Город.dmy"}) {
        EXPECT_TRUE(messages[0].contains(QString::fromUtf8(name))) << name;
    }
}

TEST_F(ShutdownTest, NothingFailedShowsNoMessageAndExitClosesTheWindow) {
    form->show();
    // The menu's close item closes the window. With no failed writes, no message is shown and the
    // appearance record is created.
    form->N_CloseClick();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(QFile::exists(form->MapObrFile()));
}

} // namespace
