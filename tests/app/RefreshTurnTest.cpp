/*
 * Checks that RefreshTurn, driven by a YieldPacer with RefreshTurn::Interval and a fake clock, is
 * due on its first asking and after that only once the interval has passed since the last due
 * turn.
 */
#include "app/RefreshTurn.h"

#include <gtest/gtest.h>

namespace sorlent {
namespace {

TEST(RefreshTurn, theFirstAskingIsDueThenOnlyOncePerInterval)
{
    YieldPacer::TimePoint now {};
    // The clock captures now by reference, so advancing now moves time for the pacer.
    RefreshTurn turn(YieldPacer(RefreshTurn::Interval, [&now] { return now; }));
    const struct
    {
        int AdvanceMs;
        bool Due;
    } steps[] = { { 0, true }, { 0, false }, { 39, false }, { 1, true }, { 20, false }, { 25, true },
        { 100, true } };
    for (const auto& step : steps) {
        // Cumulative times are 0, 0, 39, 40, 60, 85 and 185 ms. Turns are due at 0, at 40 but not
        // 39, at 85 but not 60, and at 185.
        now += std::chrono::milliseconds(step.AdvanceMs);
        EXPECT_EQ(turn.Due(), step.Due) << step.AdvanceMs;
    }
}

} // namespace
} // namespace sorlent
