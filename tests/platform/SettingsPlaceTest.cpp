// Where the files written beside the program's own lie: in the program folder while it takes
// writes, otherwise in the installation's folder below the user's, started from the shipped copy.
#include "platform/SettingsPlace.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void write(const QString& path, const QByteArray& bytes, const QDateTime& time) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.flush();
    ASSERT_TRUE(f.setFileTime(time, QFileDevice::FileModificationTime));
}

QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class SettingsPlace : public ::testing::Test {
protected:
    QString program() const { return programDir.path() + '/'; }
    QString user() const { return userDir.path() + '/'; }
    TSettingsPlace place(bool writable) const {
        return TSettingsPlace(program(), user(), [writable](const QString&) { return writable; });
    }
    const QDateTime shipped{QDate(2024, 3, 1), QTime(10, 0)};
    QTemporaryDir programDir;
    QTemporaryDir userDir;
};

TEST_F(SettingsPlace, AWritableProgramFolderKeepsItsOwnFiles) {
    TSettingsPlace p = place(true);
    EXPECT_EQ(p.File("set.ini"), program() + "set.ini");
    EXPECT_EQ(p.File("DataA/datalist.edf", TSettingsPlace::TSeed::WhenNewer),
              program() + "DataA/datalist.edf");
    EXPECT_FALSE(p.TakeFirstUse());
    EXPECT_FALSE(QFileInfo::exists(user() + "programs"));
}

TEST_F(SettingsPlace, AReadOnlyOneGivesTheInstallationsCopyStartedFromTheShippedFile) {
    write(program() + "set.ini", "[opt]\r\nautoload=1\r\n", shipped);
    TSettingsPlace p = place(false);
    const QString own = p.File("set.ini");
    EXPECT_TRUE(own.startsWith(user() + "programs/")) << own.toStdString();
    EXPECT_EQ(own, p.InstallFolder() + "set.ini");
    EXPECT_EQ(read(own), "[opt]\r\nautoload=1\r\n");
    // Told once, at the use that made the folder.
    EXPECT_TRUE(p.TakeFirstUse());
    EXPECT_FALSE(p.TakeFirstUse());
    // What the user changed stays, though the shipped file is newer.
    write(own, "[opt]\r\nautoload=0\r\n", shipped.addDays(1));
    write(program() + "set.ini", "[opt]\r\nautoload=1\r\nmonitors=1\r\n", shipped.addDays(2));
    EXPECT_EQ(read(p.File("set.ini")), "[opt]\r\nautoload=0\r\n");
    EXPECT_FALSE(p.TakeFirstUse());
    // A file the program folder does not have starts empty, in its folder.
    const QString favourites = p.File("DataA/Город.dmy");
    EXPECT_EQ(favourites, p.InstallFolder() + "DataA/Город.dmy");
    EXPECT_FALSE(QFileInfo::exists(favourites));
    EXPECT_TRUE(QFileInfo(favourites).absoluteDir().exists());
}

TEST_F(SettingsPlace, TheModuleListFollowsANewerShippedList) {
    write(program() + "DataA/datalist.edf", "first", shipped);
    TSettingsPlace p = place(false);
    const QString own = p.File("DataA/datalist.edf", TSettingsPlace::TSeed::WhenNewer);
    EXPECT_EQ(read(own), "first");
    write(own, "remembered", shipped.addDays(1));
    EXPECT_EQ(read(p.File("DataA/datalist.edf", TSettingsPlace::TSeed::WhenNewer)), "remembered");
    // An update of the installation brings a newer list.
    write(program() + "DataA/datalist.edf", "updated", shipped.addDays(2));
    EXPECT_EQ(read(p.File("DataA/datalist.edf", TSettingsPlace::TSeed::WhenNewer)), "updated");
}

TEST_F(SettingsPlace, TwoInstallationsOfOneUserKeepApart) {
    QTemporaryDir other;
    const QString a = TSettingsPlace::InstallFolderOf(program(), user());
    const QString b = TSettingsPlace::InstallFolderOf(other.path() + '/', user());
    EXPECT_NE(a, b);
    EXPECT_EQ(a, TSettingsPlace::InstallFolderOf(program(), user()));
    EXPECT_TRUE(a.startsWith(user() + "programs/"));
}

} // namespace
