/*
 * Checks ShowValues, which turns one to four bytes and a mode into the texts of the two value
 * labels, and NextValueMode, which steps the mode on a label click. Values are unsigned decimal,
 * read first byte most significant.
 */
#include "flagctl/ValueTexts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace sorlent::test {
namespace {

struct ValueCase
{
    std::vector<std::uint8_t> Bytes;
    tValueMode Mode;
    ValueTexts Expected;
};

TEST(ValueTextsTest, ShowsEachModeForOneToFourBytes)
{
    // Two values pair the bytes: 1, 2 gives 258 and 3, 4 gives 772. Four values print each byte,
    // with four spaces between the two of a pair. The second text stays empty in one-value mode
    // and whenever fewer than three bytes are held.
    const std::vector<ValueCase> cases {
        { { 0x81 }, tvmOneValue, { "129", "" } },
        { { 0x81 }, tvmTwoValues, { "129", "" } },
        { { 0x81 }, tvmFourValues, { "129", "" } },
        { { 1, 2 }, tvmOneValue, { "258", "" } },
        { { 1, 2 }, tvmTwoValues, { "258", "" } },
        { { 1, 2 }, tvmFourValues, { "1    2", "" } },
        { { 1, 2, 3 }, tvmOneValue, { "66051", "" } },
        { { 1, 2, 3 }, tvmTwoValues, { "258", "3" } },
        { { 1, 2, 3 }, tvmFourValues, { "1    2", "3" } },
        { { 1, 2, 3, 4 }, tvmOneValue, { "16909060", "" } },
        { { 1, 2, 3, 4 }, tvmTwoValues, { "258", "772" } },
        { { 1, 2, 3, 4 }, tvmFourValues, { "1    2", "3    4" } },
        // The largest values: no sign, no overflow, no separators.
        { { 255, 255, 255, 255 }, tvmOneValue, { "4294967295", "" } },
        { { 255, 255, 255, 255 }, tvmTwoValues, { "65535", "65535" } },
        { { 255, 255, 255, 255 }, tvmFourValues, { "255    255", "255    255" } },
        { { 0, 0, 0, 0 }, tvmFourValues, { "0    0", "0    0" } },
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "bytes " << c.Bytes.size() << ", mode " << c.Mode);
        const auto texts = ShowValues(c.Bytes, c.Mode);
        ASSERT_TRUE(texts.has_value());
        EXPECT_EQ(texts->Value1, c.Expected.Value1);
        EXPECT_EQ(texts->Value2, c.Expected.Value2);
    }
}

TEST(ValueTextsTest, LeavesTheLabelsWithoutBytesOrWithAnUnknownMode)
{
    const std::vector<std::uint8_t> bytes { 1, 2 };
    // No bytes, or a mode outside the three, give no texts at all.
    EXPECT_FALSE(ShowValues({}, tvmFourValues).has_value());
    EXPECT_FALSE(ShowValues(bytes, static_cast<tValueMode>(3)).has_value());
    EXPECT_FALSE(ShowValues(bytes, static_cast<tValueMode>(-1)).has_value());
}

TEST(ValueTextsTest, LabelClicksCycleThroughTheThreeModes)
{
    // The order is four, one, two, then four again; a mode outside the three comes back unchanged.
    EXPECT_EQ(NextValueMode(tvmFourValues), tvmOneValue);
    EXPECT_EQ(NextValueMode(tvmOneValue), tvmTwoValues);
    EXPECT_EQ(NextValueMode(tvmTwoValues), tvmFourValues);
    EXPECT_EQ(NextValueMode(static_cast<tValueMode>(7)), static_cast<tValueMode>(7));
}

} // namespace
} // namespace sorlent::test
