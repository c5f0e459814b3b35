// The single-instance guard: a second start hands over to the running copy, which comes to the
// front, and ends; a killed copy's lock and pipe are taken over by the next start.
#include "platform/SingleInstance.h"
#include "app/AppSettings.h"
#include "app/FormMain.h"
#include "app/MainTray.h"

#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class Instance : public ::testing::Test {
protected:
    Instance() {
        env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        env.insert("HOME", home.path());
        env.insert("XDG_DATA_HOME", home.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
    }

    // Waits until the holder says that a later start handed over to it.
    static void expectHandedOver(QProcess& holder) {
        QByteArray said = holder.readAllStandardOutput();
        while (!said.contains("handed") && holder.waitForReadyRead(60000)) {
            said += holder.readAllStandardOutput();
        }
        EXPECT_TRUE(said.contains("handed")) << said.toStdString();
    }

    // Starts the holder and waits until it holds the guard.
    void startHolder(QProcess& holder) {
        holder.setProcessEnvironment(env);
        holder.start(QUELTO_HOLDER_EXE, {});
        ASSERT_TRUE(holder.waitForStarted(30000));
        ASSERT_TRUE(holder.waitForReadyRead(60000));
        ASSERT_EQ(holder.readAllStandardOutput().trimmed(), QByteArray("held"));
    }

    QTemporaryDir runtime;
    QTemporaryDir home;
    QProcessEnvironment env;
};

} // namespace

TEST_F(Instance, SecondStartEndsAtOnceAndAKilledHoldersLockIsTakenOver) {
    QProcess holder;
    startHolder(holder);

    // The real program, started while a copy holds the guard, ends by itself with success.
    QProcess second;
    second.setProcessEnvironment(env);
    second.start(QUELTO_EXE, {});
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    expectHandedOver(holder);

    QProcess third;
    third.setProcessEnvironment(env);
    third.start(QUELTO_HOLDER_EXE, {});
    ASSERT_TRUE(third.waitForFinished(60000));
    EXPECT_EQ(third.exitCode(), 3);

    // A crash leaves the lock file behind; the next start takes it over.
    holder.kill();
    ASSERT_TRUE(holder.waitForFinished(30000));
    QProcess next;
    startHolder(next);
    // The dead copy's pipe is replaced too: the next start reaches the new holder.
    QProcess fourth;
    fourth.setProcessEnvironment(env);
    fourth.start(QUELTO_EXE, {});
    ASSERT_TRUE(fourth.waitForFinished(60000));
    EXPECT_EQ(fourth.exitCode(), 0);
    expectHandedOver(next);
    next.kill();
    next.waitForFinished(30000);
}

TEST(SingleInstance, HeldUntilReleasedWithinOneFolder) {
    QTemporaryDir dir;
    {
        TSingleInstance first(AppSettings::kInstanceName, dir.path());
        EXPECT_FALSE(first.AlreadyRunning());
        EXPECT_TRUE(first.isHeld());
        EXPECT_FALSE(first.AlreadyRunning()); // asking again keeps it

        TSingleInstance second(AppSettings::kInstanceName, dir.path());
        EXPECT_TRUE(second.AlreadyRunning());
        EXPECT_FALSE(second.isHeld());
    }
    TSingleInstance later(AppSettings::kInstanceName, dir.path());
    EXPECT_FALSE(later.AlreadyRunning());
}

TEST(SingleInstance, AFolderWithoutLocksDoesNotKeepTheProgramFromStarting) {
    TSingleInstance guard(AppSettings::kInstanceName, "/nonexistent/folder/for/locks");
    EXPECT_FALSE(guard.AlreadyRunning());
}

namespace {

// The running copy's main window, with the guard that listens for later starts.
class HandOver : public ::testing::Test {
protected:
    HandOver() {
        EXPECT_FALSE(first.AlreadyRunning());
        EXPECT_TRUE(first.isListening());
        first.OnHandOver = [this] { main.tray().BringToFront(); };
    }
    // What a second start does, in this process.
    void secondStart() {
        TSingleInstance second(AppSettings::kInstanceName, dir.path());
        EXPECT_TRUE(second.AlreadyRunning());
        EXPECT_FALSE(second.isHeld());
    }

    QTemporaryDir dir;
    TSingleInstance first{AppSettings::kInstanceName, dir.path()};
    TFormMain main;
};

} // namespace

TEST_F(HandOver, TheMinimisedWindowComesToTheFront) {
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    // Another window has the focus, and the main window is minimised.
    QWidget other;
    other.show();
    other.activateWindow();
    QTRY_VERIFY(other.isActiveWindow());
    main.showMinimized();
    QTRY_VERIFY(main.isMinimized());

    secondStart();
    QTRY_VERIFY(!main.isMinimized());
    QTRY_VERIFY(main.isActiveWindow());
    EXPECT_TRUE(main.isVisible());
}

TEST_F(HandOver, AModalWindowOverItComesUpAndAWindowNotShownStaysHidden) {
    // The module menu before the first load: the main window is not shown yet.
    QDialog menu;
    menu.setModal(true);
    menu.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    menu.showMinimized();
    QTRY_VERIFY(menu.isMinimized());

    secondStart();
    QTRY_VERIFY(!menu.isMinimized());
    QTRY_VERIFY(menu.isActiveWindow());
    EXPECT_FALSE(main.isVisible());
}

TEST(SingleInstance, AnythingElseOnThePipeIsIgnored) {
    QTemporaryDir dir;
    int handed = 0;
    {
        TSingleInstance guard(AppSettings::kInstanceName, dir.path());
        ASSERT_FALSE(guard.AlreadyRunning());
        ASSERT_TRUE(guard.isListening());
        guard.OnHandOver = [&handed] { ++handed; };
        QFile pipe(guard.pipePath());
        ASSERT_TRUE(pipe.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        // Lines that are no request, one split across two writes, then a request: only that one
        // counts, and it is read after the others.
        pipe.write("rm -rf /\nsh");
        pipe.write("ow me\n");
        pipe.write(QByteArray(500, 'x'));
        pipe.write("\nshow\n");
        QTRY_COMPARE(handed, 1);
        EXPECT_EQ(QFileInfo(guard.pipePath()).permissions() &
                      (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
                  QFile::Permissions());
    }
    // The copy that ends takes its pipe with it, and a start after it runs.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(AppSettings::kInstanceName + ".pipe")));
    TSingleInstance later(AppSettings::kInstanceName, dir.path());
    EXPECT_FALSE(later.AlreadyRunning());
}

TEST(SingleInstance, AFileInThePlaceOfThePipeIsNeitherWrittenNorRemoved) {
    QTemporaryDir dir;
    QString path;
    {
        TSingleInstance first(AppSettings::kInstanceName, dir.path());
        ASSERT_FALSE(first.AlreadyRunning());
        path = first.pipePath();
        // Something put a plain file where the pipe was.
        ASSERT_TRUE(QFile::remove(path));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        TSingleInstance second(AppSettings::kInstanceName, dir.path());
        EXPECT_TRUE(second.AlreadyRunning());
        EXPECT_EQ(QFileInfo(path).size(), 0);
    }
    EXPECT_TRUE(QFileInfo(path).isFile());
}
