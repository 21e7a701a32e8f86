#include "controls/IdLookup.h"

#include "LookupFixture.h"
#include "support/RecordingProgress.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace sorlent::test {
namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

Rows RowsOf(const IdLookup& lookup)
{
    Rows rows;
    for (const auto& row : lookup.Rows())
        rows.emplace_back(row.ID, row.File);
    return rows;
}

/// The master's items: three MISC IDs and one WEAP ID.
DataFileBuilder MasterItems()
{
    DataFileBuilder builder;
    builder.Header(1);
    builder.Record("MISC").SubZ("NAME", "apple");
    builder.Record("WEAP").SubZ("NAME", "axe");
    builder.Record("MISC").SubZ("NAME", "Bread");
    builder.Record("MISC").SubZ("NAME", "coin");
    return builder;
}

class IdLookupTest : public LookupFixture
{
protected:
    /// Builds the type list and fills the rows of the selected type, as the dialog's load does.
    IdLookup& Load()
    {
        lookup_.BuildLookupList();
        lookup_.PopulateLookupGrid(lookup_.SelectedType());
        return lookup_;
    }

    RecordingProgress progress_;
    IdLookup lookup_ { state_, &progress_, nullptr };
};

struct MasterCase
{
    const char* Name;
    bool OpenMaster;
    const char* Value;
};

class MasterValueTest : public IdLookupTest, public ::testing::WithParamInterface<MasterCase>
{ };

TEST_P(MasterValueTest, aValueOnlyInAMasterSelectsItsTypeAndListsTheMastersRows)
{
    const auto& each = GetParam();
    // The header names the master in other letter case than the disk has it, after a master that is
    // neither open nor indexed, which adds nothing.
    if (each.OpenMaster)
        (void)Open(MasterItems(), "Master.esm");
    else
        Index(MasterItems(), "Master.esm");
    const auto plugin = Open(Plugin({ "Gone.esm", "master.ESM" }, ""), "Plugin.esp");
    AimAtContainerItem(*plugin, each.Value);

    const auto& lookup = Load();
    EXPECT_EQ(lookup.OfferedTypes(), (std::vector<std::string> { "WEAP", "MISC" }));
    EXPECT_EQ(lookup.SelectedType(), "MISC");
    // An indexed master's rows carry the name the header gives it, an open master's rows its title.
    const std::string file = each.OpenMaster ? "Master.esm" : "master.ESM";
    EXPECT_EQ(RowsOf(lookup), (Rows { { "apple", file }, { "Bread", file }, { "coin", file } }));
    EXPECT_EQ(lookup.ValueRow(), std::optional<std::size_t>(1));
}

// The game compares IDs without regard to case, so a value in other letter case finds its row too.
INSTANTIATE_TEST_SUITE_P(Masters, MasterValueTest,
    ::testing::Values(MasterCase { "indexed", false, "Bread" }, MasterCase { "open", true, "Bread" },
        MasterCase { "indexedOtherCase", false, "bREAD" }, MasterCase { "openOtherCase", true, "bREAD" }),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(IdLookupTest, anIdInTheFileAndAMasterIsListedTwiceAndTheFilesRowIsCurrent)
{
    Index(MasterItems(), "Master.esm");
    auto builder = Plugin({ "Master.esm" }, "coin");
    builder.Record("MISC").SubZ("NAME", "coin");
    builder.Record("WEAP").SubZ("NAME", "sword");
    const auto plugin = Open(builder, "Plugin.esp");
    AimAtContainerItem(*plugin, "coin");

    const auto& lookup = Load();
    EXPECT_EQ(lookup.SelectedType(), "MISC");
    EXPECT_EQ(RowsOf(lookup),
        (Rows { { "coin", "Plugin.esp" }, { "apple", "Master.esm" }, { "Bread", "Master.esm" },
            { "coin", "Master.esm" } }));
    EXPECT_EQ(lookup.ValueRow(), std::optional<std::size_t>(0));

    // Another type lists its own rows; the value is not among them.
    lookup_.PopulateLookupGrid("WEAP");
    EXPECT_EQ(RowsOf(lookup_), (Rows { { "sword", "Plugin.esp" }, { "axe", "Master.esm" } }));
    EXPECT_EQ(lookup_.ValueRow(), std::nullopt);
}

TEST_F(IdLookupTest, aTrailingZeroCharacterIsNoPartOfAnIdOrOfTheValue)
{
    WriteIndex("Master.esm", "MISC", { std::string("coin\0", 5), "pin" });
    const auto plugin = Open(Plugin({ "Master.esm" }, ""), "Plugin.esp");
    AimAtContainerItem(*plugin, std::string("coin\0", 5));

    const auto& lookup = Load();
    EXPECT_EQ(RowsOf(lookup), (Rows { { "coin", "Master.esm" }, { "pin", "Master.esm" } }));
    EXPECT_EQ(lookup.ValueRow(), std::optional<std::size_t>(0));
}

TEST_F(IdLookupTest, aValueFoundNowhereSelectsTheFirstTypeAndNoRow)
{
    Index(MasterItems(), "Master.esm");
    const auto plugin = Open(Plugin({ "Master.esm" }, ""), "Plugin.esp");
    AimAtContainerItem(*plugin, "nothing");

    const auto& lookup = Load();
    EXPECT_EQ(lookup.SelectedType(), "WEAP");
    EXPECT_EQ(RowsOf(lookup), (Rows { { "axe", "Master.esm" } }));
    EXPECT_EQ(lookup.ValueRow(), std::nullopt);
}

TEST_F(IdLookupTest, aFieldWithoutRuleOffersNothing)
{
    Index(MasterItems(), "Master.esm");
    const auto plugin = Open(Plugin({ "Master.esm" }, ""), "Plugin.esp");
    AimAtContainerItem(*plugin, "chest");
    state_.DlgSubrecordKey = "NAME";
    state_.DlgPropertyKey = "ID";

    const auto& lookup = Load();
    EXPECT_TRUE(lookup.OfferedTypes().empty());
    EXPECT_EQ(lookup.SelectedType(), "");
    EXPECT_TRUE(lookup.Rows().empty());
    EXPECT_EQ(lookup.ValueRow(), std::nullopt);
    EXPECT_EQ(progress_.DoneCount, 1);
}

TEST_F(IdLookupTest, progressComesEvery51RowsOfAnOpenFileAndForEveryRowOfAnIndex)
{
    WriteIndex("Master.esm", "MISC", { "apple", "pear" });
    auto builder = Plugin({ "Master.esm" }, "");
    for (int n = 1; n <= 408; ++n)
        builder.Record("MISC").SubZ("NAME", "item" + std::to_string(n));
    const auto plugin = Open(builder, "Plugin.esp");
    AimAtContainerItem(*plugin, "item1");
    lookup_.BuildLookupList();
    progress_.Calls.clear();
    progress_.DoneCount = 0;

    lookup_.PopulateLookupGrid("MISC");
    ASSERT_EQ(lookup_.Rows().size(), 410u);
    std::vector<std::pair<std::int32_t, std::string>> calls;
    for (const auto& call : progress_.Calls) {
        // The index reader's own step reports are its business.
        if (call.Action.rfind("Checking Indices", 0) != 0)
            calls.emplace_back(call.Percent, call.Action);
    }
    // After rows 51, 102, ... 408 of 408: 12.5 % rounds to 12 and 37.5 % to 38, halves to even.
    ASSERT_EQ(calls.size(), 10u);
    EXPECT_EQ(calls[0], std::make_pair(12, std::string("Building lookup category list entry 52 of 408")));
    EXPECT_EQ(calls[1], std::make_pair(25, std::string("Building lookup category list entry 103 of 408")));
    EXPECT_EQ(calls[2].first, 38);
    EXPECT_EQ(calls[7], std::make_pair(100, std::string("Building lookup category list entry 409 of 408")));
    EXPECT_EQ(calls[8], std::make_pair(-1, std::string("Populating Grid Master.esm apple")));
    EXPECT_EQ(calls[9], std::make_pair(-1, std::string("Populating Grid Master.esm pear")));
    EXPECT_EQ(progress_.DoneCount, 2); // the index reader's and the filling's own
}

} // namespace
} // namespace sorlent::test
