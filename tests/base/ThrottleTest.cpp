/*
 * Tests a throttle that lets an action through at most once per 25 ms interval. Time comes from a
 * fake clock: each test moves the global g_nowMs by hand and then checks when the next action is
 * due and how much of the interval remains.
 */
#include "Throttle.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace {

std::int64_t g_nowMs = 0;

std::int64_t FakeClock()
{
    return g_nowMs;
}

class ThrottleTest : public testing::Test {
protected:
    // The clock is global and outlives each test, so every test resets it to the same start time
    // instead of inheriting the time the previous test left.
    void SetUp() override { g_nowMs = 1'000'000; }
    Throttle m_throttle { 25, FakeClock };
};

TEST_F(ThrottleTest, FirstActionIsDueAtOnce)
{
    EXPECT_TRUE(m_throttle.Due());
    EXPECT_EQ(m_throttle.RemainingMs(), 0);
    EXPECT_TRUE(m_throttle.Pass());
}

TEST_F(ThrottleTest, ActionsWithinTheIntervalWaitForItsEnd)
{
    ASSERT_TRUE(m_throttle.Pass());
    g_nowMs += 10;
    EXPECT_FALSE(m_throttle.Pass());
    // 10 ms into a 25 ms interval, 25 - 10 = 15 ms remain.
    EXPECT_EQ(m_throttle.RemainingMs(), 15);
    g_nowMs += 14;
    EXPECT_FALSE(m_throttle.Due());
    g_nowMs += 1;
    EXPECT_TRUE(m_throttle.Pass());
    // A granted Pass starts a new interval, so the full 25 ms remain again.
    EXPECT_EQ(m_throttle.RemainingMs(), 25);
}

// A refused Pass does not restart the interval: a steady stream of calls still gets one through
// per interval.
TEST_F(ThrottleTest, RefusedCallsDoNotPostponeTheNextAction)
{
    ASSERT_TRUE(m_throttle.Pass());
    int passed = 0;
    // After the first pass, the calls at 25, 50, 75 and 100 ms each end an interval, so four of
    // the hundred calls get through.
    for (int ms = 1; ms <= 100; ++ms) {
        g_nowMs += 1;
        passed += m_throttle.Pass() ? 1 : 0;
    }
    EXPECT_EQ(passed, 4);
}

TEST_F(ThrottleTest, MarkStartsTheIntervalWithoutAsking)
{
    m_throttle.Mark();
    EXPECT_FALSE(m_throttle.Due());
    g_nowMs += 25;
    EXPECT_TRUE(m_throttle.Due());
}

TEST_F(ThrottleTest, ResetMakesTheNextActionDueAtOnce)
{
    m_throttle.Mark();
    m_throttle.Reset();
    EXPECT_TRUE(m_throttle.Due());
    EXPECT_EQ(m_throttle.RemainingMs(), 0);
}

} // namespace
} // namespace quillmere
