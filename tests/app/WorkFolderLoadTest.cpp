// The private working folder: a load without one removes nothing of anybody's and opens no
// module, and the module opens once the folder can be made.
#include "app/AppStartup.h"
#include "platform/ProgramFolders.h"

#include "DemoWindow.h"

#include <QFileInfo>

namespace {

class WorkFolderLoad : public DemoWindow {
protected:
    WorkFolderLoad()
        : previousCurrent(QDir::currentPath()) {
        QDir().mkpath(current.filePath("temp"));
        QFile f(current.filePath("temp/important.txt"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the user's own");
        f.close();
        QDir::setCurrent(current.path());
    }
    ~WorkFolderLoad() override { QDir::setCurrent(previousCurrent); }

    QTemporaryDir current;
    QTemporaryDir tempRoot;
    const QString previousCurrent;
};

TEST_F(WorkFolderLoad, AMissingTemporaryFolderTouchesNothingTellsTheUserAndOpensOnceItIsBack) {
    // The system's temporary folder is gone: the run starts without its working folder.
    const QString missing = tempRoot.filePath("tmp");
    TWorkFolder folder(missing);
    ASSERT_FALSE(folder.isValid());
    main.Session.TempDir = folder.path();
    ConnectWorkFolder(load, main, folder);

    EXPECT_FALSE(runLoad(kCity, TModuleKind::City));
    EXPECT_TRUE(QFileInfo::exists(current.filePath("temp/important.txt")));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.front().contains(QStringLiteral("Рабочая папка программы")))
        << messages.front().toStdString();
    EXPECT_TRUE(messages.front().contains(QDir::toNativeSeparators(missing)))
        << messages.front().toStdString();
    EXPECT_FALSE(main.Session.OpenModule.IsOpen());
    EXPECT_FALSE(data.ADOConnection1.isOpen());

    // The folder is there again: the next open makes the working folder and loads the city.
    ASSERT_TRUE(QDir().mkpath(missing));
    messages.clear();
    EXPECT_TRUE(runLoad(kCity, TModuleKind::City));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_TRUE(main.Session.TempDir.startsWith(missing + '/')) << main.Session.TempDir.toStdString();
    EXPECT_TRUE(QFileInfo(main.Session.TempDir + "temp").isDir());
    EXPECT_EQ(main.Session.OpenModule.Name, kCity);
    EXPECT_TRUE(QFileInfo::exists(current.filePath("temp/important.txt")));
}

TEST_F(WorkFolderLoad, AWorkingFolderRemovedSinceIsMadeAgainAndTheCurrentFolderStaysAsItWas) {
    TWorkFolder folder(tempRoot.path());
    ASSERT_TRUE(folder.isValid());
    const QString first = folder.path();
    ConnectWorkFolder(load, main, folder);
    // A cleaner of the temporary folder took it away.
    ASSERT_TRUE(ProgramFolders::removeTree(first));

    EXPECT_TRUE(runLoad(kCity, TModuleKind::City));
    EXPECT_NE(main.Session.TempDir, first);
    EXPECT_TRUE(QFileInfo(main.Session.TempDir + "temp").isDir());
    EXPECT_FALSE(QFileInfo::exists(first));
    EXPECT_TRUE(QFileInfo::exists(current.filePath("temp/important.txt")));
}

} // namespace
