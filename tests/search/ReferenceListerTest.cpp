/*
 * Checks how ReferenceLister lists a shop record. Its ancestors are the records its rule-carrying
 * properties name, looked up against this file's records; its descendants are read from the file's
 * reference index. The fixture loads the shop under a template that also becomes the workspace's
 * rules. WriteIndex replaces the index with hand-made entries before a listing runs. Each List
 * call builds a fresh lister over the workspace and the recording progress, so a test can then
 * inspect the reports, the Done count, the records' packed state and the emptied text lookups.
 */
#include "search/ReferenceLister.h"

#include "engine/IndexString.h"
#include "engine/TemplateStore.h"
#include "engine/esfile.h"
#include "model/tesReference.h"
#include "search/ReferenceShop.h"
#include "support/DataFileBuilder.h"
#include "support/RecordingProgress.h"
#include "support/ScriptedMessageService.h"
#include "support/TempDir.h"
#include "workspace/esFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace sorlent {

// Lets gtest print a row readably when an expectation fails; it sits in the row's namespace so
// argument-dependent lookup finds it.
void PrintTo(const ReferenceRow& row, std::ostream* out)
{
    *out << "{" << row.RecordKey << " " << row.RecordType << " " << row.RecordID << " " << row.SubRecordType
         << " " << row.Property << " [" << row.SubrecordKey << "]}";
}

namespace test {
namespace {

using Rows = std::vector<ReferenceRow>;

/// One reference-index entry as the index writer stores it.
struct Entry
{
    // The ID as the index stores it; the cases below show that only an upper-case one matches the
    // browsed ID.
    std::string ID;
    // Record number, so 5 stands for NPC_5; a number past the file, a negative one, or one at a
    // record of another type is stale.
    int Record;
    // Subrecord position within the record, counted from 1: in NPC_5, 3 is the first NPCO and 4
    // the second; 0 or a position past the record's end is stale.
    int Subrecord;
    std::string RecordType;
    std::string SubrecordType;
    std::string Property;
};

class ReferenceListerTest : public testing::Test
{
protected:
    ReferenceListerTest() { Load(ShopTemplate); }

    /// Reads the shop with the template `text`, which the workspace's rules come from too.
    void Load(const std::string& text)
    {
        // Each call makes a new esfile, so a test that calls Load again starts from a freshly read
        // shop.
        const auto formatTemplate = TemplateFromText(text);
        file_ = std::make_shared<esfile>();
        file_->FormatTemplate = formatTemplate;
        file_->FileTitle = "Shop.esp";
        file_->IndexFolder = folder_ / "Indices";
        // The folder must exist before the file's index can be written into it.
        std::filesystem::create_directories(file_->IndexFolder);
        LoadBuilt(*file_, Shop(), folder_ / "Shop.esp");
        // The workspace takes the same template, so an edited text changes the rule lists too.
        files_->SetConfig(formatTemplate);
    }

    /// Writes the file's reference index by hand.
    void WriteIndex(const std::vector<Entry>& entries) const
    {
        std::string bytes;
        for (const Entry& entry : entries) {
            // A char rather than a "\0" literal, which would convert to an empty C string, add
            // nothing and run the fields together.
            const char nul = '\0';
            WriteIndexString(bytes,
                entry.ID + nul + std::to_string(entry.Record) + nul + std::to_string(entry.Subrecord) + nul
                    + entry.RecordType + nul + entry.SubrecordType + nul + entry.Property);
        }
        // Truncating makes each call replace the whole index, so a loop over cases never sees an
        // earlier case's entries.
        std::ofstream(file_->RefIndexPath(), std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    ReferenceListing List(const std::string& id, const std::string& type)
    {
        return ReferenceLister(*files_, &progress_).List(*file_, id, type);
    }

    ScriptedMessageService messages_;
    // Members are destroyed in reverse order, so the file and the workspace are released before
    // the temporary folder goes.
    TempDir folder_;
    std::shared_ptr<esFiles> files_ = std::make_shared<esFiles>();
    std::shared_ptr<esfile> file_;
    RecordingProgress progress_;
};

TEST_F(ReferenceListerTest, eachSubrecordIsDecidedByItsFirstRuleCarryingPropertyAgainstThisFileOnly)
{
    const ReferenceListing listing = List("Fargoth", "NPC_");

    // fargoth is the shop's fifth record.
    EXPECT_EQ(listing.RecordKey, "NPC_5");
    // RNAM names a race no category of this file holds (a master's); CNAM's first rule-carrying property
    // names nothing, so its second, which would name gold, is not tried; NPCO's count carries no rule.
    EXPECT_EQ(listing.Ancestors,
        (Rows { { "MISC1", "MISC", "twin", "NPC_.NPCO", "ItemID", "" },
            { "WEAP3", "WEAP", "blade", "NPC_.NPCO", "ItemID", "" } }));
    EXPECT_TRUE(listing.Descendants.empty()) << "the file has no reference index";
}

TEST_F(ReferenceListerTest, anIdHeldByTwoTargetTypesGoesToTheFirstTypeTheRuleLists)
{
    const struct
    {
        const char* Rule;
        const char* Expected;
    } cases[] = { { "MISC,WEAP", "MISC1" }, { "WEAP,MISC", "WEAP2" }, { "RACE,WEAP,MISC", "WEAP2" } };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Rule);
        std::string text = ShopTemplate;
        // Swaps the ItemID rule's target list; the searched text must stay in ShopTemplate, since
        // a failed find would make replace throw.
        text.replace(text.find("NPC_.NPCO.ItemID = MISC,WEAP"),
            std::string("NPC_.NPCO.ItemID = MISC,WEAP").size(),
            std::string("NPC_.NPCO.ItemID = ") + each.Rule);
        Load(text);
        const ReferenceListing listing = List("vivec", "NPC_");
        ASSERT_EQ(listing.Ancestors.size(), 1u);
        EXPECT_EQ(listing.Ancestors[0].RecordKey, each.Expected);
    }
}

TEST_F(ReferenceListerTest, anIndexEntryCountsOnlyForTheBrowsedIdUnderARuleThatListsTheBrowsedType)
{
    // The row for fargoth's first NPCO, at position 3, whose subrecord key is plain NPCO.
    const ReferenceRow fargoth { "NPC_5", "NPC_", "fargoth", "NPCO", "ItemID", "NPCO" };
    const struct
    {
        const char* Name;
        Entry Indexed;
        std::vector<ReferenceRow> Expected;
    } cases[] = {
        { "the browsed ID", { "TWIN", 5, 3, "NPC_", "NPCO", "ItemID" }, { fargoth } },
        { "another ID", { "GOLD", 5, 3, "NPC_", "NPCO", "ItemID" }, {} },
        { "an ID in lower case, which the index never holds", { "twin", 5, 3, "NPC_", "NPCO", "ItemID" },
            {} },
        { "a rule of another record type", { "TWIN", 5, 2, "NPC_", "RNAM", "Race" }, {} },
        { "no rule of that name", { "TWIN", 5, 3, "NPC_", "NPCO", "Count" }, {} },
        { "the subrecord named by its position", { "TWIN", 5, 4, "NPC_", "NPCO", "ItemID" },
            { { "NPC_5", "NPC_", "fargoth", "NPCO", "ItemID", "NPCO3" } } },
        { "stale: no such record", { "TWIN", 7, 3, "NPC_", "NPCO", "ItemID" }, {} },
        { "stale: a negative record", { "TWIN", -1, 3, "NPC_", "NPCO", "ItemID" }, {} },
        { "stale: no such subrecord", { "TWIN", 6, 3, "NPC_", "NPCO", "ItemID" }, {} },
        { "stale: subrecord position 0", { "TWIN", 6, 0, "NPC_", "NPCO", "ItemID" }, {} },
        { "stale: another record type at that number", { "TWIN", 4, 1, "NPC_", "NPCO", "ItemID" }, {} },
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Name);
        WriteIndex({ each.Indexed });
        // The browsed ID in mixed case finds the index's upper-case one.
        const ReferenceListing listing = List("tWiN", "MISC");
        // Both MISC1 and WEAP2 are called twin; the browsed type MISC picks MISC1.
        EXPECT_EQ(listing.RecordKey, "MISC1");
        EXPECT_EQ(listing.Descendants, each.Expected);
    }
}

TEST_F(ReferenceListerTest, staleEntriesArePassedOverAndTheRestOfTheIndexIsStillRead)
{
    // The first two entries name no such record and no such subrecord (vivec has two); the last
    // two are valid and must still be listed, in index order.
    WriteIndex({ { "TWIN", 70, 3, "NPC_", "NPCO", "ItemID" }, { "TWIN", 6, 9, "NPC_", "NPCO", "ItemID" },
        { "TWIN", 6, 2, "NPC_", "NPCO", "ItemID" }, { "TWIN", 5, 3, "NPC_", "NPCO", "ItemID" } });

    EXPECT_EQ(List("twin", "WEAP").Descendants,
        (Rows { { "NPC_6", "NPC_", "vivec", "NPCO", "ItemID", "NPCO" },
            { "NPC_5", "NPC_", "fargoth", "NPCO", "ItemID", "NPCO" } }));
}

TEST_F(ReferenceListerTest, theIndexReportsItsFirstEntryAndThenEvery1501stWithAnIndeterminateBar)
{
    const struct
    {
        int Entries;
        std::vector<std::string> Reported;
    } cases[] = {
        { 0, {} },
        { 1, { "Scanning reference index entry ID1" } },
        { 1501, { "Scanning reference index entry ID1" } },
        { 1502, { "Scanning reference index entry ID1", "Scanning reference index entry ID1502" } },
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Entries);
        std::vector<Entry> entries;
        // IDs ID1 to IDn match nothing, so only the reports are under test.
        for (int n = 1; n <= each.Entries; ++n)
            entries.push_back({ "ID" + std::to_string(n), 5, 3, "NPC_", "NPCO", "ItemID" });
        WriteIndex(entries);
        // Reset per case so that each case's calls are counted alone.
        progress_ = RecordingProgress();

        (void)List("twin", "MISC");

        std::vector<std::string> reported;
        for (const auto& call : progress_.Calls) {
            // -1 asks the display for an indeterminate bar.
            EXPECT_EQ(call.Percent, -1);
            reported.push_back(call.Action);
        }
        EXPECT_EQ(reported, each.Reported);
        // Done is reported once, even for an empty index.
        EXPECT_EQ(progress_.DoneCount, 1);
    }
}

TEST_F(ReferenceListerTest, aStopAnsweredAfterAReportEndsTheIndexEarly)
{
    // 3000 identical valid entries; duplicates are not merged, so each entry read gives a row.
    std::vector<Entry> entries(3000, Entry { "TWIN", 5, 3, "NPC_", "NPCO", "ItemID" });
    WriteIndex(entries);
    int asked = 0;
    const ReferenceListing listing
        = ReferenceLister(*files_, &progress_).List(*file_, "twin", "MISC", [&asked] {
              // The stop is asked at each report, at entries 1 and 1502; answering yes the second
              // time leaves entries 1 to 1501 listed.
              return ++asked == 2;
          });

    EXPECT_EQ(asked, 2);
    EXPECT_EQ(listing.Descendants.size(), 1501u) << "the entries up to the second report";
    EXPECT_EQ(progress_.DoneCount, 1);
}

TEST_F(ReferenceListerTest, theRecordsItUnpackedArePackedAgainUnlessTheWorkspaceLeavesThemUnpacked)
{
    // Written once: each pass's Load makes a fresh file in the same folder, and the expected
    // single descendant shows this index is read in both passes.
    WriteIndex({ { "TWIN", 6, 2, "NPC_", "NPCO", "ItemID" } });
    for (const bool leaveUnpacked : { false, true }) {
        SCOPED_TRACE(leaveUnpacked ? "left unpacked" : "packed again");
        Load(ShopTemplate);
        files_->SetLeaveRecordsUnpacked(leaveUnpacked);

        const ReferenceListing listing = List("twin", "MISC");

        ASSERT_EQ(listing.Descendants.size(), 1u);
        EXPECT_EQ(file_->RecordView("MISC1").Packed, !leaveUnpacked) << "the browsed record";
        EXPECT_EQ(file_->RecordView("NPC_6").Packed, !leaveUnpacked) << "the referring record";
    }
}

TEST_F(ReferenceListerTest, aRecordUnpackedBeforeTheListingStaysUnpacked)
{
    // Unpacked before the listing, so the lister must not pack it again.
    file_->UnPackRecord("NPC_5", false);

    EXPECT_EQ(List("fargoth", "NPC_").Ancestors.size(), 2u);
    EXPECT_FALSE(file_->RecordView("NPC_5").Packed);
}

TEST_F(ReferenceListerTest, theRulesAreBuiltForEachListingAndEmptiedAfterIt)
{
    // Empties the workspace's rules so the listing has to build its own.
    files_->TextLookups().clear();
    EXPECT_EQ(List("fargoth", "NPC_").Ancestors.size(), 2u) << "rules built although none were held";
    EXPECT_EQ(files_->TextLookups().Count(), 0);
}

TEST_F(ReferenceListerTest, aRecordTheIndicesDoNotHoldListsNothing)
{
    // An index entry for NOBODY, while no record of the shop is called nobody.
    WriteIndex({ { "NOBODY", 5, 3, "NPC_", "NPCO", "ItemID" } });
    const struct
    {
        const char* ID;
        const char* Type;
    } cases[] = { { "nobody", "NPC_" }, { "fargoth", "ARMO" } };
    for (const auto& each : cases) {
        SCOPED_TRACE(std::string(each.Type) + " " + each.ID);
        progress_ = RecordingProgress();
        const ReferenceListing listing = List(each.ID, each.Type);
        EXPECT_EQ(listing.RecordKey, "");
        EXPECT_TRUE(listing.Ancestors.empty());
        EXPECT_TRUE(listing.Descendants.empty());
        EXPECT_EQ(progress_.DoneCount, 1);
        // The rules are emptied even when nothing is found.
        EXPECT_EQ(files_->TextLookups().Count(), 0);
    }
}

} // namespace
} // namespace test
} // namespace sorlent
