/*
 * Checks that FlatProgressBar paints the span from its minimum to its value in the palette's
 * highlight colour and the rest in the base colour. It samples grabbed pixels at fixed columns for
 * two ranges.
 */
#include "app/FlatProgressBar.h"

#include <QImage>

#include <gtest/gtest.h>

namespace sorlent {
namespace {

TEST(FlatProgressBar, fillsTheDonePartFromItsMinimumInTheHighlightColourAndLeavesTheRestPlain)
{
    FlatProgressBar bar;
    bar.setTextVisible(false);
    // By the DoneUpTo values, 202 pixels leave 200 columns inside a one-pixel frame, so each
    // percent of the range fills two columns.
    bar.resize(202, 10);
    const QColor done = bar.palette().color(QPalette::Highlight);
    const QColor left = bar.palette().color(QPalette::Base);
    const struct
    {
        int Minimum;
        int Maximum;
        int Value;
        int DoneUpTo; ///< the columns inside the frame before this one are filled
    } cases[] = { { 0, 100, 0, 0 }, { 0, 100, 25, 50 }, { 0, 100, 50, 100 }, { 0, 100, 100, 200 },
        { 50, 150, 50, 0 }, { 50, 150, 75, 50 }, { 50, 150, 100, 100 }, { 50, 150, 150, 200 } };
    // For example, the range 50 to 150 at 75 is a quarter done, so 50 columns are filled, the same
    // as 25 in 0 to 100.
    for (const auto& example : cases) {
        bar.setRange(example.Minimum, example.Maximum);
        bar.setValue(example.Value);
        const QImage shown = bar.grab().toImage();
        for (const int column : { 10, 49, 51, 99, 101, 150, 199 }) {
            // Column 0 is the frame, so filled columns run from 1 through DoneUpTo. With DoneUpTo
            // 50, column 49 is done and 51 is left; row 5 is mid-height.
            const QColor expected = column < 1 + example.DoneUpTo ? done : left;
            EXPECT_EQ(shown.pixelColor(column, 5), expected)
                << example.Minimum << "-" << example.Maximum << " at " << example.Value << ", column "
                << column;
        }
    }
}

} // namespace
} // namespace sorlent
