/*
 * Tests the build of a file's category tree nodes, the text order of tree entries and the progress
 * reports while a tree unloads. BuildCategoryNodes gives one node per fixed category in
 * RecordCategories, in table order, then one node per record type the table lacks. Each node
 * carries a text with an optional count, an image, a HasRecords flag and a Checked flag. The
 * fixture tests write a SmallPlugin into a temporary folder through StoreOf and build from it,
 * with or without a format template and with or without the record type prefix.
 */
#include "editor/tree/CategoryTreeBuild.h"
#include "config/Config.h"
#include "editor/tree/RecordCategories.h"
#include "editor/tree/TreeTestFiles.h"
#include "support/RecordingProgress.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace sorlent::test {
namespace {

// Finds a node by exact Key; null when the key has no node, which is how the tests assert that a
// category was hidden.
const CategoryNode* NodeOf(const std::vector<CategoryNode>& nodes, std::string_view key)
{
    const auto found
        = std::find_if(nodes.begin(), nodes.end(), [key](const auto& node) { return node.Key == key; });
    // The pointer aims into `nodes` and is valid only while that vector lives unchanged.
    return found == nodes.end() ? nullptr : &*found;
}

class CategoryBuild : public testing::Test
{
protected:
    // Each test gets its own temporary folder, which StoreOf writes the plug-in into.
    TempDir folder_;
};

TEST_F(CategoryBuild, aHeaderOnlyFileListsEveryFixedCategoryAndCountsOnlyTheHeader)
{
    // The next test shows that SmallPlugin(2, 3) yields two GMST and three ZZZZ records, so (0, 0)
    // leaves the header as the only record.
    const auto file = StoreOf(SmallPlugin(0, 0), folder_);
    const auto nodes = BuildCategoryNodes(*file, nullptr, false);

    // With no unknown type present, nothing is appended after the fixed categories.
    ASSERT_EQ(nodes.size(), RecordCategories.size());
    // A category with records reads as its text, two spaces and the count in parentheses; the
    // header alone counts as 1.
    EXPECT_EQ(nodes.front().Text, "~File Header  (1)");
    EXPECT_EQ(nodes.front().Image, "TES3");
    EXPECT_TRUE(nodes.front().HasRecords);
    // Index 0 is the header, checked above; matching keys by index shows that the nodes keep the
    // table's order.
    for (std::size_t i = 1; i < nodes.size(); ++i) {
        EXPECT_EQ(nodes[i].Key, RecordCategories[i].Key);
        EXPECT_EQ(nodes[i].Text, RecordCategories[i].Text) << "no count without records";
        EXPECT_FALSE(nodes[i].HasRecords);
        // A fixed category's image is its own key, while an unknown type uses the "Unknown" image.
        EXPECT_EQ(nodes[i].Image, nodes[i].Key);
    }
}

TEST_F(CategoryBuild, aTypeTheTableLacksGetsAnUnknownNodeWithItsCount)
{
    const auto file = StoreOf(SmallPlugin(2, 3), folder_);
    const auto nodes = BuildCategoryNodes(*file, nullptr, false);

    // The three ZZZZ records add exactly one node, appended after every fixed category.
    ASSERT_EQ(nodes.size(), RecordCategories.size() + 1);
    const CategoryNode& unknown = nodes.back();
    EXPECT_EQ(unknown.Key, "ZZZZ");
    EXPECT_EQ(unknown.Text, "@Unknown Type ZZZZ  (3)");
    EXPECT_EQ(unknown.Image, "Unknown");
    EXPECT_TRUE(unknown.HasRecords);
    EXPECT_EQ(NodeOf(nodes, "GMST")->Text, "Game Settings  (2)");
}

TEST_F(CategoryBuild, theRecordTypeOptionPrefixesOnlyTheFixedCategories)
{
    const auto file = StoreOf(SmallPlugin(12, 1), folder_);
    // The last argument turns on the record type prefix.
    const auto nodes = BuildCategoryNodes(*file, nullptr, true);

    EXPECT_EQ(NodeOf(nodes, "GMST")->Text, "GMST Game Settings  (12)");
    EXPECT_EQ(NodeOf(nodes, "TES3")->Text, "TES3 ~File Header  (1)");
    // NPC_ holds no records, so it gets the prefix but no count.
    EXPECT_EQ(NodeOf(nodes, "NPC_")->Text, "NPC_ Non Player Characters");
    // An unknown type's text already names its type, so it gets no prefix.
    EXPECT_EQ(NodeOf(nodes, "ZZZZ")->Text, "@Unknown Type ZZZZ  (1)");
}

TEST_F(CategoryBuild, aHiddenInstructionRemovesItsCategoryWhateverItHolds)
{
    // The SSCR record gives the hidden category records of its own, so hiding must apply even when
    // a category holds something.
    const auto file = StoreOf(SmallPlugin(1, 1).Record("SSCR").SubZ("NAME", "start"), folder_);
    Config formatTemplate;
    (void)formatTemplate.AddGroup("SSCR");
    // An instruction named Hidden with an empty value is enough to hide the group's category.
    formatTemplate.Groups().Item("SSCR")->Instructions().Add("Hidden", "");
    (void)formatTemplate.AddGroup("zzzz");
    // Both the group name and the instruction name are lower case here, and the value is
    // arbitrary; it still hides the unknown ZZZZ node.
    formatTemplate.Groups().Item("zzzz")->Instructions().Add("hidden", "no matter what value");
    (void)formatTemplate.SetVar("GMST", "Hidden", "a variable, not an instruction");
    (void)formatTemplate.AddGroup("BOOK");

    const auto nodes = BuildCategoryNodes(*file, &formatTemplate, false);
    EXPECT_EQ(NodeOf(nodes, "SSCR"), nullptr);
    EXPECT_EQ(NodeOf(nodes, "ZZZZ"), nullptr) << "unknown types hide too, the name compared without case";
    EXPECT_NE(NodeOf(nodes, "GMST"), nullptr);
    EXPECT_NE(NodeOf(nodes, "BOOK"), nullptr);
    // SSCR drops out of the fixed categories and ZZZZ is never appended, so one fewer than the
    // table.
    EXPECT_EQ(nodes.size(), RecordCategories.size() - 1);
}

TEST_F(CategoryBuild, checkBoxesFollowTheFileMarksAndAnEmptyCategoryStaysGrey)
{
    const auto file = StoreOf(SmallPlugin(1, 1), folder_);
    // The lower-case "npc_" still ticks NPC_, so category marks are matched without case; GMST1 is
    // a record's key.
    file->CheckedNodes->Add("npc_", 0);
    file->CheckedNodes->Add("ZZZZ", 0);
    file->CheckedNodes->Add("GMST1", 0);
    // A category index entry for BOOK without records still leaves the node empty, with no count.
    file->esRecArrayCatIndex->Add("BOOK");

    const auto nodes = BuildCategoryNodes(*file, nullptr, false);
    EXPECT_TRUE(NodeOf(nodes, "NPC_")->Checked);
    EXPECT_TRUE(NodeOf(nodes, "ZZZZ")->Checked);
    EXPECT_FALSE(NodeOf(nodes, "GMST")->Checked) << "a record's mark does not tick its category";
    EXPECT_FALSE(NodeOf(nodes, "BOOK")->HasRecords);
    EXPECT_EQ(NodeOf(nodes, "BOOK")->Text, "Books");
}

TEST(TreeTextOrder, symbolsComeBeforeDigitsBeforeLettersWithoutRegardToCase)
{
    // The inputs mix symbols, digits, both cases, a double space and a non-ASCII letter.
    std::vector<std::string> texts { "Activators", "~File Header", "alchemy", "@Unknown Type ZZZZ",
        "Dialog Responses/Info", "Dialog  (4)", "Dialog", "Type 9", "Type A", "BOOK Books", "Éclair" };
    std::sort(texts.begin(), texts.end(), [](const auto& l, const auto& r) { return TreeTextLess(l, r); });
    // "Dialog  (4)" sorts before "Dialog Responses/Info" because a space precedes a letter, and
    // "Type 9" precedes "Type A" because digits precede letters. "Éclair" falls after every ASCII
    // letter, and "alchemy" follows "Activators" because case is ignored.
    EXPECT_EQ(texts,
        (std::vector<std::string> { "@Unknown Type ZZZZ", "~File Header", "Activators", "alchemy",
            "BOOK Books", "Dialog", "Dialog  (4)", "Dialog Responses/Info", "Type 9", "Type A", "Éclair" }));
    // Texts that differ only in case compare equal in both directions.
    EXPECT_FALSE(TreeTextLess("Books", "books"));
    EXPECT_FALSE(TreeTextLess("books", "Books"));
}

TEST(TreeUnloadProgress, reportsAtTheFirstRemovalAndEvery44thAfterIt)
{
    // A node count paired with the expected (percent, action) reports, in call order.
    struct Row
    {
        std::int32_t Nodes;
        std::vector<std::pair<std::int32_t, std::string>> Reports;
    };
    // Counting down from the total, the first removal reports node N at 100. A report follows
    // every 44 nodes after that, at N - 44 and so on. For 89 nodes, node 45 gives 45 × 100 / 89 ≈
    // 50.6, rounded to 51, and node 1 gives about 1.1, rounded to 1.
    const Row rows[] = {
        { 0, {} },
        { 1, { { 100, "Unloading Tree Node 1" } } },
        { 44, { { 100, "Unloading Tree Node 44" } } },
        { 45, { { 100, "Unloading Tree Node 45" }, { 2, "Unloading Tree Node 1" } } },
        { 89,
            { { 100, "Unloading Tree Node 89" }, { 51, "Unloading Tree Node 45" },
                { 1, "Unloading Tree Node 1" } } },
    };
    for (const Row& row : rows) {
        RecordingProgress progress;
        ReportTreeUnload(row.Nodes, &progress);
        std::vector<std::pair<std::int32_t, std::string>> reports;
        for (const auto& call : progress.Calls)
            reports.emplace_back(call.Percent, call.Action);
        EXPECT_EQ(reports, row.Reports) << row.Nodes << " nodes";
        // Done is signalled exactly once, even when there are no nodes and so no reports.
        EXPECT_EQ(progress.DoneCount, 1) << row.Nodes << " nodes";
    }
}

TEST(TreeUnloadProgress, percentsRoundHalvesToEven)
{
    // The percentage is part × 100 / whole, with halves rounded to even: 2.5 gives 2 and 7.5 gives
    // 8. A zero whole gives 0 rather than dividing.
    EXPECT_EQ(RoundedPercent(1, 40), 2); // 2.5
    EXPECT_EQ(RoundedPercent(3, 40), 8); // 7.5
    EXPECT_EQ(RoundedPercent(1, 3), 33);
    EXPECT_EQ(RoundedPercent(5, 0), 0);
}

} // namespace
} // namespace sorlent::test
