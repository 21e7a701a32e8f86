/*
 * Tests the helpers that decide how tree nodes look: the record node text with a shortened id, the
 * picture key for each subrecord requirement level, MarkKey joining a record key with a subrecord
 * key and SplitMarkKey reading it back, and the colour bands that set groups of subrecords apart.
 * Each helper is checked on its own without a window.
 */
#include "editor/tree/NodeAppearance.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace sorlent::test {
namespace {

struct IdCase
{
    std::size_t Length;
    std::string Shown; ///< what the node shows after "BOOK "
};

TEST(RecordNodeText, showsIdsUpTo35CharactersWholeAndCutsLongerOnesTo32AndAnEllipsis)
{
    // 46 characters, so every length below can be cut from this one string.
    const std::string letters = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJ";
    const std::string first32 = letters.substr(0, 32);
    // 35 is the longest id shown whole; from 36 on the first 32 characters are kept and "..." is
    // added, so a 36-character id shows as 32 + 3 = 35 characters.
    for (const IdCase& each : std::vector<IdCase> { { 0, "" }, { 32, first32 }, { 35, letters.substr(0, 35) },
             { 36, first32 + "..." }, { 46, first32 + "..." } }) {
        // An empty id still gets the space after the type.
        EXPECT_EQ(RecordNodeText("BOOK", letters.substr(0, each.Length)), "BOOK " + each.Shown)
            << each.Length << " characters";
    }
}

TEST(SubrecordImage, followsTheRequirementLevelAndShowsNoneBeyondIt)
{
    EXPECT_EQ(SubrecordImage(0), "SubRecord");
    EXPECT_EQ(SubrecordImage(1), "SubRecordRequiredGroup");
    EXPECT_EQ(SubrecordImage(2), "SubRecordRequiredRecord");
    EXPECT_EQ(SubrecordImage(3), "");
    EXPECT_EQ(SubrecordImage(-1), "");
}

TEST(MarkKey, namesASubrecordByItsRecordAndARecordOrCategoryByItself)
{
    EXPECT_EQ(MarkKey("BOOK4", "NAME"), "BOOK4.NAME");
    EXPECT_EQ(MarkKey("BOOK4", ""), "BOOK4");
    EXPECT_EQ(MarkKey("BOOK", ""), "BOOK");
}

TEST(SplitMarkKey, readsARecordWithItsSubrecordOnlyFromTwoParts)
{
    struct Case
    {
        const char* key;
        const char* record;
        const char* subRecord;
        bool category;
    };
    // Only a key of exactly two dot-separated parts yields a subrecord; three parts or an empty
    // second part leave it empty.
    const Case cases[] = {
        { "BOOK4.NAME", "BOOK4", "NAME", false },
        { "BOOK4", "BOOK4", "", false },
        { "BOOK", "BOOK", "", true },
        { "BOOK.NAME", "BOOK", "NAME", true }, // four characters name a category whatever follows
        { "BOOK4.NAME.X", "BOOK4", "", false },
        { "BOOK4.", "BOOK4", "", false },
        { "", "", "", false },
    };
    for (const auto& c : cases) {
        const auto parts = SplitMarkKey(c.key);
        EXPECT_EQ(parts.RecordKey, c.record) << c.key;
        EXPECT_EQ(parts.SubRecordKey, c.subRecord) << c.key;
        EXPECT_EQ(parts.NamesCategory(), c.category) << c.key;
    }
    const std::string composed = MarkKey("NPC_12", "NPDT");
    EXPECT_EQ(SplitMarkKey(composed).SubRecordKey, "NPDT") << "reads back what MarkKey composes";
}

// Feeds the group numbers through one SubrecordBands in order, so each colour depends on the
// groups before it.
std::vector<std::uint32_t> Bands(const std::vector<std::int32_t>& groups)
{
    SubrecordBands bands;
    std::vector<std::uint32_t> colours;
    for (const std::int32_t group : groups)
        colours.push_back(bands.Next(group));
    return colours;
}

TEST(SubrecordBands, switchBetweenWhiteAndGreyWhereverTheGroupNumberChanges)
{
    constexpr auto W = SubrecordBands::White;
    constexpr auto G = SubrecordBands::LightGrey;
    EXPECT_EQ(Bands({ 0, 0, 1, 1, 0 }), (std::vector<std::uint32_t> { W, W, G, G, W }));
    // A first group of 0 starts white and a first group of 2 starts grey; in the next case the
    // final 0 comes out grey, so a group number has no fixed colour and only a change of group
    // flips the band.
    EXPECT_EQ(Bands({ 2, 2, 3 }), (std::vector<std::uint32_t> { G, G, W }))
        << "a first group 2 is grey already";
    // Two neighbouring groups that are not group 0 still differ.
    EXPECT_EQ(Bands({ 0, 1, 2, 0 }), (std::vector<std::uint32_t> { W, G, W, G }));
}

} // namespace
} // namespace sorlent::test
