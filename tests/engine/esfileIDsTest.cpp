/*
 * Checks how esfile builds record IDs from each category's PropID recipe in the template. An ID
 * can be built either from packed bytes at the field offsets the template gives or from decoded
 * properties, and both routes must agree. The cases also cover OldID, which keeps the previous ID
 * once an ID changes; damaged bytes, reported once per load; category setup; the per-category ID
 * index; ChangeRecordID outcomes; RebuildIndices after records move; and the clearing calls. The
 * fixture installs IdTemplate and loads files as "ids.esp". IdTable drives both the packed and the
 * unpacked comparisons, so each recipe is checked along both routes.
 */
#include "engine/esfile.h"

#include "engine/TemplateStore.h"
#include "engine/modCast.h"
#include "model/esError.h"
#include "support/Corpus.h"
#include "support/DataFileBuilder.h"
#include "support/RecordingProgress.h"
#include "support/ScriptedMessageService.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace sorlent {
namespace {

using test::DataFileBuilder;
using test::Fields;

/// Record types with every kind of ID recipe: a name alone, a cell's name and grid, hexadecimal numbers
/// joined without separator, fields read by their type word at their offset, a number alone.
const char* const IdTemplate = R"([NPC_]
PropID = NAME:ID
PropDesc = FNAM,Name
[NPC_.NAME]
ID = STRING,0
[NPC_.FNAM]
Name = STRING,0
[CELL]
PropID = NAME:Name,DATA:GridX,DATA:GridY
PropDesc = RGNN,Region
[CELL.NAME]
Name = STRING,0
[CELL.DATA]
Flags = FLAGROW,4
GridX = LONG,4
GridY = LONG,4
[PLAY]
@HexID = True
PropID = NAME:ID,XNUM:Number
[PLAY.NAME]
ID = STRING,0
[PLAY.XNUM]
Kind = BYTE,2
Number = LONG,4
[SCPT]
PropID = SCHD:Name
[SCPT.SCHD]
Name = STRING,32
NumShorts = LONG,4
[SKIL]
PropID = INDX:SkillIndex
[SKIL.INDX]
SkillIndex = LONG,4
[PGRD]
PropID = DATA:Small,DATA:Level,DATA:Granularity,NAME:CellName
[PGRD.DATA]
Small = BYTE,1
Level = SHORT,2
Granularity = LONG,2
[PGRD.NAME]
CellName = STRING,0
[ODDS]
PropID = NAME:ID,Broken,A:B:C,FNAM:Name
[ODDS.NAME]
ID = STRING,0
)";

// Matches CELL.DATA: Flags, GridX and GridY, each a 4-byte LONG.
Bytes CellData(std::int32_t flags, std::int32_t x, std::int32_t y)
{
    return Fields().Long(flags).Long(x).Long(y);
}

class esfileIDs : public test::BuiltStoreFixture
{
protected:
    void SetUp() override { UseTemplate(IdTemplate); }

    /// Loads the file `builder` composes, each record registered as the load registers it.
    void Load(const DataFileBuilder& builder) { Fill(builder, "ids.esp"); }

    /// A file of its own loaded from `builder`, with `name` typed over the ID in the NAME subrecord of
    /// the record at `index`, as the form does before it asks the file to change the record's ID.
    std::unique_ptr<esfile> LoadAndTypeName(
        const DataFileBuilder& builder, std::int32_t index, const std::string& name)
    {
        // A separate esfile sharing the fixture's template, so the fixture's own file and messages
        // stay untouched.
        auto renamed = std::make_unique<esfile>();
        renamed->FormatTemplate = file.FormatTemplate;
        test::LoadBuilt(*renamed, builder, folder / "rename.esp");
        renamed->UnPackRecord(index, false);
        // The NAME subrecord must be decoded before its ID property can be overwritten; a record
        // without one fails the case at once.
        if (!renamed->UnpackSubRecord(index, "NAME"))
            throw std::runtime_error("no NAME subrecord to type over");
        renamed->Record(index).SubRecords->Item("NAME")->Properties()->Item("ID")->Data = name;
        return renamed;
    }
};

// --- The ID of a packed record ---------------------------------------------------------------------------

struct IdCase
{
    std::string What;
    std::string RecordType;
    std::vector<std::pair<std::string, Bytes>> Subrecords;
    std::string ID;
};

std::vector<IdCase> IdTable()
{
    // Worked results: flags 0 gives "Ald, -2, 5", while flags 1 gives the name alone. For PLAY,
    // Number sits after the 2-byte Kind and prints as eight hexadecimal digits, so 255 becomes
    // "000000FF" and -2 becomes "FFFFFFFE". PGRD reads byte 200, short -3, and a two-byte LONG
    // holding 0xFFFF as 65535.
    return {
        { "a name and its terminator", "NPC_", { { "NAME", Fields().TextZ("iron_sword") } }, "iron_sword" },
        { "a name found after other subrecords", "NPC_",
            { { "FNAM", Fields().TextZ("Fargoth") }, { "NAME", Fields().TextZ("fargoth") } }, "fargoth" },
        { "a name padded with spaces and zeros", "NPC_", { { "NAME", Fields().Text("bob  ", 9) } }, "bob" },
        { "no subrecord of the ID's type", "NPC_", { { "FNAM", Fields().TextZ("Fargoth") } }, "" },
        { "an exterior cell", "CELL", { { "NAME", Fields().TextZ("Ald") }, { "DATA", CellData(0, -2, 5) } },
            "Ald, -2, 5" },
        { "an interior cell is named by its name alone", "CELL",
            { { "NAME", Fields().TextZ("Ald") }, { "DATA", CellData(1, -2, 5) } }, "Ald" },
        { "an exterior cell with an empty name", "CELL",
            { { "NAME", Fields().Byte(0) }, { "DATA", CellData(2, -2, 5) } }, "-2, 5" },
        { "hexadecimal numbers joined without separator", "PLAY",
            { { "NAME", Fields().TextZ("item") }, { "XNUM", Fields().Short(7).Long(255) } }, "item000000FF" },
        { "hexadecimal of a negative number", "PLAY",
            { { "NAME", Fields().TextZ("x") }, { "XNUM", Fields().Short(7).Long(-2) } }, "xFFFFFFFE" },
        { "the saved game's player", "PLAY",
            { { "NAME", Fields().TextZ("PlayerSaveGame") }, { "XNUM", Fields().Short(0).Long(0) } },
            "PlayerSaveGame" },
        { "a fixed-width text among several fields", "SCPT",
            { { "SCHD", Fields().Text("Main", 32).Long(3) } }, "Main" },
        { "a number that is a subrecord's only field", "SKIL", { { "INDX", Fields().Long(12) } }, "12" },
        { "a byte, a short and a two-byte long at their offsets, then a name", "PGRD",
            { { "DATA", Fields().Byte(200).Short(-3).Short(-1) }, { "NAME", Fields().TextZ("Balmora") } },
            "200, -3, 65535, Balmora" },
        { "ID parts without exactly one colon are skipped", "ODDS", { { "NAME", Fields().TextZ("odd") } },
            "odd" },
    };
}

/// A file holding one record per case after the header: case i is the record at index i + 1.
DataFileBuilder TableFile(const std::vector<IdCase>& table)
{
    DataFileBuilder builder;
    builder.Header();
    for (const auto& test : table) {
        builder.Record(test.RecordType);
        for (const auto& [type, data] : test.Subrecords)
            builder.Sub(type, data);
    }
    return builder;
}

TEST_F(esfileIDs, idsAreBuiltFromTheTemplatesFields)
{
    const auto table = IdTable();
    Load(TableFile(table));
    for (std::size_t i = 0; i < table.size(); ++i) {
        const auto index = static_cast<std::int32_t>(i + 1);
        // Record(index).ID is the ID set while loading, and GetID computes it again; the two must
        // agree.
        EXPECT_EQ(file.Record(index).ID, table[i].ID) << table[i].What;
        EXPECT_EQ(file.GetID(index), table[i].ID) << table[i].What;
    }
    // None of the table's records may raise a message.
    EXPECT_TRUE(messages.Messages.empty());
}

TEST_F(esfileIDs, aRecordKeepsItsIdWhenItIsUnpackedAndItsFieldsDecoded)
{
    const auto table = IdTable();
    Load(TableFile(table));
    for (std::size_t i = 0; i < table.size(); ++i) {
        const auto index = static_cast<std::int32_t>(i + 1);
        // After unpacking, GetID reads the subrecord collection instead of the packed body; once
        // the fields are decoded, it reads the properties.
        file.UnPackRecord(index, false);
        EXPECT_EQ(file.GetID(index), table[i].ID) << table[i].What;
        for (const auto& subrecord : *file.Record(index).SubRecords)
            ASSERT_TRUE(file.UnpackSubRecord(index, subrecord->Key));
        EXPECT_EQ(file.GetID(index), table[i].ID) << table[i].What;
        // A matching ID must not count as a rename, so OldID stays empty.
        EXPECT_EQ(file.Record(index).OldID, "") << table[i].What; // no false rename
    }
}

TEST_F(esfileIDs, anEditedFieldRenamesTheUnpackedRecord)
{
    Load(DataFileBuilder().Header().Record("CELL").SubZ("NAME", "Ald").Sub("DATA", CellData(0, -2, 5)));
    file.UnPackRecord(1, false);
    ASSERT_TRUE(file.UnpackSubRecord(1, "DATA"));
    // Only the decoded property changes, and the packed bytes still hold GridY 5.
    file.Record(1).SubRecords->Item("DATA")->Properties()->Item("GridY")->Data = std::int32_t { 6 };
    EXPECT_EQ(file.GetID(1), "Ald, -2, 6");
    // GetID notices the change and keeps the previous ID in OldID.
    EXPECT_EQ(file.Record(1).OldID, "Ald, -2, 5");
    EXPECT_FALSE(file.Record(1).SubRecords->Item("DATA")->Packed()); // read without being packed

    file.PackRecord(1, false);
    // Packing writes GridY 6 into the bytes, so the ID stays the same and OldID is kept.
    EXPECT_EQ(file.GetID(1), "Ald, -2, 6");
    EXPECT_EQ(file.Record(1).OldID, "Ald, -2, 5");
}

TEST_F(esfileIDs, bytesThatAreNotThereShowTheCastFailureOnceAndReadAsNothing)
{
    struct Case
    {
        std::string What;
        DataFileBuilder Builder;
        std::string ID;
        // Each load reports one message, naming only the place of its first failure.
        std::string Place; ///< where the message says the first failure was
    };
    std::vector<Case> cases;
    cases.push_back({ "a cell without a second subrecord for its flags",
        std::move(DataFileBuilder().Header().Record("CELL").SubZ("NAME", "Ald")), "Ald", "record CELL1" });
    cases.push_back({ "a cell whose second subrecord is empty",
        std::move(DataFileBuilder().Header().Record("CELL").SubZ("NAME", "Ald").Sub("DATA", Bytes {})),
        "Ald, 0, 0", "record CELL1" });
    cases.push_back({ "a grid field past its subrecord's end",
        std::move(DataFileBuilder()
                      .Header()
                      .Record("CELL")
                      .SubZ("NAME", "Ald")
                      .Sub("DATA", Fields().Long(0).Long(4).Short(9))),
        "Ald, 4, 0", "record CELL1, subrecord DATA, field GridY at byte 8 of the subrecord" });
    cases.push_back({ "a subrecord whose size runs past the record",
        std::move(DataFileBuilder().Header().Record("NPC_").SubZ("FNAM", "x").SubSizeField(900)), "",
        "record NPC_1" });
    cases.push_back({ "a subrecord header cut short",
        std::move(DataFileBuilder().Header().Record("NPC_").SubZ("FNAM", "x").RawBody(Fields().Text("NA"))),
        "", "record NPC_1" });
    for (auto& test : cases) {
        // A fresh esfile per case, so each load raises its own single message.
        esfile one;
        one.FormatTemplate = file.FormatTemplate;
        messages.Messages.clear();
        test::LoadBuilt(one, test.Builder, folder / "damaged.esp");
        EXPECT_EQ(one.Record(1).ID, test.ID) << test.What;
        EXPECT_EQ(messages.Texts(),
            std::vector<std::string> { std::string(CastFailureMessage)
                + "\n\nFile: " + (folder / "damaged.esp").string() + "\nFirst at: " + test.Place })
            << test.What;
    }
}

TEST_F(esfileIDs, oldIdMovesOnlyWhenTheIdChanges)
{
    Load(DataFileBuilder().Header().Record("NPC_").SubZ("NAME", "fargoth"));
    // auto makes a copy of the record, which is edited and then written back with ReplaceRecord.
    auto record = file.Record(1);
    EXPECT_EQ(record.ID, "fargoth");
    EXPECT_EQ(record.OldID, "");

    EXPECT_EQ(file.GetID(1), "fargoth");
    EXPECT_EQ(file.Record(1).OldID, "");

    // Swaps in a body whose NAME is "Fargoth_2", so the bytes no longer match the stored ID.
    record.Data = DataFileBuilder().Record("NPC_").SubZ("NAME", "Fargoth_2").Records()[0].Body;
    record.Size = static_cast<std::int32_t>(record.Data.size());
    file.ReplaceRecord(1, record);
    // GetID by key rereads the body, finds the new ID, and moves "fargoth" into OldID.
    EXPECT_EQ(file.GetID("NPC_1"), "Fargoth_2");
    EXPECT_EQ(file.Record(1).OldID, "fargoth");

    // A repeat call with an unchanged ID leaves OldID as it was.
    EXPECT_EQ(file.GetID(1), "Fargoth_2");
    EXPECT_EQ(file.Record(1).OldID, "fargoth");
}

TEST_F(esfileIDs, aRecordNotLoadedIsReadForItsIdAndReleasedAgain)
{
    Load(DataFileBuilder().Header().Record("NPC_").SubZ("NAME", "fargoth"));
    // With the record released, GetID must read its bytes from the file again.
    file.UnLoadRecordNoSave(1);
    EXPECT_EQ(file.GetID(1), "fargoth");
    EXPECT_FALSE(file.Record(1).Loaded);
    EXPECT_TRUE(file.Record(1).Packed);
    // After reading, the record returns to its unloaded state with a one-byte body.
    EXPECT_EQ(file.Record(1).Data, Bytes(1, 0));
}

TEST_F(esfileIDs, aRecordWhoseCategoryHasNoIdPartsHasAnEmptyId)
{
    // MISC has no template group, so its category has no ID parts.
    Load(DataFileBuilder().Header().Record("MISC").SubZ("NAME", "gold"));
    EXPECT_EQ(file.Record(1).ID, "");
    EXPECT_EQ(file.GetID(1), "");
}

TEST(esfileIDsCorpus, everyRecordHasTheSameIdPackedAndUnpacked)
{
    // Skips unless the corpus is present; the files are loaded with the shipped template.
    SORLENT_REQUIRE_CORPUS();
    test::ScriptedMessageService messages;
    const auto formatTemplate = test::ShippedTemplate();
    for (const auto& path : test::CorpusFiles()) {
        esfile file;
        file.FormatTemplate = formatTemplate;
        test::LoadRealFile(file, path);
        std::size_t named = 0;
        for (std::int32_t i = 0; i <= file.RecordsUBound(); ++i) {
            const auto packed = file.Record(i).ID;
            named += packed.empty() ? 0 : 1;
            file.UnPackRecord(i, false);
            EXPECT_EQ(file.GetID(i), packed) << path.filename() << " " << file.Record(i).Key;
            for (const auto& subrecord : *file.Record(i).SubRecords)
                (void)file.UnpackSubRecord(i, subrecord->Key);
            EXPECT_EQ(file.GetID(i), packed) << path.filename() << " " << file.Record(i).Key;
            // OldID must stay empty, or unpacking alone would be taken for a rename.
            EXPECT_TRUE(file.Record(i).OldID.empty()) << path.filename() << " " << file.Record(i).Key;
        }
        // Each corpus file must yield at least one non-empty ID, so an empty ID everywhere cannot
        // pass.
        EXPECT_GT(named, 0u) << path.filename();
    }
    // Loading and decoding the whole corpus must raise no message.
    EXPECT_EQ(messages.Texts(), std::vector<std::string> {});
}

// --- Categories ------------------------------------------------------------------------------------------

TEST_F(esfileIDs, aCategoryIsSetUpFromItsTemplateGroupOnce)
{
    Load(DataFileBuilder()
             .Header()
             .Record("ODDS")
             .SubZ("NAME", "odd")
             .Record("CELL")
             .SubZ("NAME", "x")
             .Sub("DATA", CellData(0, 1, 2)));
    const auto odds = file.esRecArrayCatIndex->Item("ODDS");
    ASSERT_NE(odds, nullptr);
    // ODDS keeps two parts, NAME:ID and FNAM:Name; the parts without exactly one colon are
    // dropped.
    ASSERT_EQ(odds->esIDs->Count(), 2);
    EXPECT_EQ(odds->esIDs->Item(1)->SubID, "NAME");
    EXPECT_EQ(odds->esIDs->Item(1)->PropID, "ID");
    EXPECT_FALSE(odds->esIDs->Item(1)->MultiPropID);
    EXPECT_EQ(odds->esIDs->Item(2)->SubID, "FNAM"); // no group ODDS.FNAM: not one field among several
    EXPECT_FALSE(odds->esIDs->Item(2)->MultiPropID);

    const auto cell = file.esRecArrayCatIndex->Item("CELL");
    ASSERT_EQ(cell->esIDs->Count(), 3);
    // MultiPropID is false for NAME, since CELL.NAME holds one field, and true for DATA, since
    // CELL.DATA holds three.
    EXPECT_FALSE(cell->esIDs->Item(1)->MultiPropID);
    EXPECT_TRUE(cell->esIDs->Item(2)->MultiPropID);
    // PropDesc "RGNN,Region" splits into SubDesc and PropDesc.
    EXPECT_EQ(cell->SubDesc, "RGNN");
    EXPECT_EQ(cell->PropDesc, "Region");
    EXPECT_FALSE(cell->HexID);
    EXPECT_EQ(file.Record(2).Category, "CELL");

    // A template edited afterwards changes nothing for a category already set up.
    auto edited = test::TemplateFromText(IdTemplate);
    ASSERT_EQ(edited->SetVar("CELL", "PropID", "NAME:Name"), 0);
    ASSERT_EQ(edited->SetVar("CELL.DATA", "Flags", "FLAGROW,8"), 0);
    file.FormatTemplate = edited;
    // The category keeps the recipe and offsets it had, so the ID still includes the grid and DATA
    // is still read at the old offsets.
    EXPECT_EQ(file.GetID(2), "x, 1, 2");
    EXPECT_EQ(file.esRecArrayCatIndex->Item("CELL")->esIDs->Count(), 3);
}

TEST_F(esfileIDs, theHexIdInstructionMarksTheCategory)
{
    Load(DataFileBuilder().Header().Record("PLAY").SubZ("NAME", "p"));
    EXPECT_TRUE(file.esRecArrayCatIndex->Item("PLAY")->HexID);
}

// --- The ID index ----------------------------------------------------------------------------------------

TEST_F(esfileIDs, emptyIdsStayOutOfTheIdIndexWhileTheirRecordsStayInTheCategory)
{
    // Two NPCs have no NAME, and "FARGOTH" repeats "fargoth" in another letter case.
    Load(DataFileBuilder()
             .Header()
             .Record("NPC_")
             .SubZ("FNAM", "nameless")
             .Record("NPC_")
             .SubZ("NAME", "fargoth")
             .Record("NPC_")
             .SubZ("FNAM", "also nameless")
             .Record("NPC_")
             .SubZ("NAME", "FARGOTH"));
    const auto npcs = file.esRecArrayCatIndex->Item("NPC_");
    EXPECT_EQ(npcs->esRecArrayCatEntries->Count(), 4);
    // Only "fargoth" is entered: empty IDs are skipped, and the case-insensitive repeat is
    // refused.
    ASSERT_EQ(npcs->esRecIDIndex->Count(), 1);
    EXPECT_FALSE(npcs->esRecIDIndex->Exists(""));
    // The first record of an ID keeps its entry.
    EXPECT_EQ(npcs->esRecIDIndex->Item("fargoth")->IndexNumber, 2);
    EXPECT_EQ(npcs->esRecIDIndex->Item("fargoth")->RecordType, "NPC_");

    // Rebuilding applies the same rules and gives the same index.
    file.RebuildIndices(nullptr);
    EXPECT_EQ(npcs->esRecIDIndex->Count(), 1);
    EXPECT_FALSE(npcs->esRecIDIndex->Exists(""));
    EXPECT_EQ(npcs->esRecArrayCatEntries->Count(), 4);
}

// --- Changing a record's ID ------------------------------------------------------------------------------

struct RenameCase
{
    std::string What;
    std::string NewName; ///< the value typed into the first record's NAME field
    esfile::IDChange Change;
    std::vector<std::pair<std::string, std::int32_t>> Held; ///< ID look-ups that find a record
    // The Held and Gone fields are checked on the ID index after the change.
    std::string Gone; ///< an ID no look-up finds afterwards; empty for none
};

TEST_F(esfileIDs, changingARecordsIdMovesItsIdIndexEntryOrLeavesTheIndexAlone)
{
    using enum esfile::IDChange;
    // Moved re-enters the entry under the new ID. Taken leaves the index alone when another record
    // holds the ID without regard to case. Emptied leaves it alone for an empty ID. AlreadyHeld
    // leaves it alone when the new ID is the record's own in another case. The index holds two
    // entries in every outcome.
    const std::vector<RenameCase> table {
        { "a free ID", "fargoth_2", Moved, { { "fargoth_2", 1 }, { "bob", 2 } }, "fargoth" },
        { "an ID another record holds, in another letter case", "BOB", Taken,
            { { "fargoth", 1 }, { "bob", 2 } }, "" },
        { "an empty ID", "", Emptied, { { "fargoth", 1 }, { "bob", 2 } }, "" },
        { "its own ID in another letter case", "FARGOTH", AlreadyHeld, { { "fargoth", 1 }, { "bob", 2 } },
            "" },
    };
    for (const auto& test : table) {
        const auto loaded = LoadAndTypeName(DataFileBuilder()
                                                .Header()
                                                .Record("NPC_")
                                                .SubZ("NAME", "fargoth")
                                                .SubZ("FNAM", "Fargoth")
                                                .Record("NPC_")
                                                .SubZ("NAME", "bob"),
            1, test.NewName);
        esfile& renamed = *loaded;
        const auto& ids = *renamed.esRecArrayCatIndex->Item("NPC_")->esRecIDIndex;
        // A copy of the old entry, kept so its Description can be compared after the move.
        const auto before = *ids.Item("fargoth");

        EXPECT_EQ(renamed.ChangeRecordID("NPC_1"), test.Change) << test.What;
        EXPECT_EQ(ids.Count(), 2) << test.What;
        for (const auto& [id, index] : test.Held) {
            ASSERT_TRUE(ids.Exists(id)) << test.What << ": " << id;
            EXPECT_EQ(ids.Item(id)->IndexNumber, index) << test.What << ": " << id;
        }
        if (!test.Gone.empty()) {
            EXPECT_FALSE(ids.Exists(test.Gone)) << test.What;
        }
        if (test.Change == Moved) {
            // The moved entry keeps its Description and record type.
            EXPECT_EQ(ids.Item(test.NewName)->Description, before.Description) << test.What;
            EXPECT_EQ(ids.Item(test.NewName)->RecordType, "NPC_") << test.What;
        }
        // A record's key and type stay, whatever its ID.
        EXPECT_EQ(renamed.GetRecordIndex("NPC_1"), 1) << test.What;
        EXPECT_EQ(renamed.esRecArrayCatIndex->Item("NPC_")->esRecArrayCatEntries->Count(), 2) << test.What;
    }
}

TEST_F(esfileIDs, aRecordWithoutAnIdIndexEntryOfItsOwnIsEnteredUnderItsNewId)
{
    struct Case
    {
        std::string What;
        std::int32_t Renamed; ///< the record whose NAME is typed over
        std::vector<std::pair<std::string, std::int32_t>> Held; ///< ID look-ups that find a record
    };
    // Record 1 has an empty NAME and so no entry. Record 3's "BOB" lost to record 2's "bob".
    // Renaming either to "fargoth" adds a fresh entry, and the index grows to two.
    const std::vector<Case> table {
        { "a record that had no ID", 1, { { "fargoth", 1 }, { "bob", 2 } } },
        { "a record whose ID another record held first", 3, { { "fargoth", 3 }, { "bob", 2 } } },
    };
    for (const auto& test : table) {
        const auto loaded = LoadAndTypeName(DataFileBuilder()
                                                .Header()
                                                .Record("NPC_")
                                                .SubZ("NAME", "")
                                                .Record("NPC_")
                                                .SubZ("NAME", "bob")
                                                .Record("NPC_")
                                                .SubZ("NAME", "BOB"),
            test.Renamed, "fargoth");
        esfile& renamed = *loaded;

        EXPECT_EQ(renamed.ChangeRecordID(test.Renamed), esfile::IDChange::Moved) << test.What;
        const auto& ids = *renamed.esRecArrayCatIndex->Item("NPC_")->esRecIDIndex;
        EXPECT_EQ(ids.Count(), 2) << test.What;
        for (const auto& [id, index] : test.Held) {
            ASSERT_TRUE(ids.Exists(id)) << test.What << ": " << id;
            EXPECT_EQ(ids.Item(id)->IndexNumber, index) << test.What << ": " << id;
            EXPECT_EQ(ids.Item(id)->RecordType, "NPC_") << test.What << ": " << id;
        }
    }
}

TEST_F(esfileIDs, aKeyHeldAlreadyIsRefusedBeforeAnythingChanges)
{
    Load(DataFileBuilder().Header().Record("NPC_").SubZ("NAME", "fargoth"));
    auto copy = file.Record(1);
    // Cleared so that a Category set by IndexLoadedRecord would show.
    copy.Category.clear();
    file.ResizeRecords(2);
    file.ReplaceRecord(2, copy); // the same key NPC_1 in a second slot
    try {
        // Slot 2 holds the same key NPC_1 as slot 1, so indexing it must throw DuplicateKey.
        file.IndexLoadedRecord(2);
        FAIL() << "no error";
    } catch (const esError& error) {
        EXPECT_EQ(error.Number, esErrorNumber::DuplicateKey);
    }
    // After the refusal, the key still points at slot 1, the category holds one entry, and the
    // copy's Category stays empty.
    EXPECT_EQ(file.esRecArrayIndex->Item("NPC_1")->IndexNumber, 1);
    EXPECT_EQ(file.esRecArrayCatIndex->Item("NPC_")->esRecArrayCatEntries->Count(), 1);
    EXPECT_EQ(file.Record(2).Category, "");
}

// --- RebuildIndices --------------------------------------------------------------------------------------

TEST_F(esfileIDs, rebuildingAfterARemovalPointsEveryKeyAtItsNewIndex)
{
    DataFileBuilder builder;
    builder.Header();
    for (int i = 1; i <= 9; ++i)
        builder.Record("NPC_").SubZ("NAME", "npc" + std::to_string(i));
    // Ten records: the header at 0 and NPC_1 to NPC_9 at 1 to 9.
    Load(builder);

    // Record NPC_5 is removed; the records after it move down one slot, as a delete compacts the array.
    file.esKeys->Add("NPC_5", 5, "npc5");
    for (std::int32_t i = 5; i < 9; ++i)
        file.ReplaceRecord(i, file.Record(i + 1));
    // Slot 9 is dropped, leaving indexes 0 to 8 and a RecordCount of 8 without the header.
    file.ResizeRecords(8);
    file.RecordCount = 8;

    test::RecordingProgress progress;
    file.RebuildIndices(&progress);

    const auto npcs = file.esRecArrayCatIndex->Item("NPC_");
    EXPECT_FALSE(file.esRecArrayIndex->Exists("NPC_5"));
    EXPECT_FALSE(npcs->esRecArrayCatEntries->Exists("NPC_5"));
    EXPECT_FALSE(npcs->esRecIDIndex->Exists("npc5"));
    // Nine keys remain: the header and eight NPCs.
    EXPECT_EQ(file.esRecArrayIndex->Count(), 9);
    for (std::int32_t i = 0; i <= 8; ++i) {
        const auto& key = file.Record(i).Key;
        EXPECT_EQ(file.GetRecordIndex(key), i) << key;
        if (i > 0) {
            EXPECT_EQ(npcs->esRecArrayCatEntries->Item(key)->IndexNumber, i) << key;
            EXPECT_EQ(npcs->esRecIDIndex->Item(file.Record(i).ID)->IndexNumber, i) << key;
        }
    }
    EXPECT_EQ(file.GetRecordIndex("NPC_9"), 8);
    EXPECT_EQ(file.esKeys->Count(), 1); // left for the operation that filled it

    // Two phase calls plus one per slot from 0 to 8 make 11, each with Percent -1.
    ASSERT_EQ(progress.Calls.size(), 11u);
    EXPECT_EQ(progress.Calls[0].Action, "Clearing Indices...");
    EXPECT_EQ(progress.Calls[1].Action, "Rebuilding Indices...");
    EXPECT_EQ(progress.Calls[2].Action, "Rebuilding Index Value 0");
    EXPECT_EQ(progress.Calls[10].Action, "Rebuilding Index Value 8");
    for (const auto& call : progress.Calls)
        EXPECT_EQ(call.Percent, -1);
}

TEST_F(esfileIDs, rebuildingSetsUpACategoryItMeetsFirstAndSkipsBlankSlots)
{
    Load(DataFileBuilder().Header().Record("NPC_").SubZ("NAME", "fargoth"));
    file.ClearIndices(nullptr);
    // Slots 2 and 3 are blank and hold no key.
    file.ResizeRecords(3); // two blank slots after the record
    file.RebuildIndices(nullptr);

    // Only the header and the NPC are indexed, and no category is made for the blank slots' empty
    // type.
    EXPECT_EQ(file.esRecArrayIndex->Count(), 2);
    EXPECT_FALSE(file.esRecArrayCatIndex->CatExists(""));
    const auto npcs = file.esRecArrayCatIndex->Item("NPC_");
    ASSERT_NE(npcs, nullptr);
    // The category is set up again from the template when RebuildIndices meets it first.
    EXPECT_EQ(npcs->esIDs->Count(), 1);
    EXPECT_EQ(npcs->esRecIDIndex->Item("fargoth")->IndexNumber, 1);
    EXPECT_EQ(file.GetID(1), "fargoth");
}

// --- Clearing --------------------------------------------------------------------------------------------

TEST_F(esfileIDs, clearRecordsLeavesOneBlankSlotAndEmptyIndices)
{
    Load(DataFileBuilder().Header().Record("NPC_").SubZ("NAME", "fargoth").Record("NPC_").SubZ("NAME", "b"));
    test::RecordingProgress progress;
    file.ClearRecords(&progress);
    // RecordCount 0 and an upper bound of 0 mean that a single blank slot remains.
    EXPECT_EQ(file.RecordCount, 0);
    EXPECT_EQ(file.RecordsUBound(), 0);
    EXPECT_TRUE(file.Record(0).Key.empty());
    EXPECT_EQ(file.esRecArrayIndex->Count(), 0);
    EXPECT_EQ(file.esRecArrayCatIndex->Count(), 0);
    EXPECT_TRUE(progress.Calls.empty()); // fewer than 21 entries per index
}

TEST_F(esfileIDs, clearIndicesReportsToTheCallbackAsItClears)
{
    DataFileBuilder builder;
    builder.Header();
    // With the header this makes 25 record keys, which takes the index past the 21 entries needed
    // for a progress report.
    for (int i = 1; i <= 24; ++i)
        builder.Record("NPC_").SubZ("NAME", "npc" + std::to_string(i));
    Load(builder);
    test::RecordingProgress progress;
    file.ClearIndices(&progress);
    EXPECT_EQ(file.esRecArrayIndex->Count(), 0);
    EXPECT_EQ(file.esRecArrayCatIndex->Count(), 0);
    ASSERT_EQ(progress.Calls.size(), 1u); // the 21st of 25 record keys; the two categories add none
    EXPECT_EQ(progress.Calls[0].Action, "Clearing Entry 5");
    EXPECT_EQ(file.RecordCount, 24); // the records stay
}

TEST_F(esfileIDs, clearSubRecordsReleasesOnlyTheCollection)
{
    Load(DataFileBuilder().Header().Record("NPC_").SubZ("NAME", "fargoth"));
    auto record = file.Record(1);
    // Gives the packed record an empty subrecord collection, so there is something for
    // ClearSubRecords to release.
    record.SubRecords = std::make_shared<esSubRecords>();
    file.ReplaceRecord(1, record);
    file.ClearSubRecords(1);
    EXPECT_EQ(file.Record(1).SubRecords, nullptr);
    // The packed body stays, so the record is still packed and keeps its ID.
    EXPECT_TRUE(file.Record(1).Packed);
    EXPECT_EQ(file.Record(1).ID, "fargoth");
    // An index with no record throws esError.
    EXPECT_THROW(file.ClearSubRecords(5), esError);
}

} // namespace
} // namespace sorlent
