// What killed runs leave: unfinished saves of the program's own files and working folders of
// runs that are gone are removed; everything else stays.
#include "platform/Leftovers.h"
#include "platform/ProgramFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// The extensions that mark the program's own written files. The cases below expect a leftover name
// to be a non-empty stem, one of these extensions, a dot, and then exactly six letters or digits.
const QStringList kWritten = {".ini", ".qel", ".edf", ".dmy"};

// Creates or truncates the file and writes one byte into it. An ASSERT that fails here returns
// only from this helper, so the calling test goes on to its next line.
void touch(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

// The id of a process that has just ended.
qint64 deadPid() {
    // The child leaves with _exit, so it runs none of the parent's exit handlers and flushes none
    // of its stdio buffers. The parent reaps it with waitpid, so the returned id names no live
    // process and no zombie.
    const pid_t child = fork();
    if (child == 0) {
        _exit(0);
    }
    waitpid(child, nullptr, 0);
    return child;
}

// One file name, and whether isSaveLeftoverName should accept it with the kWritten list.
struct NameCase {
    const char* name;
    bool leftover;
};

class SaveLeftoverName : public ::testing::TestWithParam<NameCase> {};

TEST_P(SaveLeftoverName, IsTheProgramsOwnFileWithSixCharacters) {
    EXPECT_EQ(Leftovers::isSaveLeftoverName(GetParam().name, kWritten), GetParam().leftover)
        << GetParam().name;
}

// The tails "abcde" and "abcdefg" are rejected, one character short and one too many, so six is an
// exact count. The hyphen case shows that only letters and digits count. ".ini.AbCdEf" shows that
// a stem must come before the extension.
INSTANTIATE_TEST_SUITE_P(
    Names, SaveLeftoverName,
    ::testing::Values(NameCase{"set.ini.tYYchh", true}, NameCase{"Opt.ini.ab12CD", true},
                      NameCase{"mapobr.qel.QWErty", true}, NameCase{"datalist.edf.zzzzzz", true},
                      NameCase{"Город.dmy.AbCdEf", true}, NameCase{"set.ini", false},
                      NameCase{"set.ini.abcde", false}, NameCase{"set.ini.abcdefg", false},
                      NameCase{"set.ini.abc-ef", false}, NameCase{"notes.txt.AbCdEf", false},
                      NameCase{".ini.AbCdEf", false}, NameCase{"set.ini~", false}));

// Only set.ini.tYYchh and Opt.ini.ab12CD are removed, which gives 2. The folder and the symbolic
// link have leftover-shaped names but are not plain files. "set.ini.abc" has a three-character
// tail, and .txt is not in kWritten.
TEST(SaveLeftovers, OnlyOwnUnfinishedSavesGo) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir d(dir.path());
    for (const char* name :
         {"set.ini", "set.ini.tYYchh", "Opt.ini.ab12CD", "set.ini.abc", "notes.txt.AbCdEf"}) {
        touch(d.filePath(name));
    }
    ASSERT_TRUE(d.mkdir("Opt.ini.FOLDER"));
    ASSERT_TRUE(QFile::link(d.filePath("set.ini"), d.filePath("link.ini.ABCDEF")));
    EXPECT_EQ(Leftovers::removeSaveLeftovers(dir.path(), kWritten), 2);
    EXPECT_EQ(
        d.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name),
        (QStringList{"Opt.ini.FOLDER", "link.ini.ABCDEF", "notes.txt.AbCdEf", "set.ini", "set.ini.abc"}));
    // An empty folder path removes nothing and reports 0.
    EXPECT_EQ(Leftovers::removeSaveLeftovers(QString(), kWritten), 0);
}

TEST(WorkFolders, TheNameRecordsTheRunsProcess) {
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    TWorkFolder work(base.path());
    ASSERT_TRUE(work.isValid());
    // work.path() ends with '/', so chopped(1) drops that slash before fileName takes the last
    // path component. That component must carry this test process's id.
    EXPECT_EQ(Leftovers::workFolderPid(QFileInfo(work.path().chopped(1)).fileName()), qint64(getpid()));
    EXPECT_EQ(Leftovers::workFolderPid("quelto-AbCdEf"), 0);
    EXPECT_EQ(Leftovers::workFolderPid("quelto-0-AbCdEf"), 0);
    EXPECT_EQ(Leftovers::workFolderPid("other-12-AbCdEf"), 0);
}

// A dead run's folder is built with nested content, so the test also shows that its whole tree
// goes, not only an empty folder.
TEST(WorkFolders, OnlyFoldersOfRunsThatAreGoneAreRemoved) {
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    const QDir d(base.path());
    const QString dead = QStringLiteral("quelto-%1-AbCdEf").arg(deadPid());
    ASSERT_TRUE(d.mkpath(dead + "/temp/pages"));
    touch(d.filePath(dead + "/temp/pages/1.html"));
    // The folder of this run, whose process is alive, so it has to survive.
    TWorkFolder live(base.path());
    ASSERT_TRUE(live.isValid());
    // Process 1 always exists; an old name records no process; other names are not ours.
    for (const char* name : {"quelto-1-AbCdEf", "quelto-AbCdEf", "quelto-x", "other-5-AbCdEf"}) {
        ASSERT_TRUE(d.mkdir(name));
    }
    // A plain file with a dead run's folder-shaped name must stay; only folders are taken.
    const QString deadFile = QStringLiteral("quelto-%1-QwErTy").arg(deadPid());
    touch(d.filePath(deadFile));

    // Exactly one removal: the folder of the dead process. The live one, the one of process 1, the
    // names without an id, the foreign prefix and the plain file all remain.
    EXPECT_EQ(Leftovers::removeDeadWorkFolders(base.path()), 1);
    EXPECT_FALSE(d.exists(dead));
    EXPECT_TRUE(QFileInfo::exists(live.path()));
    for (const QString& name : {QStringLiteral("quelto-1-AbCdEf"), QStringLiteral("quelto-AbCdEf"),
                                QStringLiteral("quelto-x"), QStringLiteral("other-5-AbCdEf"), deadFile}) {
        EXPECT_TRUE(d.exists(name)) << name.toStdString();
    }
}

} // namespace
