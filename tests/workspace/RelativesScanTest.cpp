/*
 * Tests RecurseRelatives, the scan that lists the relatives of selected records or subrecords
 * together with a proposed action for each. Each test opens a small file through RelativesFixture,
 * using PeopleTemplate rules whose NPC_.NPCS instructions vary, runs Scan or ScanMarks, and
 * compares Listed(). Each listed line gives the record or subrecord key, the generation, the
 * action, the kind and the entry it was reached from. The cases cover proposed actions per edit
 * and requirement level, selected subrecords and their groups, exact ID matching and reference
 * rules, and keeping a list across scans with clear false. They also cover the workspace's state
 * during and after a scan, failures, and a reference index that no longer matches the records.
 */
#include "workspace/esFiles.h"

#include "RelativesFixture.h"
#include "engine/esfile.h"
#include "model/esError.h"
#include "support/ScriptedMessageService.h"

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

// ---- what a scan lists, by the edit asked for and the template's requirement rules -----------------

struct ScenarioCase
{
    const char* Name;
    // Inserted into the NPC_.NPCS section before its SpellID field, so it sets the spell
    // reference's requirement level and AllowNull.
    const char* NpcsEntries; ///< instructions of NPC_.NPCS
    const char* RecordKey; ///< the selection
    eesRelativeType Direction;
    EditAction Action;
    // Decides whether the dependants of a cut are cut or deleted.
    bool SafeCut;
    Lines Expected;
};

void PrintTo(const ScenarioCase& row, std::ostream* out)
{
    *out << row.Name;
}

class Scenario : public test::RelativesFixture, public testing::WithParamInterface<ScenarioCase>
{ };

TEST_P(Scenario, listsTheRelativesWithTheirProposedActions)
{
    const auto& row = GetParam();
    Open(People(), PeopleTemplate(row.NpcsEntries));
    // SafeCut is set on the workspace, not on the file, before the scan reads it.
    files.SetSafeCutBehaviour(row.SafeCut);
    // Scan empties the list first, since clear defaults to true.
    Scan(row.RecordKey, "", row.Direction, row.Action);
    EXPECT_EQ(Listed(), row.Expected);
}

// Worked through the third row: fargoth's NPCS names fireball and is required in NPC_ at level 2,
// so deleting SPEL1 takes all of NPC_3 at generation 1. The guard's AI_E names fargoth and has no
// requirement, so only that subrecord follows, at generation 2. In the cut rows the ancestor pass
// then lists RACE2, which NPC_3's required RNAM names, and the guard's NAME, which his AI_E's
// record requires, both at generation 3 and proposed for copy. An edit with no proposal for a
// direction lists that direction's relatives with None.
INSTANTIATE_TEST_SUITE_P(Table, Scenario,
    testing::Values(
        // An optional reference goes with its subrecord only.
        ScenarioCase { "deleteSpellKnownThroughOptionalSubrecord", "@Requirement = 0", "SPEL1", esrDescendent,
            EditDelete, false, { "SPEL1 g0 Delete root", "NPC_3.NPCS g1 Delete desc <- SPEL1" } },
        // A subrecord required only within its group does not take its record along.
        ScenarioCase { "deleteSpellKnownThroughSubrecordRequiredInItsGroup", "@Requirement = 1", "SPEL1",
            esrDescendent, EditDelete, false,
            { "SPEL1 g0 Delete root", "NPC_3.NPCS g1 Delete desc <- SPEL1" } },
        // A reference the record cannot do without takes the record, and then whoever refers to it.
        ScenarioCase { "deleteSpellKnownThroughRequiredSubrecord", "@Requirement = 2", "SPEL1", esrDescendent,
            EditDelete, false,
            { "SPEL1 g0 Delete root", "NPC_3 g1 Delete desc <- SPEL1",
                "NPC_5.AI_E g2 Delete desc <- NPC_3" } },
        // ... unless the reference may be cleared; a cleared subrecord is not followed any further.
        ScenarioCase { "deleteSpellKnownThroughRequiredSubrecordThatAllowsNull",
            "@Requirement = 2\n@AllowNull = True", "SPEL1", esrDescendent, EditDelete, false,
            { "SPEL1 g0 Delete root", "NPC_3.NPCS g1 Clear desc <- SPEL1" } },
        ScenarioCase { "allowNullCountsOnlyForRequiredSubrecords", "@Requirement = 1\n@AllowNull = True",
            "SPEL1", esrDescendent, EditDelete, false,
            { "SPEL1 g0 Delete root", "NPC_3.NPCS g1 Delete desc <- SPEL1" } },
        ScenarioCase { "copyNpcNeedsItsRaceAndSpell", "", "NPC_3", esrAncestor, EditCopy, false,
            { "NPC_3 g0 Copy root", "RACE2 g1 Copy anc <- NPC_3", "SPEL1 g1 Copy anc <- NPC_3" } },
        // A cut searches the descendants first, then the ancestors of everything listed, continuing the
        // generations.
        ScenarioCase { "cutSpellDeletesDependantsWithoutSafeCut", "@Requirement = 2", "SPEL1", esrBoth,
            EditCut, false,
            { "SPEL1 g0 Cut root", "NPC_3 g1 Delete desc <- SPEL1", "NPC_5.AI_E g2 Delete desc <- NPC_3",
                "RACE2 g3 Copy anc <- NPC_3", "NPC_5.NAME g3 Copy anc <- NPC_5.AI_E" } },
        ScenarioCase { "cutSpellCutsDependantsWithSafeCut", "@Requirement = 2", "SPEL1", esrBoth, EditCut,
            true,
            { "SPEL1 g0 Cut root", "NPC_3 g1 Cut desc <- SPEL1", "NPC_5.AI_E g2 Cut desc <- NPC_3",
                "RACE2 g3 Copy anc <- NPC_3", "NPC_5.NAME g3 Copy anc <- NPC_5.AI_E" } },
        ScenarioCase { "copyProposesNothingForDescendants", "@Requirement = 2", "SPEL1", esrDescendent,
            EditCopy, false,
            { "SPEL1 g0 Copy root", "NPC_3 g1 None desc <- SPEL1", "NPC_5.AI_E g2 None desc <- NPC_3" } },
        ScenarioCase { "deleteProposesNothingForAncestors", "", "NPC_3", esrAncestor, EditDelete, false,
            { "NPC_3 g0 Delete root", "RACE2 g1 None anc <- NPC_3", "SPEL1 g1 None anc <- NPC_3" } },
        ScenarioCase { "clearProposesNothing", "@Requirement = 2", "SPEL1", esrDescendent, EditClear, false,
            { "SPEL1 g0 Clear root", "NPC_3 g1 None desc <- SPEL1", "NPC_5.AI_E g2 None desc <- NPC_3" } }),
    [](const testing::TestParamInfo<ScenarioCase>& info) { return std::string(info.param.Name); });

// ---- selected subrecords ---------------------------------------------------------------------------------

/// The layout of XSPL, the second subrecord of fargoth's spell group (People(true)), with the instructions
/// `xsplEntries`.
std::shared_ptr<Config> SpellGroupTemplate(std::string_view npcsEntries, std::string_view xsplEntries = "")
{
    // The XSPL section is appended after the rest of the template, with Charges as a four-byte
    // LONG holding the Long the builder writes.
    return PeopleTemplate(npcsEntries, "[NPC_.XSPL]\n" + std::string(xsplEntries) + "\nCharges = LONG,4\n");
}

class SelectedSubrecord : public test::RelativesFixture
{ };

TEST_F(SelectedSubrecord, ofLevelOneTakesTheRestOfItsGroupAlong)
{
    // NPCS is required within its group (level 1) here, and XSPL, which follows it in fargoth's
    // spell group, has no requirement of its own.
    Open(People(true), SpellGroupTemplate("@Requirement = 1"));
    // Deleting the selected NPCS takes XSPL along as generation 1, and the record stays.
    Scan("NPC_3", "NPCS", esrDescendent, EditDelete);
    EXPECT_EQ(Listed(), (Lines { "NPC_3.NPCS g0 Delete root", "NPC_3.XSPL g1 Delete desc <- NPC_3.NPCS" }));
}

TEST_F(SelectedSubrecord, ofLevelTwoTakesItsRecordAlongAndStaysListed)
{
    Open(People(true), SpellGroupTemplate("@Requirement = 1"));
    // RNAM is required at level 2, so deleting it takes NPC_3 whole, and the guard's AI_E through
    // it; the RNAM entry itself stays listed as the root.
    Scan("NPC_3", "RNAM", esrDescendent, EditDelete);
    EXPECT_EQ(Listed(),
        (Lines { "NPC_3.RNAM g0 Delete root", "NPC_3 g1 Delete desc <- NPC_3.RNAM",
            "NPC_5.AI_E g2 Delete desc <- NPC_3" }));
}

TEST_F(SelectedSubrecord, needsWhatItRefersToAndWhatItsRecordRequires)
{
    // NPCS is packed when its record is unpacked for the scan; its spell is found all the same.
    Open(People(true), SpellGroupTemplate("@Requirement = 1", "@Requirement = 1"));
    // With XSPL also at level 1, copying NPCS needs the spell it names, the record's level-2 NAME
    // and RNAM, and XSPL from its group; RACE2 then follows from RNAM at generation 2.
    Scan("NPC_3", "NPCS", esrAncestor, EditCopy);
    EXPECT_EQ(Listed(),
        (Lines { "NPC_3.NPCS g0 Copy root", "SPEL1 g1 Copy anc <- NPC_3.NPCS",
            "NPC_3.NAME g1 Copy anc <- NPC_3.NPCS", "NPC_3.RNAM g1 Copy anc <- NPC_3.NPCS",
            "NPC_3.XSPL g1 Copy anc <- NPC_3.NPCS", "RACE2 g2 Copy anc <- NPC_3.RNAM" }));
}

// ---- which references count ------------------------------------------------------------------------------

/// Two spells whose IDs contain one another, each known by one person.
DataFileBuilder SpellsWithinSpells()
{
    // SPEL1 fire and SPEL2 fireball; NPC_3 ajira knows fireball and NPC_4 brelyna knows fire, so a
    // substring match would cross the pairs.
    DataFileBuilder builder;
    builder.Header()
        .Record("SPEL")
        .SubZ("NAME", "fire")
        .Record("SPEL")
        .SubZ("NAME", "fireball")
        .Record("NPC_")
        .SubZ("NAME", "ajira")
        .Sub("NPCS", Fields().Text("fireball", 32))
        .Record("NPC_")
        .SubZ("NAME", "brelyna")
        .Sub("NPCS", Fields().Text("fire", 32));
    return builder;
}

struct SubstringCase
{
    const char* Name;
    const char* Selected;
    Lines Expected;
};

void PrintTo(const SubstringCase& row, std::ostream* out)
{
    *out << row.Name;
}

class IdWithinAnotherId : public test::RelativesFixture, public testing::WithParamInterface<SubstringCase>
{ };

TEST_P(IdWithinAnotherId, doesNotMatchIt)
{
    Open(SpellsWithinSpells(), PeopleTemplate());
    // Each spell's scan finds only the person who names its ID exactly.
    Scan(GetParam().Selected, "", esrDescendent, EditDelete);
    EXPECT_EQ(Listed(), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Table, IdWithinAnotherId,
    testing::Values(SubstringCase { "shorterSelected", "SPEL1",
                        { "SPEL1 g0 Delete root", "NPC_4.NPCS g1 Delete desc <- SPEL1" } },
        SubstringCase {
            "longerSelected", "SPEL2", { "SPEL2 g0 Delete root", "NPC_3.NPCS g1 Delete desc <- SPEL2" } }),
    [](const testing::TestParamInfo<SubstringCase>& info) { return std::string(info.param.Name); });

class ReferenceRules : public test::RelativesFixture
{ };

TEST_F(ReferenceRules, aReferenceWhoseRuleDoesNotNameTheListedRecordsTypeIsNotFollowed)
{
    // The guard's AI_E may only name people; a spell that shares fargoth's ID is not followed.
    DataFileBuilder builder;
    // SPEL1 is named fargoth, and the guard, NPC_2, names fargoth in AI_E, whose text lookup
    // points only at NPC_ records.
    builder.Header()
        .Record("SPEL")
        .SubZ("NAME", "fargoth")
        .Record("NPC_")
        .SubZ("NAME", "guard")
        .Sub("AI_E", Fields().Text("fargoth", 32));
    Open(builder, PeopleTemplate());
    Scan("SPEL1", "", esrDescendent, EditDelete);
    // Only the root is listed: a matching ID in a reference meant for another record type is not
    // followed.
    EXPECT_EQ(Listed(), (Lines { "SPEL1 g0 Delete root" }));
}

// ---- keeping the list of the scan before (clear False) ------------------------------------------------

class KeptList : public test::RelativesFixture
{ };

TEST_F(KeptList, fetchingDescendantsAddsToTheListAndKeepsTheUsersActions)
{
    Open(People(), PeopleTemplate("@Requirement = 0"));
    // NPCS at level 0 is optional; the ancestors of NPC_3 are still RACE2 and SPEL1, both proposed
    // for copy.
    Scan("NPC_3", "", esrAncestor, EditCopy);
    // Relatives are keyed by the file key and the record key joined by a dot; this user change to
    // None is what the kept list must preserve.
    files.esRelatives->Item(std::string(fileKey + ".SPEL1"))->Action = EditNone;

    // The last ancestors' pass added nothing; the fetch still searches from everything listed.
    Scan("NPC_3", "", esrDescendent, EditNone, false);
    EXPECT_EQ(Listed(),
        (Lines { "NPC_3 g0 Copy root", "RACE2 g1 Copy anc <- NPC_3", "SPEL1 g1 None anc <- NPC_3",
            "NPC_4 g2 None desc <- RACE2", "NPC_5.AI_E g2 None desc <- NPC_3" }));
}

TEST_F(KeptList, startingEntriesListedBeforeKeepTheirActionsAndTheOthersAreAdded)
{
    auto file = Open(People(), PeopleTemplate());
    // Only SPEL1 is listed: the spell names nothing of its own.
    Scan("SPEL1", "", esrAncestor, EditCopy);
    // The checked nodes become the starting entries of ScanMarks.
    file->CheckedNodes->Add("SPEL1", EditDelete);
    file->CheckedNodes->Add("RACE2", EditDelete);
    ScanMarks(esrAncestor, EditNone, false);
    // SPEL1 keeps the Copy from the earlier scan despite its checked Delete, while the newly added
    // RACE2 takes Delete from its checked node and not the scan's None.
    EXPECT_EQ(Listed(), (Lines { "SPEL1 g0 Copy root", "RACE2 g0 Delete root" }));
}

TEST_F(KeptList, aClearedListIsEmptiedFirst)
{
    Open(People(), PeopleTemplate());
    Scan("NPC_3", "", esrAncestor, EditCopy);
    Scan("SPEL1", "", esrAncestor, EditCopy);
    EXPECT_EQ(Listed(), (Lines { "SPEL1 g0 Copy root" }));
}

TEST_F(KeptList, fetchAfterASkippedScanFindsWhoRefersToARecordWhoseSubrecordEntryWasDropped)
{
    // Deleting the spell and the race finds fargoth twice in one pass: his NPCS (optional) and the whole
    // record (his race is required). His NPCS entry is dropped at the end, which moves the entries after
    // it. The skip stops the scan before it looks for who refers to fargoth.
    auto file = Open(People(), PeopleTemplate("@Requirement = 0"));
    // Both are checked with None, yet the starting entries carry the scan's Delete.
    file->CheckedNodes->Add("SPEL1", EditNone);
    file->CheckedNodes->Add("RACE2", EditNone);
    ScriptedWindow window;
    int added = 0;
    // Counts the scan's descendant-entry reports and asks for a cancel on the second one, through
    // the window's watch handle.
    window.OnWaiting = [&](std::int32_t, const std::string& text) {
        if (text.starts_with("Adding Descendant Entry ") && ++added == 2)
            files.CancelProcess(window.Watch());
    };
    ScanMarks(esrDescendent, EditDelete, true, &window);
    // After the cancel, fargoth is listed once, whole and reached from RACE2; his NPCS entry is
    // gone.
    ASSERT_EQ(Listed(),
        (Lines { "SPEL1 g0 Delete root", "RACE2 g0 Delete root", "NPC_3 g1 Delete desc <- RACE2" }));

    // The fetch with clear false resumes from every listed entry, so vivec and the guard are found
    // at generation 2 with the fetch's None.
    ScanMarks(esrDescendent, EditNone, false);
    EXPECT_EQ(Listed(),
        (Lines { "SPEL1 g0 Delete root", "RACE2 g0 Delete root", "NPC_3 g1 Delete desc <- RACE2",
            "NPC_4 g2 None desc <- RACE2", "NPC_5.AI_E g2 None desc <- NPC_3" }));
}

// ---- the workspace during and after a scan -----------------------------------------------------------

class ScanState : public test::RelativesFixture
{ };

TEST_F(ScanState, isBusyWithTheFileAndTheRulesWhileItRunsAndAtRestAfterwards)
{
    auto file = Open(People(), PeopleTemplate("@Requirement = 0"));
    ScriptedWindow window;
    bool seen = false;
    // Checked from within the scan: Busy is set, ScanFile names the scanned file and the
    // template's text lookups are loaded.
    window.OnWaiting = [&](std::int32_t, const std::string&) {
        seen = true;
        EXPECT_TRUE(files.Busy());
        EXPECT_EQ(files.ScanFile(), file);
        EXPECT_GT(files.esTextLookups->Count(), 0);
    };
    Scan("SPEL1", "", esrDescendent, EditDelete, true, &window);
    ASSERT_TRUE(seen);

    // Afterwards every piece of scan state is reset: not busy, no cancel pending, no progress
    // text, the lookups emptied and no scan file; the window was never asked to cancel.
    EXPECT_FALSE(files.Busy());
    EXPECT_FALSE(files.CancelRequested());
    EXPECT_EQ(files.ProgAction(), "");
    EXPECT_EQ(files.esTextLookups->Count(), 0);
    EXPECT_EQ(files.ScanFile(), nullptr);
    EXPECT_EQ(window.CancelCount, 0);
}

TEST_F(ScanState, leavesRecordsPackedAndHeaderViewsReleased)
{
    auto file = Open(People(), PeopleTemplate("@Requirement = 0"));
    // Kept to show that the scan leaves NPC_3's bytes unchanged.
    const auto before = file->Record("NPC_3").Data;
    Scan("SPEL1", "", esrDescendent, EditDelete);

    ASSERT_EQ(Listed(), (Lines { "SPEL1 g0 Delete root", "NPC_3.NPCS g1 Delete desc <- SPEL1" }));
    // Item is 1-based: entry 2 is the NPCS relative, the second listed.
    const auto& found = *files.esRelatives->Item(2);
    EXPECT_EQ(found.SubrecordType, "NPCS");
    // Index 3 is fargoth's place after the header, SPEL1 and RACE2.
    EXPECT_EQ(found.RecordIndex, 3);
    EXPECT_EQ(found.ID, "fargoth");
    EXPECT_EQ(found.RecordType, "NPC_");
    EXPECT_EQ(found.FileKey, fileKey);
    EXPECT_EQ(found.RelatedFileKey, fileKey);
    // The scan did not leave NPC_3's subrecord headers unpacked.
    EXPECT_FALSE(found.RecordSubHeadersUnPacked);
    // RecordCount is the highest index, so the loop covers the header and all five records; each
    // is packed again with its header view released.
    for (std::int32_t index = 0; index <= file->RecordCount; ++index) {
        EXPECT_TRUE(file->RecordView(index).Packed) << index;
        EXPECT_EQ(file->RecordView(index).SubRecHeaders, nullptr) << index;
    }
    EXPECT_EQ(file->Record("NPC_3").Data, before);
}

TEST_F(ScanState, leavesTheRecordsItVisitedUnpackedWhenTheWorkspaceSaysSo)
{
    auto file = Open(People(), PeopleTemplate("@Requirement = 2"));
    // With LeaveRecordsUnpacked set, the records the scan visited stay unpacked.
    files.SetLeaveRecordsUnpacked(true);
    Scan("SPEL1", "", esrDescendent, EditDelete);
    // Three entries: SPEL1, NPC_3 whole (NPCS at level 2) and the guard's AI_E.
    ASSERT_EQ(Listed().size(), 3u);
    EXPECT_FALSE(file->RecordView("SPEL1").Packed);
    EXPECT_FALSE(file->RecordView("NPC_3").Packed);
    // Vivec is not reached from SPEL1, so he was never unpacked.
    EXPECT_TRUE(file->RecordView("NPC_4").Packed);
}

// ---- failures ---------------------------------------------------------------------------------------------

class FailingScan : public test::RelativesFixture
{ };

TEST_F(FailingScan, ofAFileThatIsNotOpenRaisesAndLeavesTheWorkspaceAtRest)
{
    Open(People(), PeopleTemplate());
    // Other.esp is not in the workspace, so the scan raises esError before listing anything.
    EXPECT_THROW(
        files.RecurseRelatives("Other.esp", "SPEL1", "", esrDescendent, false, EditDelete, true, "", nullptr),
        esError);
    // Even after the throw, the scan state is reset.
    EXPECT_FALSE(files.Busy());
    EXPECT_EQ(files.esTextLookups->Count(), 0);
    EXPECT_EQ(files.ScanFile(), nullptr);
    EXPECT_EQ(files.ProgAction(), "");
}

TEST_F(FailingScan, ofARecordThatCannotBeUnpackedRaisesAndDropsAPendingCancel)
{
    auto file = Open(People(), PeopleTemplate());
    // The spell's only subrecord claims more bytes than the record holds.
    auto spell = file->Record("SPEL1");
    spell.Data.MutableData()[4] = 0x7F;
    // ReplaceRecord puts the altered copy back at index 1, where the scan reads it.
    file->ReplaceRecord(1, spell);
    // Constructed here, it collects the one message the failed unpack shows.
    test::ScriptedMessageService messages;

    ScriptedWindow window;
    // Asks to cancel on every report, so a cancel is pending when the unpack fails.
    window.OnWaiting = [&](std::int32_t, const std::string&) { files.CancelProcess(window.Watch()); };
    ScriptedWindow warmUp;
    for (int call = 0; call < 1000; ++call)
        files.ThrottledWaiting(&warmUp, -1, "", 1000); // the scan's first report is then forwarded

    // The unpack failure is raised as esError after one report naming SPEL1.
    EXPECT_THROW(Scan("SPEL1", "", esrDescendent, EditDelete, true, &window), esError);
    ASSERT_EQ(window.Texts("Unpacking record SPEL1").size(), 1u);
    EXPECT_EQ(messages.Messages.size(), 1u);
    EXPECT_FALSE(files.Busy());
    // The pending cancel is dropped, not delivered: no request remains and the window's
    // CancelCount stays 0.
    EXPECT_FALSE(files.CancelRequested());
    EXPECT_EQ(window.CancelCount, 0);
    EXPECT_EQ(files.esTextLookups->Count(), 0);
    EXPECT_EQ(files.ScanFile(), nullptr);

    // At rest again: the next request is delivered at once.
    files.CancelProcess(window.Watch());
    EXPECT_EQ(window.CancelCount, 1);
}

// ---- a reference index that no longer matches the records ---------------------------------------------

struct StaleCase
{
    const char* Name;
    bool CutLastRecord; ///< the array loses the guard, whose AI_E the index names
    bool Unpacked; ///< the guard, replaced without his AI_E, is held unpacked
};

void PrintTo(const StaleCase& row, std::ostream* out)
{
    *out << row.Name;
}

class StaleReferenceIndex : public test::RelativesFixture, public testing::WithParamInterface<StaleCase>
{ };

TEST_P(StaleReferenceIndex, entriesNamingWhatIsGoneAreSkipped)
{
    // The reference index is built at Open, before the records are changed below, so it still
    // names the guard's AI_E.
    auto file = Open(People(), PeopleTemplate());
    if (GetParam().CutLastRecord) {
        // The record array is shortened so that it no longer holds the guard the index names.
        file->ResizeRecords(4);
        file->RecordCount = 4;
    } else {
        // Otherwise the guard keeps his place, but his body is replaced by one holding only NAME.
        auto guard = file->Record("NPC_5");
        DataFileBuilder nameOnly;
        nameOnly.Record("NPC_").SubZ("NAME", "guard");
        // This builder has no header, so its record 0 is the NPC_; Size is set to the new body's
        // length.
        guard.Data = nameOnly.Records()[0].Body;
        guard.Size = static_cast<std::int32_t>(guard.Data.size());
        file->ReplaceRecord(5, guard);
        if (GetParam().Unpacked)
            file->UnPackRecord(5, false);
    }

    // Fargoth's only descendant in the index is the guard's AI_E, which no longer exists; that
    // index entry is skipped instead of raising.
    Scan("NPC_3", "", esrDescendent, EditDelete);
    EXPECT_EQ(Listed(), (Lines { "NPC_3 g0 Delete root" }));
    if (!GetParam().CutLastRecord) {
        // The guard's subrecord headers are released whether his record was held packed or
        // unpacked.
        EXPECT_EQ(file->RecordView(5).SubRecHeaders, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, StaleReferenceIndex,
    testing::Values(StaleCase { "recordNumberPastTheEnd", true, false },
        StaleCase { "subrecordNumberPastAPackedRecordsEnd", false, false },
        StaleCase { "subrecordNumberPastAnUnpackedRecordsEnd", false, true }),
    [](const testing::TestParamInfo<StaleCase>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace sorlent
