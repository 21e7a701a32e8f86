#include "app/FlatProgressBar.h"

#include <QImage>

#include <gtest/gtest.h>

namespace sorlent {
namespace {

TEST(FlatProgressBar, fillsTheDonePartInTheHighlightColourAndLeavesTheRestPlain)
{
    FlatProgressBar bar;
    bar.setRange(0, 100);
    bar.setTextVisible(false);
    bar.resize(202, 10);
    const QColor done = bar.palette().color(QPalette::Highlight);
    const QColor left = bar.palette().color(QPalette::Base);
    const struct
    {
        int Value;
        int DoneUpTo; ///< the columns inside the frame before this one are filled
    } cases[] = { { 0, 0 }, { 25, 50 }, { 50, 100 }, { 100, 200 } };
    for (const auto& example : cases) {
        bar.setValue(example.Value);
        const QImage shown = bar.grab().toImage();
        for (const int column : { 10, 49, 51, 99, 101, 150, 199 }) {
            const QColor expected = column < 1 + example.DoneUpTo ? done : left;
            EXPECT_EQ(shown.pixelColor(column, 5), expected)
                << "value " << example.Value << ", column " << column;
        }
    }
}

} // namespace
} // namespace sorlent
