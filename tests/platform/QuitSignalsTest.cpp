// The ending signals: the handler only writes a byte, the event loop calls back with the signal,
// a second catcher catches nothing, and the handlers before come back afterwards.
#include "platform/QuitSignals.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

namespace {

class QuitSignalCase : public ::testing::TestWithParam<int> {};

TEST_P(QuitSignalCase, ArrivesOnTheEventLoop) {
    QList<int> received;
    TQuitSignals catcher([&received](int signal) { received.append(signal); });
    ASSERT_TRUE(catcher.isInstalled());
    ASSERT_EQ(std::raise(GetParam()), 0);
    // The handler itself calls nothing back: only the event loop does.
    EXPECT_TRUE(received.isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&received] { return !received.isEmpty(); }));
    EXPECT_EQ(received, QList<int>{GetParam()});
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitSignalCase, ::testing::Values(SIGTERM, SIGINT, SIGHUP));

extern "C" void countingHandler(int) {}

TEST(QuitSignals, OneCatcherAtATimeAndTheHandlersBeforeComeBack) {
    struct sigaction own {};
    own.sa_handler = countingHandler;
    sigemptyset(&own.sa_mask);
    struct sigaction before {};
    ASSERT_EQ(::sigaction(SIGHUP, &own, &before), 0);
    {
        int first = 0;
        int second = 0;
        TQuitSignals a([&first](int) { ++first; });
        TQuitSignals b([&second](int) { ++second; });
        EXPECT_TRUE(a.isInstalled());
        EXPECT_FALSE(b.isInstalled());
        ASSERT_EQ(std::raise(SIGHUP), 0);
        ASSERT_EQ(std::raise(SIGHUP), 0);
        EXPECT_TRUE(QTest::qWaitFor([&first] { return first == 2; }));
        EXPECT_EQ(second, 0);
    }
    struct sigaction now {};
    ASSERT_EQ(::sigaction(SIGHUP, nullptr, &now), 0);
    EXPECT_EQ(now.sa_handler, &countingHandler);
    ::sigaction(SIGHUP, &before, nullptr);
}

} // namespace
