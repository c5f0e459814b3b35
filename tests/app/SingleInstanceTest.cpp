// The single-instance guard: a second start ends at once while a copy runs; a killed copy's
// lock is taken over by the next start.
#include "platform/SingleInstance.h"
#include "app/AppSettings.h"

#include <QProcess>
#include <QTemporaryDir>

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
