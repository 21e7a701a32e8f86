/*
 * Tests ProgressStrip, a progress bar fixed to 0 to 100 with no text, following the same Waiting
 * rules of capped percents and wrapping indeterminate steps. DoneWaiting emits valueChanged for
 * 100 and then 0.
 */
#include "app/ProgressStrip.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <vector>

namespace sorlent {
namespace {

TEST(ProgressStrip, neverShowsMoreThanHundredAndStepsRoundForAnUnknownEnd)
{
    ProgressStrip strip;
    EXPECT_EQ(strip.minimum(), 0);
    EXPECT_EQ(strip.maximum(), 100);
    EXPECT_FALSE(strip.isTextVisible());
    const struct
    {
        std::int32_t Percent;
        int Shown;
    } reports[] = { { 40, 40 }, { 150, 100 }, { -1, 1 }, { -1, 2 }, { 100, 100 }, { -1, 1 }, { 0, 0 } };
    for (const auto& report : reports) {
        strip.Waiting(report.Percent);
        EXPECT_EQ(strip.value(), report.Shown) << report.Percent;
    }
}

TEST(ProgressStrip, doneShowsTheBarFullThenEmptyAndTheNextStepStartsAtOne)
{
    ProgressStrip strip;
    strip.Waiting(30);
    QSignalSpy shown(&strip, &QProgressBar::valueChanged);
    // Exactly two changes are expected: the bar is shown full, then empty.
    strip.DoneWaiting();
    ASSERT_EQ(shown.count(), 2);
    EXPECT_EQ(shown.at(0).at(0).toInt(), 100);
    EXPECT_EQ(shown.at(1).at(0).toInt(), 0);
    strip.Waiting(-1);
    EXPECT_EQ(strip.value(), 1);
}

} // namespace
} // namespace sorlent
