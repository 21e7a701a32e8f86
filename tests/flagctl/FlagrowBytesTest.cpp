/*
 * Checks FlagrowBytes, which holds at most the first four bytes of a field along with the number
 * of the first (its lower bound), and maps the boxes onto their bits, most significant bit of each
 * byte first. HeldOf copies Held() into a vector and CheckedBoxes gathers the boxes BoxChecked
 * reports, so expectations compare plain lists.
 */
#include "flagctl/FlagrowBytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

namespace sorlent::test {
namespace {

using ByteList = std::vector<std::uint8_t>;

ByteList HeldOf(const FlagrowBytes& bytes)
{
    return { bytes.Held().begin(), bytes.Held().end() };
}

std::set<int> CheckedBoxes(const FlagrowBytes& bytes)
{
    std::set<int> checked;
    for (int box = 0; box < FlagrowBytes::BoxCount; ++box) {
        if (bytes.BoxChecked(box))
            checked.insert(box);
    }
    return checked;
}

TEST(FlagrowBytesTest, KeepsTheFirstFourBytesWithTheirLowerBound)
{
    FlagrowBytes bytes;
    ASSERT_TRUE(bytes.Set(ByteList { 1, 2, 3, 4, 5, 6 }, 0));
    EXPECT_EQ(HeldOf(bytes), (ByteList { 1, 2, 3, 4 }));
    EXPECT_EQ(bytes.LowerBound(), 0);
    // UpperBound is LowerBound plus the held count minus one: 0 + 4 - 1 = 3, then 5 + 2 - 1 = 6.
    EXPECT_EQ(bytes.UpperBound(), 3);
    for (int box = 0; box < FlagrowBytes::BoxCount; ++box)
        EXPECT_TRUE(bytes.BoxEnabled(box)) << box;

    ASSERT_TRUE(bytes.Set(ByteList { 9, 8 }, 5));
    EXPECT_EQ(HeldOf(bytes), (ByteList { 9, 8 }));
    EXPECT_EQ(bytes.LowerBound(), 5);
    EXPECT_EQ(bytes.UpperBound(), 6);
}

TEST(FlagrowBytesTest, EnablesOnlyTheBoxesOfHeldBytes)
{
    FlagrowBytes bytes;
    for (int box = 0; box < FlagrowBytes::BoxCount; ++box)
        EXPECT_FALSE(bytes.BoxEnabled(box)) << "before any bytes, box " << box;

    ASSERT_TRUE(bytes.Set(ByteList { 0x81 }));
    EXPECT_EQ(CheckedBoxes(bytes), (std::set<int> { 0, 7 }));
    for (int box = 0; box < FlagrowBytes::BoxCount; ++box)
        EXPECT_EQ(bytes.BoxEnabled(box), box < 8) << box;
}

TEST(FlagrowBytesTest, EachBoxShowsOneBitMostSignificantFirst)
{
    FlagrowBytes bytes;
    ASSERT_TRUE(bytes.Set(ByteList { 0x80, 0x01, 0x40, 0x02 }));
    // Box = 8 × byte + (7 - bit): 0x80 in byte 0 is box 0, 0x01 in byte 1 is box 15, 0x40 in byte
    // 2 is box 17 and 0x02 in byte 3 is box 30.
    EXPECT_EQ(CheckedBoxes(bytes), (std::set<int> { 0, 15, 17, 30 }));
}

TEST(FlagrowBytesTest, RefusesAnEmptyArrayAndKeepsWhatItHeld)
{
    FlagrowBytes bytes;
    EXPECT_FALSE(bytes.Set(ByteList {}, 0));
    EXPECT_EQ(bytes.Count(), 0);

    ASSERT_TRUE(bytes.Set(ByteList { 1, 2 }, 3));
    EXPECT_FALSE(bytes.Set(ByteList {}, 9));
    EXPECT_EQ(HeldOf(bytes), (ByteList { 1, 2 }));
    EXPECT_EQ(bytes.LowerBound(), 3);
}

TEST(FlagrowBytesTest, ClearZeroesTheBytesAndKeepsTheBounds)
{
    FlagrowBytes bytes;
    ASSERT_TRUE(bytes.Set(ByteList { 7, 255, 1 }, 2));
    bytes.Clear();
    EXPECT_EQ(HeldOf(bytes), (ByteList { 0, 0, 0 }));
    EXPECT_EQ(bytes.LowerBound(), 2);
    EXPECT_EQ(bytes.UpperBound(), 4);
}

TEST(FlagrowBytesTest, RebuildsTheWholeByteFromItsBoxesAndNumbersItFromTheLowerBound)
{
    FlagrowBytes bytes;
    ASSERT_TRUE(bytes.Set(ByteList { 0, 0 }, 5));
    // Box 9 ticked: bit 6 of the second byte.
    const auto change = bytes.RebuildByte(9, [](int box) { return box == 9; });
    // Box 9 lies in byte 1 at bit 6, so the rebuilt byte is 64 and its number is the lower bound 5
    // plus 1.
    EXPECT_EQ(change, (ByteChange { 6, 64 }));
    EXPECT_EQ(HeldOf(bytes), (ByteList { 0, 64 }));

    // The byte comes from the boxes as they stand, not from flipping one bit of the held byte.
    ASSERT_TRUE(bytes.Set(ByteList { 0xFF }, 0));
    // Box 3 picks byte 0, rebuilt from boxes 0 and 7 as 0x80 | 0x01. Box 12 belongs to byte 1, and
    // the held 0xFF plays no part.
    EXPECT_EQ(bytes.RebuildByte(3, [](int box) { return box == 0 || box == 7 || box == 12; }),
        (ByteChange { 0, 0x81 }));
}

TEST(FlagrowBytesTest, ReportsNothingForABoxWhoseByteIsNotHeld)
{
    FlagrowBytes bytes;
    const auto all = [](int) { return true; };
    EXPECT_FALSE(bytes.RebuildByte(0, all).has_value());

    ASSERT_TRUE(bytes.Set(ByteList { 5 }));
    // With one byte held, boxes 8 and 31 have no byte, so nothing is rebuilt and the held byte
    // stays.
    EXPECT_FALSE(bytes.RebuildByte(8, all).has_value());
    EXPECT_FALSE(bytes.RebuildByte(31, all).has_value());
    EXPECT_EQ(HeldOf(bytes), (ByteList { 5 }));
}

} // namespace
} // namespace sorlent::test
