// Whether a file can be written where it lies: found by trying, for whoever runs the test (the
// administrator writes into read-only files and folders alike), and without changing anything.
#include "platform/WriteAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

struct TAccessCase {
    const char* Name;
    QFile::Permissions FilePermissions;   // none: no file at all
    QFile::Permissions FolderPermissions; // of the folder holding it
    bool FolderInPlace;                   // a folder where the file should be
    bool WritableByUser;                  // the answer for a user other than the administrator
};

constexpr auto kRead = QFile::ReadOwner | QFile::ExeOwner;
constexpr auto kReadWrite = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

class WriteAccessCase : public ::testing::TestWithParam<TAccessCase> {};

TEST_P(WriteAccessCase, AnswersByTryingAndChangesNothing) {
    const TAccessCase c = GetParam();
    QTemporaryDir base;
    const QString folder = base.path() + "/DataA";
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + "/Город.dat";
    if (c.FolderInPlace) {
        ASSERT_TRUE(QDir().mkpath(file));
    } else if (c.FilePermissions) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("catalogue");
        f.close();
        ASSERT_TRUE(QFile::setPermissions(file, c.FilePermissions));
    }
    const QDateTime before = QFileInfo(file).lastModified();
    ASSERT_TRUE(QFile::setPermissions(folder, c.FolderPermissions));

    const bool administrator = ::geteuid() == 0;
    const bool expected = c.WritableByUser || (administrator && c.FilePermissions && !c.FolderInPlace);
    EXPECT_EQ(WriteAccess::canWriteFile(file), expected) << c.Name;

    ASSERT_TRUE(QFile::setPermissions(folder, kReadWrite));
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(),
              c.FilePermissions || c.FolderInPlace ? 1 : 0)
        << "no probe file stays behind";
    if (c.FilePermissions && !c.FolderInPlace) {
        QFile::setPermissions(file, kReadWrite);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("catalogue"));
        EXPECT_EQ(QFileInfo(file).lastModified(), before);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, WriteAccessCase,
    ::testing::Values(TAccessCase{"writable file and folder", QFile::ReadOwner | QFile::WriteOwner,
                                  kReadWrite, false, true},
                      TAccessCase{"read-only file", QFile::ReadOwner, kReadWrite, false, false},
                      TAccessCase{"read-only folder", QFile::ReadOwner | QFile::WriteOwner, kRead, false,
                                  false},
                      TAccessCase{"no file", {}, kReadWrite, false, false},
                      TAccessCase{"a folder in its place", {}, kReadWrite, true, false}));

} // namespace
