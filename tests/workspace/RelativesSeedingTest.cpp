/*
 * Tests how a relatives scan chooses its starting entries (generation g0) from a file's marks or
 * from a selected record or category, how it reports progress, and when a cancel takes effect.
 * Each test opens a file through RelativesFixture and adds marks to the file's CheckedNodes. It
 * then runs ScanMarks, Scan or RecurseRelatives and compares Listed() with expected lines of the
 * form "key gN Action role". SeedLines narrows those lines to the starting entries, and CallLines
 * flattens the window's calls into "percent:text".
 */
#include "workspace/esFiles.h"

#include "RelativesFixture.h"
#include "engine/esfile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sorlent {
namespace {

using test::DataFileBuilder;
using test::Fields;
using test::People;
using test::PeopleTemplate;
using test::ScriptedWindow;

using Lines = std::vector<std::string>;

/// The starting entries among the listed lines.
Lines SeedLines(const Lines& listed)
{
    // Keeps the order of the listed lines. Only lines containing " g0 " pass, so "NPC_121.NPCS g1
    // Delete desc <- SPEL5" is dropped.
    Lines seeds;
    for (const auto& line : listed)
        if (line.find(" g0 ") != std::string::npos)
            seeds.push_back(line);
    return seeds;
}

/// The calls a window received, one line each: percent, ":", text.
Lines CallLines(const ScriptedWindow& window, std::string_view prefix = "")
{
    Lines lines;
    // An empty prefix matches every action. A call with percent 40 and text "Adding record
    // SPEL101" becomes "40:Adding record SPEL101".
    for (const auto& call : window.Calls)
        if (call.Action.starts_with(prefix))
            lines.push_back(std::to_string(call.Percent) + ":" + call.Action);
    return lines;
}

// ---- the starting entries from the file's marks ---------------------------------------------------------

struct Mark
{
    // Written as a category ("NPC_"), a record ("NPC_3") or a record and subrecord ("NPC_3.NPCS").
    const char* Key;
    EditAction Action;
};

struct MarksCase
{
    const char* Name;
    std::vector<Mark> Marks;
    // The g0 lines in the order the scan lists them.
    Lines Expected;
};

// Lets gtest show the row's name in failure output rather than its bytes.
void PrintTo(const MarksCase& row, std::ostream* out)
{
    *out << row.Name;
}

class SeedingFromMarks : public test::RelativesFixture, public testing::WithParamInterface<MarksCase>
{ };

TEST_P(SeedingFromMarks, listsRecordsThenCategoriesThenSubrecordsEachWithItsMarksAction)
{
    auto file = Open(People(), PeopleTemplate());
    for (const auto& mark : GetParam().Marks)
        file->CheckedNodes->Add(mark.Key, mark.Action);
    // EditNone as the scan's action leaves each mark's own action on its entry, as the expected
    // Copy and Delete show.
    ScanMarks(esrAncestor, EditNone);
    EXPECT_EQ(SeedLines(Listed()), GetParam().Expected);
}

// In aCategoryAddsItsRecordsNotListedYet, record NPC_4 is listed first as Delete. The category
// NPC_ then adds only NPC_3 and NPC_5 with Copy. In the last row, NPC_9.NAME names a record the
// file lacks, so the later mark NPC_3.NPCS is never seeded.
INSTANTIATE_TEST_SUITE_P(Table, SeedingFromMarks,
    testing::Values(MarksCase { "recordAndOneOfItsSubrecordsGiveOneEntry",
                        { { "NPC_3", EditCopy }, { "NPC_3.NPCS", EditDelete } }, { "NPC_3 g0 Copy root" } },
        MarksCase { "recordsComeFirstWhateverTheOrderOfTheMarks",
            { { "NPC_3.NPCS", EditDelete }, { "NPC_3", EditCopy } }, { "NPC_3 g0 Copy root" } },
        MarksCase { "aCategoryAddsItsRecordsNotListedYet", { { "NPC_", EditCopy }, { "NPC_4", EditDelete } },
            { "NPC_4 g0 Delete root", "NPC_3 g0 Copy root", "NPC_5 g0 Copy root" } },
        MarksCase { "shortKeysAndCategoriesTheFileLacksAddNothing",
            { { "NPC", EditCopy }, { "BOOK", EditCopy } }, {} },
        MarksCase { "aSubrecordMarkIgnoresPartsAfterItsSecond", { { "NPC_4.RNAM.x", EditCut } },
            { "NPC_4.RNAM g0 Cut root" } },
        MarksCase { "aMarkOfARecordTheFileLacksEndsTheSeeding",
            { { "NPC_4", EditDelete }, { "NPC_9.NAME", EditCopy }, { "NPC_3.NPCS", EditCopy } },
            { "NPC_4 g0 Delete root" } }),
    [](const testing::TestParamInfo<MarksCase>& info) { return std::string(info.param.Name); });

class Seeding : public test::RelativesFixture
{ };

TEST_F(Seeding, theScansActionOverridesTheMarksActions)
{
    auto file = Open(People(), PeopleTemplate());
    file->CheckedNodes->Add("NPC_3", EditCopy);
    file->CheckedNodes->Add("NPC_4.RNAM", EditCopy);
    // Both Copy marks come out as Delete, the scan's action, including the subrecord entry.
    ScanMarks(esrDescendent, EditDelete);
    EXPECT_EQ(SeedLines(Listed()), (Lines { "NPC_3 g0 Delete root", "NPC_4.RNAM g0 Delete root" }));
}

TEST_F(Seeding, aSelectedRecordTypeListsEveryRecordOfItsCategory)
{
    Open(People(), PeopleTemplate());
    // A category key as the selection seeds every NPC_ record, each with the given action None.
    files.RecurseRelatives(fileKey, "", "", esrDescendent, false, EditNone, true, "NPC_", nullptr);
    EXPECT_EQ(
        SeedLines(Listed()), (Lines { "NPC_3 g0 None root", "NPC_4 g0 None root", "NPC_5 g0 None root" }));

    files.RecurseRelatives(fileKey, "", "", esrDescendent, false, EditDelete, true, "BOOK", nullptr);
    // The whole list is empty, so the first call's three entries do not remain after the second
    // call.
    EXPECT_EQ(Listed(), Lines {});
}

TEST_F(Seeding, aSelectedRecordTheFileLacksListsNothing)
{
    Open(People(), PeopleTemplate());
    Scan("NPC_9", "", esrBoth, EditCut);
    EXPECT_EQ(Listed(), Lines {});
    // Nothing is left running after a selection that finds no record.
    EXPECT_FALSE(files.Busy());
}

// ---- progress ------------------------------------------------------------------------------------------

/// A header and `count` spells, spell1 to spell{count}, at the indices 1 to `count`.
DataFileBuilder Spells(int count)
{
    // The header takes index 0, so spell n sits at index n and is keyed "SPEL" followed by n.
    DataFileBuilder builder;
    builder.Header();
    for (int number = 1; number <= count; ++number)
        builder.Record("SPEL").SubZ("NAME", "spell" + std::to_string(number));
    return builder;
}

struct ProgressCase
{
    const char* Name;
    bool ByCategory; ///< one mark SPEL rather than one mark per record
};

void PrintTo(const ProgressCase& row, std::ostream* out)
{
    *out << row.Name;
}

class SeedingProgress : public test::RelativesFixture, public testing::WithParamInterface<ProgressCase>
{ };

TEST_P(SeedingProgress, tellsTheWindowOnEvery101stRecordWithItsPercent)
{
    auto file = Open(Spells(250), PeopleTemplate());
    // Both branches seed the same 250 records, so the rows expect the same reports.
    if (GetParam().ByCategory) {
        file->CheckedNodes->Add("SPEL", EditNone);
    } else {
        for (int number = 1; number <= 250; ++number)
            file->CheckedNodes->Add("SPEL" + std::to_string(number), EditNone);
    }
    ScriptedWindow window;
    ScanMarks(esrAncestor, EditCopy, true, &window);

    // 101 of 250 is 40.4 %, 202 of 250 is 80.8 %. The search's reports that follow stay below their
    // interval.
    EXPECT_EQ(CallLines(window), (Lines { "40:Adding record SPEL101", "81:Adding record SPEL202" }));
    // Throttling only thins the reports; every spell is still listed.
    EXPECT_EQ(files.esRelatives->Count(), 250);
}

INSTANTIATE_TEST_SUITE_P(Table, SeedingProgress,
    testing::Values(ProgressCase { "recordMarks", false }, ProgressCase { "categoryMark", true }),
    [](const testing::TestParamInfo<ProgressCase>& info) { return std::string(info.param.Name); });

TEST_F(SeedingProgress, eachReferringEntryIsToldAfterItsIndexEntry)
{
    DataFileBuilder builder;
    // Fireball is at index 1, and the three NPCs are at 2 to 4, each with an NPCS naming
    // "fireball".
    builder.Header().Record("SPEL").SubZ("NAME", "fireball");
    for (const auto* name : { "ajira", "brelyna", "galbedir" })
        builder.Record("NPC_").SubZ("NAME", name).Sub("NPCS", Fields().Text("fireball", 32));
    Open(builder, PeopleTemplate());
    ScriptedWindow window;
    Scan("SPEL1", "", esrDescendent, EditDelete, true, &window);

    // Each referring NPC gives one report, with the spell name in upper case and percent -1.
    EXPECT_EQ(CallLines(window), Lines(3, "-1:Adding Descendant Entry NPC_/NPCS FIREBALL"));
    // The seed SPEL1 plus its three descendants.
    EXPECT_EQ(Listed().size(), 4u);
}

// ---- cancel ----------------------------------------------------------------------------------------------

class Cancel : public test::RelativesFixture
{ };

TEST_F(Cancel, duringTheSeedingEndsEachPassAfterOneMarkAndTheSearchStillRuns)
{
    // 120 spells, fargoth who knows spell5, vivec with an FNAM. The first mark is vivec's FNAM, the last
    // the category NPC_; the window asks to cancel at its first report, on the 101st record.
    auto builder = Spells(120);
    // With spells at 1 to 120, fargoth takes index 121 and vivec 122, which gives the keys NPC_121
    // and NPC_122.
    builder.Record("NPC_").SubZ("NAME", "fargoth").Sub("NPCS", Fields().Text("spell5", 32));
    builder.Record("NPC_").SubZ("NAME", "vivec").SubZ("FNAM", "Vivec");
    auto file = Open(builder, PeopleTemplate());
    file->CheckedNodes->Add("NPC_122.FNAM", EditNone);
    for (int number = 1; number <= 120; ++number)
        file->CheckedNodes->Add("SPEL" + std::to_string(number), EditNone);
    file->CheckedNodes->Add("NPC_", EditNone);

    ScriptedWindow window;
    int cancelsAtSeedingEnd = -1;
    // The first "Adding record" report asks to cancel. The first descendant report records how
    // many call backs the window has had by then.
    window.OnWaiting = [&](std::int32_t, const std::string& text) {
        if (text.starts_with("Adding record "))
            files.CancelProcess(window.Watch());
        if (text.starts_with("Adding Descendant Entry "))
            cancelsAtSeedingEnd = window.CancelCount;
    };
    ScanMarks(esrDescendent, EditDelete, true, &window);

    Lines expectedSeeds;
    for (int number = 1; number <= 101; ++number)
        expectedSeeds.push_back("SPEL" + std::to_string(number) + " g0 Delete root");
    expectedSeeds.push_back("NPC_122.FNAM g0 Delete root");
    const auto listed = Listed();
    // SPEL1 to SPEL101 end the records pass, NPC_ adds no record, and the subrecord mark still
    // gives one entry.
    EXPECT_EQ(SeedLines(listed), expectedSeeds);
    // 102 of 122 marks.
    EXPECT_EQ(CallLines(window, "Adding "),
        (Lines { "84:Adding record SPEL101", "-1:Adding Descendant Entry NPC_/NPCS SPELL5" }));
    // The descendant search runs after the cancelled seeding and finds fargoth through spell5.
    EXPECT_EQ(listed.back(), "NPC_121.NPCS g1 Delete desc <- SPEL5");
    // One call back before the first descendant report shows the cancel was delivered when seeding
    // ended.
    EXPECT_EQ(cancelsAtSeedingEnd, 1);
    EXPECT_EQ(window.CancelCount, 1);
    // Delivering the cancel also clears the request.
    EXPECT_FALSE(files.CancelRequested());
}

TEST_F(Cancel, duringTheDescendantsStopsThemAndTheAncestorsStillRun)
{
    Open(People(), PeopleTemplate("@Requirement = 2"));
    ScriptedWindow window;
    window.OnWaiting = [&](std::int32_t, const std::string& text) {
        if (text.starts_with("Adding Descendant Entry "))
            files.CancelProcess(window.Watch());
    };
    // Scanning both ways lets the test see the ancestor pass run after the descendants were
    // stopped.
    Scan("SPEL1", "", esrBoth, EditCut, true, &window);

    // Who follows fargoth (the next generation of descendants) is not looked for; his race is.
    EXPECT_EQ(Listed(),
        (Lines { "SPEL1 g0 Cut root", "NPC_3 g1 Delete desc <- SPEL1", "RACE2 g2 Copy anc <- NPC_3" }));
    EXPECT_EQ(window.CancelCount, 1);
    EXPECT_FALSE(files.CancelRequested());
}

} // namespace
} // namespace sorlent
