#include "workspace/esFiles.h"

#include "RelativesFixture.h"
#include "engine/FieldCodec.h"
#include "engine/TemplateStore.h"
#include "engine/esfile.h"
#include "platform/YieldHook.h"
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

/// The people, and two more followers: 6 "scout" follows vivec, 7 "spy" follows "FARGOTH" in capitals.
DataFileBuilder Followers()
{
    auto builder = People();
    builder.Record("NPC_").SubZ("NAME", "scout").Sub("AI_E", Fields().Text("vivec", 32));
    builder.Record("NPC_").SubZ("NAME", "spy").Sub("AI_E", Fields().Text("FARGOTH", 32));
    return builder;
}

class IDReferenceRename : public test::RelativesFixture
{
protected:
    /// Gives the record `recordKey` of `target` the ID `newID` the way the record form does: its NAME field
    /// changes and GetID moves the previous ID into OldID.
    static void Rename(esfile& target, const std::string& recordKey, const std::string& newID)
    {
        target.UnPackRecord(recordKey, false);
        ASSERT_TRUE(target.UnpackSubRecord(recordKey, "NAME"));
        target.Record(recordKey).SubRecords->Item("NAME")->Properties()->Item("ID")->Data = newID;
        target.GetID(recordKey);
        target.PackRecord(recordKey, false);
    }

    /// Opens a second file, "Other.esp", composed by `builder` and read with the workspace's template.
    std::shared_ptr<esfile> OpenOther(const DataFileBuilder& builder)
    {
        auto other = std::make_shared<esfile>();
        other->FormatTemplate = std::const_pointer_cast<Config>(files.Config());
        other->FileTitle = "Other.esp";
        other->IndexFolder = folder / "Indices";
        test::LoadBuilt(*other, builder, folder / "Other.esp");
        EXPECT_NE(files.Add(other->FileName, other), nullptr);
        return other;
    }

    /// Lists the record keys for the rename, in order.
    void List(const Lines& recordKeys)
    {
        for (const auto& key : recordKeys)
            ASSERT_NE(idList.Add(key, EditNone), nullptr);
    }

    /// Runs the rename on the fixture's file, collecting the reported texts.
    void Run(bool checkAllFiles = false) { files.ChangeIDReferences(fileKey, idList, checkAllFiles, &cbsv); }

    /// The field's value as text, read through the file like any reader would; the record is packed again
    /// when it was packed.
    static std::string Field(esfile& target, const std::string& recordKey, const std::string& subRecordKey,
        const std::string& property)
    {
        const bool packed = target.RecordView(recordKey).Packed;
        target.UnPackRecord(recordKey, false);
        EXPECT_TRUE(target.UnpackSubRecord(recordKey, subRecordKey));
        const auto value = ValueText(
            target.Record(recordKey).SubRecords->Item(subRecordKey)->Properties()->Item(property)->Data);
        if (packed)
            target.PackRecord(recordKey, false);
        return value;
    }

    test::ScriptedMessageService messages;
    esCheckedEntries idList;
    esCallbackStringValue cbsv;
    Lines reported;

    void SetUp() override
    {
        cbsv.StringValue = [this](std::string& text) { reported.push_back(text); };
    }
};

// ---- which fields change, by the renames listed ------------------------------------------------------

struct RenameCase
{
    const char* Name;
    std::vector<std::pair<std::string, std::string>> Renames; ///< record key, new ID, in list order
    Lines Expected; ///< the AI_E targets of guard, scout and spy, then fargoth's spell and race
    Lines Reported;
};

void PrintTo(const RenameCase& row, std::ostream* out)
{
    *out << row.Name;
}

class RenameTable : public IDReferenceRename, public testing::WithParamInterface<RenameCase>
{ };

TEST_P(RenameTable, pointsEveryReferringFieldAtTheNewID)
{
    const auto& row = GetParam();
    const auto file = Open(Followers(), PeopleTemplate());
    for (const auto& [key, newID] : row.Renames) {
        Rename(*file, key, newID);
        ASSERT_NE(idList.Add(key, EditNone), nullptr);
    }
    Run();
    const Lines fields { Field(*file, "NPC_5", "AI_E", "TargetID"), Field(*file, "NPC_6", "AI_E", "TargetID"),
        Field(*file, "NPC_7", "AI_E", "TargetID"), Field(*file, "NPC_3", "NPCS", "SpellID"),
        Field(*file, "NPC_3", "RNAM", "Race") };
    EXPECT_EQ(fields, row.Expected);
    EXPECT_EQ(reported, row.Reported);
    EXPECT_TRUE(messages.Texts().empty());
    EXPECT_FALSE(files.Busy());
    EXPECT_FALSE(files.CancelRequested());
    EXPECT_EQ(files.esTextLookups->Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, RenameTable,
    testing::Values(
        RenameCase { "spellRenamed", { { "SPEL1", "firebolt" } },
            { "fargoth", "vivec", "FARGOTH", "firebolt", "Dark Elf" }, { "NPC_/NPCS/SpellID  fargoth" } },
        // A field holding the old ID in other letters is a reference all the same.
        RenameCase { "followedNpcRenamedWhateverTheLetterCase", { { "NPC_3", "fargoth2" } },
            { "fargoth2", "vivec", "fargoth2", "fireball", "Dark Elf" },
            { "NPC_/AI_E/TargetID  guard", "NPC_/AI_E/TargetID  spy" } },
        // A to B, then B to C: each field follows the record it pointed at before the run.
        RenameCase { "chainedRenamesFollowTheirOwnRecords", { { "NPC_3", "vivec" }, { "NPC_4", "vivec2" } },
            { "vivec", "vivec2", "vivec", "fireball", "Dark Elf" },
            { "NPC_/AI_E/TargetID  guard", "NPC_/AI_E/TargetID  scout", "NPC_/AI_E/TargetID  spy" } },
        RenameCase { "idSetBackToItselfRenamesNothing", { { "SPEL1", "fireball" } },
            { "fargoth", "vivec", "FARGOTH", "fireball", "Dark Elf" }, {} },
        RenameCase { "noListedRecordRenamesNothing", {},
            { "fargoth", "vivec", "FARGOTH", "fireball", "Dark Elf" }, {} }));

TEST_F(IDReferenceRename, recordWithoutPreviousIDRenamesNoEmptyField)
{
    auto builder = People();
    builder.Record("NPC_").SubZ("NAME", "loner").Sub("AI_E", Fields().Text("", 32));
    const auto file = Open(builder, PeopleTemplate());
    List({ "NPC_3" }); // never renamed: its OldID is empty
    Run();
    EXPECT_EQ(Field(*file, "NPC_6", "AI_E", "TargetID"), "");
    EXPECT_TRUE(reported.empty());
    EXPECT_FALSE(file->Changed());
}

TEST_F(IDReferenceRename, staleRecordIndexIsLookedUpAgainByKey)
{
    const auto file = Open(People(), PeopleTemplate());
    Rename(*file, "SPEL1", "firebolt");
    List({ "SPEL1" });
    idList.Item(1)->RecordIndex = file->GetRecordIndex("RACE2"); // left from an earlier run
    Run();
    EXPECT_EQ(Field(*file, "NPC_3", "NPCS", "SpellID"), "firebolt");
    EXPECT_EQ(Field(*file, "NPC_3", "RNAM", "Race"), "Dark Elf");
    EXPECT_EQ(idList.Item(1)->RecordIndex, file->GetRecordIndex("SPEL1"));
}

// ---- packing and the saved bytes ---------------------------------------------------------------------

TEST_F(IDReferenceRename, packedReferringRecordIsPackedAgainWithTheNewID)
{
    const auto file = Open(People(), PeopleTemplate());
    Rename(*file, "SPEL1", "firebolt");
    List({ "SPEL1" });
    ASSERT_TRUE(file->RecordView("NPC_3").Packed);
    Run();
    EXPECT_TRUE(file->RecordView("NPC_3").Packed);
    EXPECT_TRUE(file->Changed());
    EXPECT_EQ(Field(*file, "NPC_3", "NPCS", "SpellID"), "firebolt");
}

TEST_F(IDReferenceRename, leaveRecordsUnpackedKeepsTheReferringRecordUnpacked)
{
    const auto file = Open(People(), PeopleTemplate());
    files.SetLeaveRecordsUnpacked(true);
    Rename(*file, "SPEL1", "firebolt");
    List({ "SPEL1" });
    Run();
    EXPECT_FALSE(file->RecordView("NPC_3").Packed);
    EXPECT_EQ(Field(*file, "NPC_3", "NPCS", "SpellID"), "firebolt");
}

// ---- step texts and yields -------------------------------------------------------------------------

TEST_F(IDReferenceRename, announcesEachSubrecordOfARelevantRuleWithOneYield)
{
    const auto file = Open(People(), PeopleTemplate());
    Rename(*file, "SPEL1", "firebolt");
    List({ "SPEL1" });
    Lines steps;
    ScopedYieldHook hook([&] { steps.push_back(files.ProgAction()); });
    Run();
    // Only the spell rule may point at a spell; fargoth alone has a spell list.
    EXPECT_EQ(steps, Lines { "Checking: Record NPC_3 (fargoth)  / Subrecord NPCS" });
}

// ---- over two files ----------------------------------------------------------------------------------

TEST_F(IDReferenceRename, everyOpenFileIsRenamedAndNamedInTheStepText)
{
    const auto file = Open(People(), PeopleTemplate());
    const auto other = OpenOther(DataFileBuilder()
                                     .Header()
                                     .Record("NPC_")
                                     .SubZ("NAME", "pupil")
                                     .Sub("NPCS", Fields().Text("Fireball", 32)));

    Rename(*file, "SPEL1", "firebolt");
    List({ "SPEL1" });
    Lines steps;
    ScopedYieldHook hook([&] { steps.push_back(files.ProgAction()); });
    Run(true);

    EXPECT_EQ(Field(*file, "NPC_3", "NPCS", "SpellID"), "firebolt");
    EXPECT_EQ(Field(*other, "NPC_1", "NPCS", "SpellID"), "firebolt");
    EXPECT_TRUE(other->Changed());
    EXPECT_EQ(steps,
        (Lines { "Checking: Record NPC_3 (fargoth)  / Subrecord NPCS",
            "Checking: File " + other->FileName + " / Record NPC_1 (pupil)  / Subrecord NPCS" }));
    EXPECT_EQ(reported, (Lines { "NPC_/NPCS/SpellID  fargoth", "NPC_/NPCS/SpellID  pupil" }));
}

TEST_F(IDReferenceRename, onlyTheNamedFileIsRenamedByDefault)
{
    const auto file = Open(People(), PeopleTemplate());
    const auto other = OpenOther(DataFileBuilder()
                                     .Header()
                                     .Record("NPC_")
                                     .SubZ("NAME", "pupil")
                                     .Sub("NPCS", Fields().Text("fireball", 32)));

    Rename(*file, "SPEL1", "firebolt");
    List({ "SPEL1" });
    Run();
    EXPECT_EQ(Field(*other, "NPC_1", "NPCS", "SpellID"), "fireball");
    EXPECT_FALSE(other->Changed());
}

// ---- cancel and failure ------------------------------------------------------------------------------

TEST_F(IDReferenceRename, cancelStopsAtTheNextTestWithoutACallBack)
{
    const auto file = Open(Followers(), PeopleTemplate());
    Rename(*file, "NPC_3", "fargoth2");
    Rename(*file, "NPC_4", "vivec2");
    List({ "NPC_3", "NPC_4" });
    ScriptedWindow dialog;
    int yields = 0;
    ScopedYieldHook hook([&] {
        if (++yields == 1)
            files.CancelProcess(dialog.Watch());
    });
    Run();
    EXPECT_EQ(yields, 1);
    EXPECT_EQ(reported, Lines { "NPC_/AI_E/TargetID  guard" });
    EXPECT_EQ(Field(*file, "NPC_6", "AI_E", "TargetID"), "vivec");
    EXPECT_EQ(dialog.CancelCount, 0);
    EXPECT_TRUE(messages.Texts().empty());
    EXPECT_FALSE(files.Busy());
    EXPECT_FALSE(files.CancelRequested());
    // The stopped request is not delivered later either.
    files.RaiseCallbackCancel();
    EXPECT_EQ(dialog.CancelCount, 0);
}

TEST_F(IDReferenceRename, unknownRecordKeyIsShownAndLeavesTheWorkspaceAtRest)
{
    Open(People(), PeopleTemplate());
    List({ "NPC_99" });
    Run();
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_TRUE(messages.Texts()[0].starts_with("5001: ")) << messages.Texts()[0];
    EXPECT_FALSE(files.Busy());
    EXPECT_FALSE(files.CancelRequested());
    EXPECT_EQ(files.esTextLookups->Count(), 0);
}

TEST_F(IDReferenceRename, fileThatIsNotOpenIsShown)
{
    Open(People(), PeopleTemplate());
    files.ChangeIDReferences("Missing.esp", idList, false, nullptr);
    EXPECT_EQ(messages.Texts().size(), 1u);
    EXPECT_FALSE(files.Busy());
}

} // namespace
} // namespace sorlent
