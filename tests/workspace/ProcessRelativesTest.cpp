/*
 * Tests ProcessRelatives, which applies the action of each listed relative to its file. The
 * fixture opens the People file with its reference index built, and Relative() adds entries to the
 * workspace's relatives list the way a scan would, so each test controls exactly what is
 * processed. Afterwards the tests check the source's records, the clipboard file's contents,
 * fargoth's subrecords, the changed flag, the messages shown and the progress window's calls.
 * Together they cover the action table, which deletion marks are carried out, refused cuts, the
 * repack of records and progress throttling.
 */
#include "workspace/esFiles.h"

#include "RelativesFixture.h"
#include "engine/FieldCodec.h"
#include "engine/TemplateStore.h"
#include "engine/esfile.h"
#include "support/RecordLines.h"
#include "support/RecordingProgress.h"
#include "support/ScriptedMessageService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sorlent {
namespace {

using test::People;
using test::PeopleTemplate;

using Lines = std::vector<std::string>;

class ProcessRelativesFixture : public test::RelativesFixture
{
protected:
    /// Lists a relative of the fixture's file the way a scan does, remembering whether its record is
    /// packed.
    void Relative(const std::string& recordKey, const std::string& subRecordKey, EditAction action)
    {
        // The entry takes the record's ID, index, type and packed state at the time of listing;
        // RecordPacked is read before any later unpack in a test, and decides whether the record
        // is packed again after processing.
        const auto& record = file->RecordView(recordKey);
        const auto relative = files.esRelatives->Add(record.ID, fileKey, recordKey, subRecordKey);
        relative->ID = record.ID;
        relative->RecordIndex = file->GetRecordIndex(recordKey);
        relative->RecordType = record.RecordType;
        relative->RecordPacked = record.Packed;
        relative->Action = action;
    }

    std::shared_ptr<esfile> Clipboard()
    {
        // Cuts and copies land in the workspace file flagged as the clipboard; tests that call
        // this before processing give a cut somewhere to go.
        auto clipboard = files.Add("<Clipboard>");
        clipboard->Clipboard = true;
        return clipboard;
    }

    static Lines Contents(const esfile& target) { return test::RecordLines(target); }

    /// The subrecord keys of fargoth (NPC_3), with his spell field's value.
    Lines Fargoth()
    {
        // Unpacks NPC_3 first so its subrecords can be listed one by one.
        file->UnPackRecord("NPC_3", false);
        Lines lines;
        for (const auto& subRecord : *file->Record("NPC_3").SubRecords)
            lines.push_back(subRecord->Key);
        // NPCS may be gone after a delete; when present, its SpellID is read after unpacking the
        // subrecord, so a cleared field shows as an empty value.
        if (file->Record("NPC_3").SubRecords->Exists("NPCS")) {
            EXPECT_TRUE(file->UnpackSubRecord("NPC_3", "NPCS"));
            lines.push_back("SpellID="
                + ValueText(
                    file->Record("NPC_3").SubRecords->Item("NPCS")->Properties()->Item("SpellID")->Data));
        }
        return lines;
    }

    // Every test works on the People records SPEL1, RACE2 and NPC_3 to NPC_5, read with the
    // default template.
    void SetUp() override { file = Open(People(), PeopleTemplate()); }

    std::shared_ptr<esfile> file;
    // Collects the messages shown during a test; refusals are counted through its Texts().
    test::ScriptedMessageService messages;
};

// ---- the action table --------------------------------------------------------------------------------

struct ActionCase
{
    const char* Name;
    const char* RecordKey;
    const char* SubRecordKey;
    EditAction Action;
    Lines Source; ///< the source's records afterwards
    Lines Clipboard;
    Lines Fargoth; ///< fargoth's subrecords afterwards
    bool SourceChanged; ///< the source is flagged as changed: something of it was deleted or emptied
};

void PrintTo(const ActionCase& row, std::ostream* out)
{
    *out << row.Name;
}

class ActionTable : public ProcessRelativesFixture, public testing::WithParamInterface<ActionCase>
{ };

// The five records in file order; WithoutSpell is the same list after SPEL1 has gone, and
// FargothWhole is NPC_3 untouched, with his spell still named fireball.
const Lines AllPeople { "SPEL:fireball", "RACE:Dark Elf", "NPC_:fargoth", "NPC_:vivec", "NPC_:guard" };
const Lines WithoutSpell { "RACE:Dark Elf", "NPC_:fargoth", "NPC_:vivec", "NPC_:guard" };
const Lines FargothWhole { "NAME", "RNAM", "NPCS", "SpellID=fireball" };

TEST_P(ActionTable, marksCopiesAndDeletesAsTheActionSays)
{
    const auto& row = GetParam();
    // Created before processing, so cut and copy rows have a clipboard to copy into.
    const auto clipboard = Clipboard();
    Relative(row.RecordKey, row.SubRecordKey, row.Action);
    files.ProcessRelatives("", nullptr, true);
    EXPECT_EQ(Contents(*file), row.Source);
    EXPECT_EQ(Contents(*clipboard), row.Clipboard);
    // Fargoth keeps his NPCS naming fireball when the spell is deleted: processing acts only on
    // listed entries and follows no references.
    EXPECT_EQ(Fargoth(), row.Fargoth);
    EXPECT_EQ(file->Changed(), row.SourceChanged);
    EXPECT_TRUE(messages.Texts().empty());
}

// Clear on a whole record deletes it, as Delete does, while Clear on a subrecord keeps NPCS and
// empties its SpellID; only Copy and None leave the source unchanged.
INSTANTIATE_TEST_SUITE_P(Table, ActionTable,
    testing::Values(
        ActionCase { "deleteRecord", "SPEL1", "", EditDelete, WithoutSpell, {}, FargothWhole, true },
        ActionCase {
            "cutRecord", "SPEL1", "", EditCut, WithoutSpell, { "SPEL:fireball" }, FargothWhole, true },
        ActionCase {
            "copyRecord", "SPEL1", "", EditCopy, AllPeople, { "SPEL:fireball" }, FargothWhole, false },
        ActionCase { "clearRecordDeletesIt", "SPEL1", "", EditClear, WithoutSpell, {}, FargothWhole, true },
        ActionCase { "noneDoesNothing", "SPEL1", "", EditNone, AllPeople, {}, FargothWhole, false },
        ActionCase {
            "deleteSubrecord", "NPC_3", "NPCS", EditDelete, AllPeople, {}, { "NAME", "RNAM" }, true },
        ActionCase { "clearSubrecordEmptiesItsText", "NPC_3", "NPCS", EditClear, AllPeople, {},
            { "NAME", "RNAM", "NPCS", "SpellID=" }, true }));

// ---- deletion only of what this run marked -------------------------------------------------------

TEST_F(ProcessRelativesFixture, earlierDeletionMarksStayWhenThisRunMarksNothingForDeletion)
{
    Clipboard();
    // A deletion mark set before the run; no entry of this run asks for a delete, so the mark is
    // not carried out.
    file->MarkAsDeleted("RACE2");
    Relative("SPEL1", "", EditNone);
    Relative("NPC_4", "", EditCopy);
    files.ProcessRelatives("", nullptr, false);
    EXPECT_EQ(Contents(*file), AllPeople);
}

TEST_F(ProcessRelativesFixture, onlyTheFirstRelativesFileIsCopiedFromAndCleanedUp)
{
    const auto clipboard = Clipboard();
    // A second file from the same People builder, holding the same record keys, read with the
    // workspace's template.
    auto other = std::make_shared<esfile>();
    other->FormatTemplate = std::const_pointer_cast<Config>(files.Config());
    other->FileTitle = "Other.esp";
    test::LoadBuilt(*other, People(), folder / "Other.esp");
    ASSERT_NE(files.Add(other->FileName, other), nullptr);

    Relative("SPEL1", "", EditCut);
    // Listed after the first file's entry, so the first file is the relatives' file; this cut
    // names the other file.
    const auto elsewhere = files.esRelatives->Add("vivec", other->FileName, "NPC_4", "");
    elsewhere->Action = EditCut;
    files.ProcessRelatives("", nullptr, false);

    EXPECT_EQ(Contents(*file), WithoutSpell);
    EXPECT_EQ(Contents(*clipboard), Lines { "SPEL:fireball" });
    // The other file's marks wait for an operation on that file.
    EXPECT_EQ(Contents(*other), AllPeople);
    // The other file's record is marked deleted and for copy, but it is neither removed nor copied
    // to the clipboard.
    EXPECT_TRUE(other->RecordView("NPC_4").Deleted);
    EXPECT_EQ(other->RecordView("NPC_4").Copy, 2);
}

// ---- cuts that would lose their copy ---------------------------------------------------------------

TEST_F(ProcessRelativesFixture, cutWithoutAClipboardFileIsRefusedAndMarksNothing)
{
    // No Clipboard() here, so the workspace has no clipboard file; the delete listed before the
    // cut is not carried out either, as the run is refused before anything is marked.
    Relative("NPC_4", "", EditDelete);
    Relative("SPEL1", "", EditCut);
    test::RecordingProgress window;
    files.ProcessRelatives("", &window, false);
    EXPECT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(Contents(*file), AllPeople);
    EXPECT_FALSE(file->RecordView("NPC_4").Deleted);
    EXPECT_EQ(file->RecordView("SPEL1").Copy, 0);
    // The progress window is closed once even though the run is refused.
    EXPECT_EQ(window.DoneCount, 1);
}

TEST_F(ProcessRelativesFixture, cutFromTheClipboardFileIsRefused)
{
    const auto clipboard = Clipboard();
    file->MarkForCopy("SPEL1");
    std::string clipboardKey = clipboard->FileName;
    bool merged = false;
    // Puts fireball on the clipboard first, so the cut's entry can name the clipboard's record 0.
    files.CopyMarked(fileKey, clipboardKey, false, nullptr, true, merged, "", SameRecordType);
    ASSERT_EQ(Contents(*clipboard), Lines { "SPEL:fireball" });

    const auto relative
        = files.esRelatives->Add("fireball", clipboard->FileName, clipboard->RecordView(0).Key, "");
    relative->Action = EditCut;
    // The run names fileKey while the cut names the clipboard; one message refuses it and both
    // files stay as they were.
    files.ProcessRelatives(fileKey, nullptr, false);
    EXPECT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(Contents(*clipboard), Lines { "SPEL:fireball" });
    EXPECT_EQ(Contents(*file), AllPeople);
}

// ---- the repack after the deletion -----------------------------------------------------------------

TEST_F(ProcessRelativesFixture, keptRecordsTheScanUnpackedArePackedAgainFoundByKey)
{
    Relative("SPEL1", "", EditDelete);
    // Relative() records NPC_4 as packed, since it runs before the unpacks below; NPC_3 and NPC_5
    // are unpacked without any entry saying they were packed.
    Relative("NPC_4", "", EditNone); // packed when the scan met it
    file->UnPackRecord("NPC_3", false);
    file->UnPackRecord("NPC_4", false);
    file->UnPackRecord("NPC_5", false);
    files.ProcessRelatives("", nullptr, false);
    // The deletion moved vivec down a slot: his old index now holds the guard, who stays unpacked.
    EXPECT_TRUE(file->RecordView("NPC_4").Packed);
    EXPECT_FALSE(file->RecordView("NPC_3").Packed);
    EXPECT_FALSE(file->RecordView("NPC_5").Packed);
}

TEST_F(ProcessRelativesFixture, leaveRecordsUnpackedPacksNothing)
{
    // With LeaveRecordsUnpacked set, even a record listed as packed stays unpacked.
    files.SetLeaveRecordsUnpacked(true);
    Relative("NPC_4", "", EditNone);
    file->UnPackRecord("NPC_4", false);
    files.ProcessRelatives("", nullptr, false);
    EXPECT_FALSE(file->RecordView("NPC_4").Packed);
}

// ---- progress ----------------------------------------------------------------------------------------

TEST_F(ProcessRelativesFixture, reportsTheFirstRelativeAndEveryFiftyFirstAfterIt)
{
    // 120 entries whose keys R1 to R120 name no record of the file. Reports fall on entries 1, 52
    // and 103; the next would be 154, past the end, so three texts and one Done call are expected,
    // each report with -1 as its percentage.
    for (int number = 1; number <= 120; ++number)
        files.esRelatives->Add("", fileKey, "R" + std::to_string(number), "")->ID
            = "id" + std::to_string(number);
    test::RecordingProgress window;
    files.ProcessRelatives("", &window, false);
    Lines texts;
    for (const auto& call : window.Calls) {
        EXPECT_EQ(call.Percent, -1);
        texts.push_back(call.Action);
    }
    EXPECT_EQ(
        texts, (Lines { "Tagging Record R1 id1", "Tagging Record R52 id52", "Tagging Record R103 id103" }));
    EXPECT_EQ(window.DoneCount, 1);
}

TEST_F(ProcessRelativesFixture, emptyListChangesNothingAndStillEndsTheProgress)
{
    // A clipboard and an earlier deletion mark exist, but no relative is listed: nothing changes,
    // no progress text is shown, and the window is still closed once.
    Clipboard();
    file->MarkAsDeleted("RACE2");
    test::RecordingProgress window;
    files.ProcessRelatives("", &window, false);
    EXPECT_EQ(Contents(*file), AllPeople);
    EXPECT_TRUE(window.Calls.empty());
    EXPECT_EQ(window.DoneCount, 1);
}

} // namespace
} // namespace sorlent
