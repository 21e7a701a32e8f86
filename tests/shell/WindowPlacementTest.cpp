/*
 * Table test of MainWindowPlacement: for each available screen area, with a designed client area
 * and a top frame margin, the returned outer frame must match the expected rectangle exactly.
 */
#include "shell/WindowPlacement.h"

#include <gtest/gtest.h>

namespace sorlent {
namespace {

struct PlacementCase
{
    const char* Name;
    QRect Available;
    QRect Expected; ///< the outer frame
};

void PrintTo(const PlacementCase& row, std::ostream* out)
{
    *out << row.Name;
}

class MainWindowPlacementTable : public testing::TestWithParam<PlacementCase>
{ };

TEST_P(MainWindowPlacementTable, placesAWindowOfAtLeastTheDesignedSizeOnTheScreen)
{
    // The designed client area of 715 x 527 pixels and a title bar of 24.
    EXPECT_EQ(MainWindowPlacement(GetParam().Available, QSize(715, 527), QMargins(0, 24, 0, 0)),
        GetParam().Expected);
}

// Each expected frame is centred in the available area, for example (1920-1632)/2 = 144 and
// (1050-892)/2 = 79. The height 551 is the designed 527 plus the 24-pixel title bar. On a
// 601-pixel screen the top is (601-551)/2 = 25, while at 600 pixels it is 2.
INSTANTIATE_TEST_SUITE_P(Table, MainWindowPlacementTable,
    testing::Values(
        PlacementCase { "takesMostOfALargeScreen", QRect(0, 0, 1920, 1050), QRect(144, 79, 1632, 892) },
        PlacementCase {
            "centredInTheFreeAreaBesideAPanel", QRect(64, 32, 1856, 1048), QRect(203, 111, 1577, 890) },
        PlacementCase { "nearTheTopOfA600PixelScreen", QRect(0, 0, 1024, 600), QRect(77, 2, 870, 551) },
        PlacementCase { "madeSmallerOnATinyScreen", QRect(0, 0, 640, 480), QRect(0, 2, 640, 478) },
        PlacementCase { "justAbove600IsCentred", QRect(0, 0, 1024, 601), QRect(77, 25, 870, 551) }),
    [](const testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace sorlent
