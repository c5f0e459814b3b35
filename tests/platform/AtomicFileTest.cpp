// Whole-or-nothing writes: on a full disk the old file keeps every byte, the failure has a
// reason, and no unfinished file is left beside it.
#include "FullDisk.h"

#include "platform/AtomicFile.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// 159 bytes of 'o'; the full-disk cases reuse the length 159 to write as many bytes as the old
// file holds.
const QByteArray kOld(159, 'o');

// An unreadable or missing file reads as empty, so a comparison with kOld fails rather than
// crashing.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writePlain(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        writePlain(target(), kOld);
    }
    QString target() const { return dir.filePath("datalist.edf"); }
    // Hidden files are listed too, so a leftover dot-named temporary file would make the list
    // longer than one name.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir dir;
};

TEST_F(AtomicFileTest, ReplacesTheFileWholeAndLeavesNothingBeside) {
    const QByteArray fresh(5000, 'n');
    QString error;
    EXPECT_TRUE(writeFileAtomically(target(), fresh, &error));
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(readAll(target()), fresh);
    EXPECT_EQ(files(), QStringList{"datalist.edf"});
    // An empty write is still a real replacement: the file ends up with zero bytes.
    EXPECT_TRUE(writeFileAtomically(target(), QByteArray()));
    EXPECT_EQ(QFileInfo(target()).size(), 0);
}

// Writing what the file already holds leaves the file itself alone: the same inode and time.
TEST_F(AtomicFileTest, AFileThatHoldsTheBytesAlreadyIsNotWrittenAgain) {
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(target()).constData(), &before), 0);
    EXPECT_TRUE(writeFileAtomically(target(), kOld));
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(target()).constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(readAll(target()), kOld);
    // Other bytes of the same length are written.
    QByteArray other = kOld;
    // Changes the first byte to 'x', or to 'y' if it is already 'x', so the bytes differ while the
    // length stays 159.
    other[0] = other[0] == 'x' ? 'y' : 'x';
    EXPECT_TRUE(writeFileAtomically(target(), other));
    EXPECT_EQ(readAll(target()), other);
    EXPECT_EQ(files(), QStringList{"datalist.edf"});
}

// How much room the disk has left, and how much is written.
struct FullDiskCase {
    // Free space allowed by TFullDisk while it is in scope.
    rlim_t room;
    // Bytes the test tries to write; each case asks for more than the room allows.
    qsizetype written;
};

class AtomicFileFullDisk : public AtomicFileTest, public ::testing::WithParamInterface<FullDiskCase> {};

TEST_P(AtomicFileFullDisk, KeepsTheOldBytesAndSaysWhy) {
    const QByteArray fresh(GetParam().written, 'n');
    QString error;
    bool written = true;
    {
        // The limit lasts only for this block, so the checks after it read and list files without
        // it.
        const TFullDisk disk(GetParam().room);
        ASSERT_TRUE(disk.active());
        written = writeFileAtomically(target(), fresh, &error);
    }
    EXPECT_FALSE(written);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readAll(target()), kOld);
    EXPECT_EQ(files(), QStringList{"datalist.edf"});
}

// The cases cover no room with one byte, writes the same length as the old file with no room and
// with 8 bytes, and writes past 64 KiB with 100 and 4096 bytes of room.
INSTANTIATE_TEST_SUITE_P(Room, AtomicFileFullDisk,
                         ::testing::Values(FullDiskCase{0, 1}, FullDiskCase{0, 159}, FullDiskCase{8, 159},
                                           FullDiskCase{100, 64 * 1024 + 3}, FullDiskCase{4096, 70000}));

// Two 100-byte writes under 10 bytes of room, with their results ignored; commit must still report
// the failure on its own.
TEST_F(AtomicFileTest, AWriterOfTheDeviceThatFailsLeavesTheOldFile) {
    TAtomicFile file(target());
    ASSERT_TRUE(file.open());
    bool committed = true;
    {
        const TFullDisk disk(10);
        // A stream writer that ignores what write() returns, as a careless one would.
        file.device().write(QByteArray(100, 'n'));
        file.device().write(QByteArray(100, 'n'));
        committed = file.commit();
    }
    EXPECT_FALSE(committed);
    EXPECT_FALSE(file.errorString().isEmpty());
    EXPECT_EQ(readAll(target()), kOld);
    EXPECT_EQ(files(), QStringList{"datalist.edf"});
}

// Destroying the file without commit drops the new bytes and leaves no temporary file.
TEST_F(AtomicFileTest, WithoutACommitNothingChanges) {
    {
        TAtomicFile file(target());
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(file.write("new"));
    }
    EXPECT_EQ(readAll(target()), kOld);
    EXPECT_EQ(files(), QStringList{"datalist.edf"});
}

TEST_F(AtomicFileTest, AMissingFolderIsAFailureWithAReason) {
    QString error;
    EXPECT_FALSE(writeFileAtomically(dir.filePath("gone/set.ini"), "x", &error));
    EXPECT_FALSE(error.isEmpty());
}

// A failed updateFile leaves the file's old bytes alone and keeps the change pending, so a later
// call with room writes "autoload=1".
TEST_F(AtomicFileTest, AnIniFileOnAFullDiskKeepsItsKeys) {
    const QString path = dir.filePath("set.ini");
    writePlain(path, "[language]\r\nlanguage=rus\r\n");
    IniFile ini(path);
    ini.writeBool(u"opt", u"autoload", true);
    bool written = true;
    {
        const TFullDisk disk(0);
        written = ini.updateFile();
    }
    EXPECT_FALSE(written);
    EXPECT_FALSE(ini.errorString().isEmpty());
    EXPECT_EQ(readAll(path), "[language]\r\nlanguage=rus\r\n");
    // The change is still pending and goes out once there is room.
    EXPECT_TRUE(ini.updateFile());
    EXPECT_TRUE(readAll(path).contains("autoload=1"));
}

} // namespace
