/*
 * Tests the search for records, subrecords and text fields in one loaded data file. A fixture
 * builds a small file from a template and the Armoury records, then runs InstanceSearch over it.
 * The results go into a sink that keeps rows, progress steps, pulses and category ends as strings.
 * After each search the tests check which records are left unpacked, since the search unpacks
 * records to read them and packs again those it unpacked. A last test checks the pacer that
 * decides when progress is shown.
 */
#include "search/InstanceSearch.h"

#include "engine/TemplateStore.h"
#include "engine/esfile.h"
#include "search/SearchProgressPacer.h"
#include "support/DataFileBuilder.h"
#include "support/ScriptedMessageService.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sorlent::test {
namespace {

using Rows = std::vector<std::string>;

/// Weapons and people; TXTS holds two string fields, WPDT only numbers.
const char* const ArmouryTemplate = R"([WEAP]
PropID = NAME:ID
[WEAP.NAME]
ID = STRING,0
[WEAP.FNAM]
Name = STRING,0
[WEAP.WPDT]
Weight = SINGLE,4
Value = LONG,4
[WEAP.TXTS]
First = STRING,16
Second = STRING,16
[NPC_]
PropID = NAME:ID
[NPC_.NAME]
ID = STRING,0
[NPC_.FNAM]
Name = STRING,0
)";

/// The same layouts without a single string field; a variable without a value has no field type.
const char* const NumbersTemplate = R"([WEAP]
[WEAP.WPDT]
Weight = SINGLE,4
Value = LONG,4
[WEAP.XXXX]
Empty =
)";

/// 1 WEAP iron_sword, 2 WEAP dagger, 3 NPC_ fargoth, 4 NPC_ guard.
DataFileBuilder Armoury()
{
    // The header comes first, as index 0 with key TES30, so the records below get the keys WEAP1,
    // WEAP2, NPC_3 and NPC_4.
    DataFileBuilder builder;
    builder.Header()
        .Record("WEAP")
        .SubZ("NAME", "iron_sword")
        .SubZ("FNAM", "Iron Sword")
        .Sub("WPDT", Fields().Single(1.5f).Long(1234))
        .Sub("TXTS", Fields().Text("sword sword", 16).Text("Sword", 16));
    builder.Record("WEAP")
        .SubZ("NAME", "dagger")
        .SubZ("FNAM", "Dagger")
        .Sub("WPDT", Fields().Single(2).Long(1234));
    builder.Record("NPC_").SubZ("NAME", "fargoth").SubZ("FNAM", "Fargoth");
    // guard has no FNAM, so no subrecord or text search under FNAM finds it.
    builder.Record("NPC_").SubZ("NAME", "guard");
    return builder;
}

/// The search's window: the rows as "key|type|ID|subrecord|property|subrecord key", the end of each
/// category, and a cancel that a test sets from a progress report.
class RecordingSink final : public InstanceSearchSink
{
public:
    // The search reads this while it runs; OnStep can set it from a progress step.
    [[nodiscard]] bool CancelSearch() const override { return Cancel; }
    void AddRow(InstanceRow row) override
    {
        Found.push_back(row.RecordKey + "|" + row.RecordType + "|" + row.RecordID + "|" + row.SubRecordType
            + "|" + row.Property + "|" + row.SubrecordKey);
        Files.push_back(row.FileTitle + "|" + row.FilePath);
    }
    void ShowSearchProgress(const std::string& Text) override
    {
        Steps.push_back(Text);
        if (OnStep)
            OnStep(*this);
    }
    void SearchPulse() override { ++Pulses; }
    void EndSearchProgress() override { ++Ends; }

    bool Cancel = false;
    Rows Found;
    Rows Files;
    Rows Steps;
    int Pulses = 0;
    int Ends = 0;
    std::function<void(RecordingSink&)> OnStep;
};

class InstanceSearchTest : public testing::Test
{
protected:
    InstanceSearchTest() { Use(ArmouryTemplate); }

    void Use(const char* templateText)
    {
        // A fresh file each time, so a test that switches templates starts from an unloaded file.
        file_ = std::make_shared<esfile>();
        file_->FormatTemplate = TemplateFromText(templateText);
        file_->FileTitle = "Armoury.esp";
        LoadBuilt(*file_, Armoury(), folder_ / "Armoury.esp");
    }

    Rows Search(InstanceCriteria criteria, bool leaveUnpacked = false)
    {
        // Rows are appended to sink_, so a test that searches twice replaces sink_ first.
        InstanceSearch search(*file_->FormatTemplate, std::move(criteria), leaveUnpacked, sink_);
        search.SearchFile(*file_);
        return sink_.Found;
    }

    /// Which records are unpacked, as their keys.
    Rows Unpacked() const
    {
        Rows keys;
        // Index 0 is the header, so the loop runs up to RecordCount inclusive to cover all five
        // records.
        for (std::int32_t index = 0; index <= file_->RecordCount; ++index) {
            if (!file_->RecordView(index).Packed)
                keys.push_back(file_->RecordView(index).Key);
        }
        return keys;
    }

    ScriptedMessageService messages_;
    TempDir folder_;
    std::shared_ptr<esfile> file_;
    RecordingSink sink_;
};

TEST_F(InstanceSearchTest, FindsRecordsSubrecordsOrStringFieldsByTheCriteriaGiven)
{
    // In the text cases, First holds sword twice yet gives one row. Match Case drops FNAM's Iron
    // Sword and Second's Sword. Whole phrase keeps only Second, since First holds more than the
    // word. 'iron sword ' still matches Iron Sword despite its trailing space. 1234 lives in a
    // LONG, not a string field.
    const struct
    {
        const char* Name;
        InstanceCriteria Criteria;
        Rows Expected;
    } cases[] = {
        { "record type alone: every record of the category, none unpacked", { .RecordType = "NPC_" },
            { "NPC_3|NPC_|fargoth|||", "NPC_4|NPC_|guard|||" } },
        { "record type typed in lower case finds the category", { .RecordType = "weap " },
            { "WEAP1|WEAP|iron_sword|||", "WEAP2|WEAP|dagger|||" } },
        { "subrecord type without text: every such subrecord",
            { .RecordType = "NPC_", .SubRecordType = "FNAM" }, { "NPC_3|NPC_|fargoth|FNAM||FNAM" } },
        { "subrecord types compare exactly", { .SubRecordType = "fnam" }, {} },
        { "text in any case without Match Case; twice in a field is one row, two fields two rows",
            { .Text = "sword" },
            { "WEAP1|WEAP|iron_sword|NAME|ID|NAME", "WEAP1|WEAP|iron_sword|FNAM|Name|FNAM",
                "WEAP1|WEAP|iron_sword|TXTS|First|TXTS", "WEAP1|WEAP|iron_sword|TXTS|Second|TXTS" } },
        { "Match Case", { .Text = "sword", .MatchCase = true },
            { "WEAP1|WEAP|iron_sword|NAME|ID|NAME", "WEAP1|WEAP|iron_sword|TXTS|First|TXTS" } },
        { "Whole phrase", { .Text = "sword", .WholePhrase = true },
            { "WEAP1|WEAP|iron_sword|TXTS|Second|TXTS" } },
        { "Whole phrase of the whole field", { .Text = "iron sword ", .WholePhrase = true },
            { "WEAP1|WEAP|iron_sword|FNAM|Name|FNAM" } },
        { "text within a subrecord type", { .SubRecordType = "FNAM", .Text = "a" },
            { "WEAP2|WEAP|dagger|FNAM|Name|FNAM", "NPC_3|NPC_|fargoth|FNAM|Name|FNAM" } },
        { "a number never matches", { .Text = "1234" }, {} },
    };
    for (const auto& testCase : cases) {
        sink_ = RecordingSink();
        EXPECT_EQ(Search(testCase.Criteria), testCase.Expected) << testCase.Name;
        EXPECT_EQ(Unpacked(), Rows {}) << testCase.Name;
    }
    EXPECT_TRUE(messages_.Messages.empty());
}

TEST_F(InstanceSearchTest, NoCriteriaListEveryRecordOfEveryCategoryWithoutUnpacking)
{
    const Rows found = Search({});
    // One row per record, with the header at index 0.
    ASSERT_EQ(found.size(), 5u);
    EXPECT_EQ(found.at(1), "WEAP1|WEAP|iron_sword|||");
    EXPECT_EQ(found.at(4), "NPC_4|NPC_|guard|||");
    EXPECT_EQ(sink_.Files.at(1), "Armoury.esp|" + (folder_ / "Armoury.esp").string());
    EXPECT_EQ(Unpacked(), Rows {});
    EXPECT_EQ(sink_.Steps.at(1), "Adding record WEAP1 iron_sword");
    // The three categories are the header's, WEAP and NPC_.
    EXPECT_EQ(sink_.Ends, 3) << "one end per category searched";
}

TEST_F(InstanceSearchTest, LeavesRecordsAsItFoundThemUnlessRecordsAreLeftUnpacked)
{
    file_->UnPackRecord("NPC_3", false);
    Search({ .Text = "o" });
    // NPC_3 was unpacked before the search and stays so; the records the search itself unpacked
    // are packed again.
    EXPECT_EQ(Unpacked(), (Rows { "NPC_3" }));

    sink_ = RecordingSink();
    Search({ .Text = "o" }, true);
    EXPECT_EQ(Unpacked(), (Rows { "TES30", "WEAP1", "WEAP2", "NPC_3", "NPC_4" }));
}

TEST_F(InstanceSearchTest, TemplateWithoutStringFieldsSearchesNoText)
{
    // NumbersTemplate has no string field, so 1234 has nowhere to match as text.
    Use(NumbersTemplate);
    EXPECT_EQ(Search({ .Text = "1234" }), Rows {});
    EXPECT_EQ(Unpacked(), Rows {});
    EXPECT_EQ(sink_.Ends, 3) << "each category still ends";
}

TEST_F(InstanceSearchTest, CancelStopsAtOnceWithoutAnotherRowOrEnd)
{
    // Cancels at the first Adding step, which is the one reported for the first row.
    sink_.OnStep = [](RecordingSink& sink) { sink.Cancel = sink.Steps.back().starts_with("Adding"); };
    const Rows found = Search({ .Text = "sword" });
    EXPECT_EQ(found, (Rows { "WEAP1|WEAP|iron_sword|NAME|ID|NAME" }))
        << "cancelled at the step of the first row";
    EXPECT_EQ(sink_.Ends, 1) << "only the header's category, searched before the cancel";
    // The record being worked on is left unpacked.
    EXPECT_EQ(Unpacked(), (Rows { "WEAP1" }));
}

TEST_F(InstanceSearchTest, ARecordWhoseBytesCannotHoldTheTextIsPassedOverUnread)
{
    // Collects the record keys named in Checking subrecord steps. 19 is the length of that prefix,
    // and unique folds the repeated steps for one record into one key.
    const auto checked = [this] {
        Rows records;
        for (const auto& step : sink_.Steps)
            if (step.starts_with("Checking subrecord "))
                records.push_back(step.substr(19, step.find(' ', 19) - 19));
        records.erase(std::unique(records.begin(), records.end()), records.end());
        return records;
    };
    EXPECT_EQ(Search({ .Text = "FARGOTH" }),
        (Rows { "NPC_3|NPC_|fargoth|NAME|ID|NAME", "NPC_3|NPC_|fargoth|FNAM|Name|FNAM" }));
    EXPECT_EQ(checked(), Rows { "NPC_3" }) << "the only record whose bytes hold the text in any case";

    sink_ = RecordingSink();
    // No record's bytes hold FARGOTH in that exact case, so none is read.
    EXPECT_EQ(Search({ .Text = "FARGOTH", .MatchCase = true }), Rows {});
    EXPECT_EQ(checked(), Rows {});

    sink_ = RecordingSink();
    // With leaveUnpacked set, every record is checked, even those whose bytes lack the text.
    Search({ .Text = "FARGOTH" }, true);
    EXPECT_EQ(checked(), (Rows { "TES30", "WEAP1", "WEAP2", "NPC_3", "NPC_4" }))
        << "records to be left unpacked are all unpacked, as before";
    EXPECT_TRUE(messages_.Messages.empty());
}

TEST_F(InstanceSearchTest, SearchWithoutStepsStillPulses)
{
    // No record has the subrecord type: no step is reported, but the window hears of every record passed.
    Search({ .SubRecordType = "XXXX" });
    EXPECT_TRUE(sink_.Steps.empty());
    // At least one pulse per record, and there are five records in all.
    EXPECT_GE(sink_.Pulses, 5);
}

TEST(SearchProgressPacerTest, ShowsEvery501stStepAcrossSearchesAndAfterTheInterval)
{
    // A clock that moves only when the test moves it.
    auto now = std::chrono::steady_clock::time_point {};
    SearchProgressPacer pacer(YieldPacer(SearchProgressPacer::Interval, [&now] { return now; }));
    int shown = 0;
    for (int step = 0; step < 500; ++step)
        shown += pacer.Step() ? 1 : 0;
    EXPECT_EQ(shown, 0);
    // No time has passed, so a pulse shows nothing.
    EXPECT_FALSE(pacer.Pulse());
    EXPECT_TRUE(pacer.Step()) << "the 501st step";
    // The show cleared the 501 steps counted so far.
    EXPECT_EQ(pacer.ProgressCount(), 0);

    now += std::chrono::milliseconds(99);
    EXPECT_FALSE(pacer.Pulse());
    now += std::chrono::milliseconds(1);
    EXPECT_TRUE(pacer.Pulse()) << "100 ms without a show";
    // The show just made at 100 ms starts the interval anew.
    EXPECT_FALSE(pacer.Pulse());
}

} // namespace
} // namespace sorlent::test
