/*
 * Tests ProgressStepper. A non-negative Waiting percent sets the value, capped at 100. Any
 * negative percent is an indeterminate step that adds one and wraps to 1 after 100. DoneWaiting
 * empties the bar.
 */
#include "app/ProgressStepper.h"

#include <gtest/gtest.h>

#include <vector>

namespace sorlent {
namespace {

struct StepCase
{
    const char* Name;
    std::vector<std::int32_t> Reports; ///< the Waiting percents, in order
    std::int32_t Expected; ///< the bar afterwards
};

void PrintTo(const StepCase& row, std::ostream* out)
{
    *out << row.Name;
}

class ProgressStepping : public testing::TestWithParam<StepCase>
{ };

TEST_P(ProgressStepping, followsTheReportsOfALongOperation)
{
    ProgressStepper bar;
    // Only the value after the last report is checked.
    for (const auto percent : GetParam().Reports)
        bar.Waiting(percent);
    EXPECT_EQ(bar.Value(), GetParam().Expected);
}

// For example, 100 then -1 gives 1 rather than 101, and 150 is shown as 100, so a step after it
// also wraps to 1.
INSTANTIATE_TEST_SUITE_P(Table, ProgressStepping,
    testing::Values(StepCase { "percentIsShown", { 42 }, 42 }, StepCase { "zeroIsShown", { 70, 0 }, 0 },
        StepCase { "fullIsShown", { 100 }, 100 }, StepCase { "aboveFullShowsFull", { 150 }, 100 },
        StepCase { "indeterminateStepAdvancesByOne", { 57, -1 }, 58 },
        StepCase { "anyNegativeIsOneStep", { 10, -25 }, 11 },
        StepCase { "firstStepFromEmptyShowsOne", { -1 }, 1 }, StepCase { "stepReachesFull", { 99, -1 }, 100 },
        StepCase { "stepOnAFullBarStartsAgainAtOne", { 100, -1 }, 1 },
        StepCase { "stepAfterAboveFullStartsAgainAtOne", { 150, -1 }, 1 },
        StepCase { "percentReplacesTheSteppedValue", { -1, -1, -1, 30 }, 30 }),
    [](const testing::TestParamInfo<StepCase>& info) { return std::string(info.param.Name); });

TEST(ProgressStepper, indeterminateStepsCycleThroughOneToHundred)
{
    ProgressStepper bar;
    std::vector<std::int32_t> seen;
    // 201 steps give 1 to 100, then 1 to 100 again, and 1 at index 200.
    for (int step = 0; step < 201; ++step)
        seen.push_back(bar.Waiting(-1));
    EXPECT_EQ(seen[0], 1);
    EXPECT_EQ(seen[99], 100);
    EXPECT_EQ(seen[100], 1) << "the bar starts again after standing at 100";
    EXPECT_EQ(seen[200], 1);
}

TEST(ProgressStepper, doneLeavesTheBarEmptySoTheNextStepShowsOne)
{
    ProgressStepper bar;
    bar.Waiting(64);
    bar.DoneWaiting();
    EXPECT_EQ(bar.Value(), 0);
    // Emptied by DoneWaiting, the bar's next step counts up from 0 to 1.
    EXPECT_EQ(bar.Waiting(-1), 1);
}

} // namespace
} // namespace sorlent
