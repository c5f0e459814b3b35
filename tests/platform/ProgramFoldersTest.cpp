// Working folders: private and unique per run, and removed without following links.
#include "platform/ProgramFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Writes the given bytes into a new or truncated file. A failing ASSERT returns only from this
// helper.
void writeFile(const QString& path, const QByteArray& data) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

} // namespace

// Two folders under one base must differ, end with '/' and carry mode 0700, which is read, write
// and search for the owner only. Leaving the inner scope runs both destructors. Afterwards a's
// nested temp/sub/1.chm is gone too, and base is empty.
TEST(WorkFolder, IsPrivateUniqueAndRemoved) {
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    QString kept;
    {
        TWorkFolder a(base.path());
        TWorkFolder b(base.path());
        ASSERT_TRUE(a.isValid());
        ASSERT_TRUE(b.isValid());
        EXPECT_NE(a.path(), b.path());
        EXPECT_TRUE(a.path().endsWith('/'));
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(a.path()).constData(), &st), 0);
        // Masking st_mode with 0777 keeps only the permission bits and drops the bits for the file
        // type.
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        ASSERT_TRUE(ProgramFolders::makeFolder(a.path() + "temp/sub"));
        writeFile(a.path() + "temp/sub/1.chm", "page");
        kept = a.path();
    }
    EXPECT_FALSE(QFileInfo::exists(kept));
    EXPECT_TRUE(QDir(base.path()).isEmpty());
}

// The work folder holds symbolic links to a folder and a file outside it. removeTree must delete
// the links themselves and leave their targets, including the file inside the linked folder,
// untouched.
TEST(WorkFolder, CleanupNeverFollowsLinks) {
    QTemporaryDir outside;
    QTemporaryDir base;
    ASSERT_TRUE(outside.isValid() && base.isValid());
    writeFile(outside.path() + "/precious.txt", "keep me");
    ASSERT_TRUE(QDir().mkpath(outside.path() + "/dir"));
    writeFile(outside.path() + "/dir/inner.txt", "keep me too");
    {
        TWorkFolder work(base.path());
        ASSERT_TRUE(work.isValid());
        ASSERT_TRUE(QDir().mkpath(work.path() + "temp"));
        ASSERT_TRUE(QFile::link(outside.path() + "/dir", work.path() + "temp/linkdir"));
        ASSERT_TRUE(QFile::link(outside.path() + "/precious.txt", work.path() + "temp/linkfile"));
        writeFile(work.path() + "temp/own.txt", "x");
        EXPECT_TRUE(ProgramFolders::removeTree(work.path() + "temp"));
        EXPECT_FALSE(QFileInfo::exists(work.path() + "temp"));
    }
    EXPECT_TRUE(QFileInfo::exists(outside.path() + "/precious.txt"));
    EXPECT_TRUE(QFileInfo::exists(outside.path() + "/dir/inner.txt"));
}

TEST(ProgramFolders, UserFolderIsNamedQuelto) {
    const QString dir = ProgramFolders::userDataDir();
    // The folder path ends with a slash, like the work folder paths.
    EXPECT_TRUE(dir.endsWith("/Quelto/")) << dir.toStdString();
}
