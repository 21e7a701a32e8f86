/*
 * Checks the creation paths of esfile: AddRecord with its index, key and required subrecords;
 * AddSubrecord with default field bytes, unique-type refusals, fresh keys and subrecord groups;
 * and UpdateFileHeader, which writes the record count into the header. Every case runs against
 * CreationTemplate, which the fixture installs before each case. The fixture's HeaderCount reads
 * the count straight from the packed HEDR bytes, so the count that AddRecord writes can be seen
 * without unpacking the header. Files are composed with DataFileBuilder and loaded as
 * "create.esp".
 */
#include "engine/esfile.h"

#include "engine/TemplateStore.h"
#include "model/LittleEndian.h"
#include "model/esError.h"
#include "support/DataFileBuilder.h"
#include "support/KeysOf.h"
#include "support/ScriptedMessageService.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sorlent {
namespace {

using test::DataFileBuilder;
using test::Fields;

/// What new records and subrecords start with: required subrecords (also under a lower-case group name,
/// but not a variant name or a requirement that only rounds to 2), one subrecord of a type per record,
/// subrecord groups, and a field of every type.
const char* const CreationTemplate = R"([TES3]
@Unique = True
[TES3.HEDR]
@Requirement = 2
@Unique = True
Version = SINGLE,4
FileType = FLAGROW,4
Author = STRING,32
Description = STRING,256
NumRecords = LONG,4
[TES3.MAST]
@StartGroup = MASTER
@Requirement = 1
MasterFile = STRING,0
[NPC_]
PropID = NAME:ID
[NPC_.NAME]
@Requirement = 2
@Unique = True
ID = STRING,0
[NPC_.NPDT]
@Requirement = 2
@Unique = True
Level = SHORT,2
Gold = LONG,4
[NPC_.NPDT_12]
@Requirement = 2
@Unique = True
Level = SHORT,2
[npc_.FNAM]
@Requirement = 2
Name = STRING,32
[NPC_.ANAM]
@Requirement = 2.5
Faction = STRING,0
[CELL]
PropID = NAME:Name
[CELL.NAME_NEXT]
@Unique = True
Name = STRING,0
[FLDS.NVF4]
Name = STRING,0
Value = LONG,4
Flags = FLAGROW,4
[FLDS.NVF0]
Name = STRING,0
Value = LONG,4
Flags = FLAGROW,0
[FLDS.WIDE]
Text = STRING,32
[FLDS.HUGE]
Text = STRING,2147483647
Value = LONG,4
[FLDS.ALLT]
Text = STRING,3
Small = SHORT,2
Half = LONG,2
Big = LONG64,8
Real = SINGLE,4
Precise = DOUBLE,8
Bits = FLAGROW,2
Raw = BYTE,0
Lines = STRINGLIST,0
Odd = WHATEVER,4
[CONT.ITEM]
@Requirement = 1
@StartGroup = ITEM
Count = LONG,4
[CONT.IGRP]
@Requirement = 1
Name = STRING,0
[CONT.FREE]
Name = STRING,0
)";

// Builds on BuiltStoreFixture, which supplies the esfile named file, the message service and the
// folder. SetUp installs CreationTemplate before each case.
class esfileCreate : public test::BuiltStoreFixture
{
protected:
    void SetUp() override { UseTemplate(CreationTemplate); }

    void Load(const DataFileBuilder& builder) { Fill(builder, "create.esp"); }

    std::vector<std::string> SubrecordKeys(std::int32_t index) const
    {
        return test::KeysOf(*file.Record(index).SubRecords);
    }

    std::shared_ptr<esSubRecord> Subrecord(std::int32_t index, const std::string& key) const
    {
        return file.Record(index).SubRecords->Item(key);
    }

    /// The record count in the header's "HEDR", read from its bytes (the header keeps it packed).
    std::int32_t HeaderCount() const
    {
        // The TES3 category's first entry (entries are one-based) gives the array index of the
        // header record.
        const auto header = file.esRecArrayCatIndex->Item("TES3")->esRecArrayCatEntries->Item(1)->IndexNumber;
        for (const auto& subrecord : *file.Record(header).SubRecords) {
            if (subrecord->SubRecordType == "HEDR") {
                EXPECT_TRUE(subrecord->Packed());
                // In HEDR, NumRecords follows Version 4, FileType 4, Author 32 and Description 256
                // bytes: 4 + 4 + 32 + 256 = 296.
                return ReadLE<std::int32_t>(subrecord->Data(), 296);
            }
        }
        ADD_FAILURE() << "no HEDR";
        return -1;
    }
};

// --- AddRecord: index and key ----------------------------------------------------------------------------

TEST_F(esfileCreate, afterClearRecordsTheHeaderGoesToIndexZero)
{
    Load(DataFileBuilder().Header().Record("NPC_").SubZ("NAME", "a"));
    // ClearRecords leaves one blank slot, so the header added next lands at index 0.
    file.ClearRecords(nullptr);
    EXPECT_EQ(file.AddRecord("TES3", true, true), 0);
    EXPECT_EQ(file.Record(0).Key, "TES30");
    // RecordCount leaves the header out, so a file holding only its header counts 0.
    EXPECT_EQ(file.RecordCount, 0);
    EXPECT_EQ(HeaderCount(), 0);
    EXPECT_EQ(file.AddRecord("NPC_", false, false), 1);
    // A new key is the record type followed by the index the record takes.
    EXPECT_EQ(file.Record(1).Key, "NPC_1");
    EXPECT_EQ(HeaderCount(), 1);
}

TEST_F(esfileCreate, bothEmptyShapesOfTheStoreTakeTheFirstRecordAtIndexZero)
{
    esfile fresh;
    fresh.FormatTemplate = file.FormatTemplate;
    // A store that never loaded anything has no blank slot, yet the first record still takes index
    // 0.
    EXPECT_EQ(fresh.AddRecord("NPC_", false, false), 0);
    EXPECT_EQ(fresh.Record(0).Key, "NPC_0");
    // The header is made after it, since the file had none.
    EXPECT_EQ(fresh.Record(1).Key, "TES31");
    // The header added behind it is not counted, so RecordCount stays 1.
    EXPECT_EQ(fresh.RecordCount, 1);

    Load(DataFileBuilder().Header().Record("NPC_").SubZ("NAME", "a"));
    file.ClearRecords(nullptr);
    file.RecordCount = -1; // as after every record was deleted
    EXPECT_EQ(file.AddRecord("TES3", true, false), 0);
    EXPECT_EQ(file.Record(0).Key, "TES30");
}

TEST_F(esfileCreate, aNewKeyTakesTheNextFreeNumberWhenItsIndexIsTaken)
{
    Load(DataFileBuilder().Header().Record("NPC_").SubZ("NAME", "a").Record("NPC_").SubZ("NAME", "b"));
    // NPC_1 is deleted: NPC_2 moves to index 1 and keeps its key.
    file.esKeys->Add("NPC_1", 1, "a");
    file.ReplaceRecord(1, file.Record(2));
    file.ResizeRecords(1);
    file.RecordCount = 1;
    file.RebuildIndices(nullptr);

    // The index is 2, but NPC_2 is still held by the moved record and NPC_1 is listed as deleted,
    // so the key becomes NPC_3.
    EXPECT_EQ(file.AddRecord("NPC_", false, false), 2);
    const auto record = file.Record(2);
    EXPECT_EQ(record.Key, "NPC_3");
    EXPECT_EQ(record.RecordType, "NPC_");
    EXPECT_EQ(record.Category, "NPC_");
    EXPECT_EQ(record.ESFilename, file.FileName);
    // A new record starts with Offset -2, Size 0, packed and loaded, a body of one zero byte and
    // an empty ID.
    EXPECT_EQ(record.Offset, -2);
    EXPECT_EQ(record.Size, 0);
    EXPECT_TRUE(record.Packed);
    EXPECT_TRUE(record.Loaded);
    EXPECT_EQ(record.Data, Bytes(1, 0));
    ASSERT_NE(record.ChildRecords, nullptr);
    EXPECT_EQ(record.ID, "");
    EXPECT_EQ(file.GetRecordIndex("NPC_3"), 2);
    EXPECT_TRUE(file.esRecArrayCatIndex->Item("NPC_")->esRecArrayCatEntries->Exists("NPC_3"));
    EXPECT_EQ(file.esRecArrayCatIndex->Item("NPC_")->esRecIDIndex->Count(), 1); // not under its empty ID
    EXPECT_EQ(file.RecordCount, 2);
    EXPECT_EQ(HeaderCount(), 2);
}

TEST_F(esfileCreate, aUniqueTypeIsRefusedOnceTheFileHoldsOne)
{
    Load(DataFileBuilder().Header().NumRecords(7).Record("NPC_").SubZ("NAME", "a"));
    // The header type is Unique and the file already holds one, so AddRecord returns -1 and adds
    // nothing.
    EXPECT_EQ(file.AddRecord("TES3", true, false), -1);
    EXPECT_EQ(file.RecordCount, 1);
    EXPECT_EQ(file.RecordsUBound(), 1);
    EXPECT_EQ(file.esRecArrayCatIndex->Item("TES3")->esRecArrayCatEntries->Count(), 1);
    // The loaded NumRecords of 7 is overwritten with the actual count of 1.
    EXPECT_EQ(HeaderCount(), 1); // written again on the refusal too

    // A type without "Unique" is never refused.
    EXPECT_EQ(file.AddRecord("NPC_", false, false), 2);
}

// --- AddRecord: required subrecords ----------------------------------------------------------------------

TEST_F(esfileCreate, requiredSubrecordsFollowTheTemplateOrder)
{
    Load(DataFileBuilder().Header());
    // With the second argument true, the record is created unpacked and filled with its required
    // subrecords.
    const auto index = file.AddRecord("NPC_", true, false);
    ASSERT_EQ(index, 1);
    const auto record = file.Record(index);
    EXPECT_FALSE(record.Packed);
    EXPECT_EQ(record.Size, 0);
    // The subrecords are NAME, NPDT and FNAM, found through the lower-case group "npc_.FNAM".
    // NPDT_12 is left out as a variant, and ANAM is left out because its requirement of 2.5 is not
    // 2. Each key is the type followed by its position.
    EXPECT_EQ(SubrecordKeys(index), (std::vector<std::string> { "NAME1", "NPDT2", "FNAM3" }));
    EXPECT_EQ(Subrecord(index, "NPDT2")->SubRecordType, "NPDT");
    // NPDT is Level SHORT,2 plus Gold LONG,4, so 6 zero bytes.
    EXPECT_EQ(Subrecord(index, "NPDT2")->Data(), Bytes(6, 0));
    EXPECT_EQ(Subrecord(index, "FNAM3")->Size, 32);
}

// --- AddSubrecord: default bytes -------------------------------------------------------------------------

TEST_F(esfileCreate, aNewSubrecordHoldsTheDefaultBytesOfItsFields)
{
    const auto spaces = [](std::size_t count) { return Bytes(count, 0x20); };
    struct Case
    {
        std::string Type;
        Bytes Data;
    };
    // NVF4 is 1 byte for STRING,0, plus 4 and 4, giving 9. NVF0 is 1 + 4 + 1 = 6, so FLAGROW,0
    // also takes one byte. WIDE is 31 spaces and a terminator, filling its 32 bytes.
    const std::vector<Case> cases {
        { "NVF4", Bytes(9, 0) },
        { "NVF0", Bytes(6, 0) },
        { "WIDE", Fields().Raw(spaces(31)).Byte(0) },
        // STRING,3; SHORT; LONG,2 in its template width; LONG64; SINGLE; DOUBLE; FLAGROW,2; BYTE,0 as one
        // byte; STRINGLIST,0 as an empty list; an unknown type word adds nothing.
        { "ALLT", Fields().Raw(spaces(2)).Byte(0).Raw(Bytes(2 + 2 + 8 + 4 + 8 + 2 + 1 + 1, 0)) },
        { "NONE", Bytes {} },
        // A width no subrecord can hold makes no field (rather than 2 GB of spaces); the next field is made.
        { "HUGE", Bytes(4, 0) },
    };
    Load(DataFileBuilder().Header().Record("FLDS"));
    for (const auto& test : cases) {
        const auto key = file.AddSubrecord(1, test.Type);
        const auto subrecord = Subrecord(1, key);
        ASSERT_NE(subrecord, nullptr) << test.Type;
        EXPECT_TRUE(subrecord->Packed()) << test.Type;
        EXPECT_EQ(subrecord->SubRecordType, test.Type);
        EXPECT_EQ(subrecord->Size, static_cast<std::int32_t>(test.Data.size())) << test.Type;
        if (!test.Data.empty()) {
            EXPECT_EQ(subrecord->Data(), test.Data) << test.Type;
        }
    }

    // The new subrecords are written last when the record is packed; one without fields is a bare header.
    file.PackRecord(1, false);
    const auto body = file.Record(1).Data;
    ASSERT_GE(body.size(), 8u);
    EXPECT_EQ(
        Bytes(body.end() - 20, body.end()), Fields().Text("NONE").Long(0).Text("HUGE").Long(4).Long(0).Get());
    // Six subrecord headers of 8 bytes, plus data of 9 (NVF4), 6 (NVF0), 32 (WIDE), 31 (ALLT: 3 +
    // 28) and 4 (HUGE).
    EXPECT_EQ(file.Record(1).Size, static_cast<std::int32_t>(6 * 8 + 9 + 6 + 32 + 31 + 4));
}

TEST_F(esfileCreate, aNewLongFieldDecodesInItsTemplateWidth)
{
    Load(DataFileBuilder().Header().Record("FLDS"));
    const auto key = file.AddSubrecord(1, "ALLT");
    // Decodes the new ALLT subrecord, so the field offsets that AddSubrecord wrote are read back
    // by the same template.
    ASSERT_TRUE(file.UnpackSubRecord(1, key));
    const auto& properties = *Subrecord(1, key)->Properties();
    ASSERT_NE(properties.Item("Half"), nullptr);
    EXPECT_EQ(properties.Item("Half")->NumBytes, 2);
    EXPECT_EQ(std::get<std::int32_t>(properties.Item("Half")->Data), 0);
    ASSERT_NE(properties.Item("Real"), nullptr); // the fields after it are read where they were written
    EXPECT_EQ(std::get<float>(properties.Item("Real")->Data), 0.0f);
    // The unknown type word "WHATEVER" yields no property, and no message is raised.
    EXPECT_EQ(properties.Item("Odd"), nullptr);
    EXPECT_TRUE(messages.Messages.empty());
}

// --- AddSubrecord: refusals, keys and groups -------------------------------------------------------------

TEST_F(esfileCreate, aUniqueSubrecordTypeIsRefusedByItsTemplateName)
{
    // Record 1 holds a 12-byte NPDT (2 + 4 + 4 + 2). Record 2 holds a second NAME, which the
    // template names NAME_NEXT.
    Load(DataFileBuilder()
             .Header()
             .Record("NPC_")
             .SubZ("NAME", "a")
             .Sub("NPDT", Fields().Short(1).Long(2).Long(3).Short(4))
             .Record("CELL")
             .SubZ("NAME", "Ald")
             .Sub("DATA", Fields().Long(0).Long(0).Long(0))
             .SubZ("NAME", "next"));
    struct Case
    {
        std::int32_t Record;
        std::string Type;
        std::string Result;
    };
    const std::vector<Case> cases {
        { 1, "NAME", std::string(esfile::NotUnique) },
        { 1, "NPDT_12", std::string(esfile::NotUnique) }, // the NPDT held is 12 bytes long
        { 2, "NAME_NEXT", std::string(esfile::NotUnique) }, // the second NAME of a cell
        { 1, "NPDT", "NPDT3" },
    };
    file.UnPackRecord(1, false);
    file.UnPackRecord(2, false);
    for (const auto& test : cases) {
        const auto before = SubrecordKeys(test.Record);
        const auto result = file.AddSubrecord(test.Record, test.Type);
        EXPECT_EQ(result, test.Result) << test.Type;
        // A refusal returns esfile::NotUnique and leaves the subrecord keys unchanged.
        if (result == esfile::NotUnique) {
            EXPECT_EQ(SubrecordKeys(test.Record), before) << test.Type;
        }
    }
    EXPECT_EQ(SubrecordKeys(1), (std::vector<std::string> { "NAME", "NPDT", "NPDT3" }));
}

TEST_F(esfileCreate, aNewSubrecordKeyNeverClashesWithAKeyHeld)
{
    Load(DataFileBuilder().Header().Record("FLDS").SubZ("ZZZZ", "a").SubZ("YYYY", "b").SubZ("NAME", "c"));
    // The candidate key is the type plus the subrecord count plus 1: three are held, so the result
    // is NAME4. The overload taking a record key finds record FLDS1.
    EXPECT_EQ(file.AddSubrecord("FLDS1", "NAME"), "NAME4");

    EXPECT_EQ(file.AddSubrecord(1, "ZZZZ"), "ZZZZ5");

    // Two subrecords go: the count plus 1 is 4, which the subrecord NAME4 holds.
    file.Record(1).SubRecords->Remove("ZZZZ");
    file.Record(1).SubRecords->Remove("YYYY");
    ASSERT_EQ(SubrecordKeys(1), (std::vector<std::string> { "NAME", "NAME4", "ZZZZ5" }));
    // With three subrecords left, NAME4 is held, so NAME5 is taken; the clash is checked on the
    // whole key, so ZZZZ5 does not block it. The next call counts four, and NAME5 is now held, so
    // it moves on to NAME6.
    EXPECT_EQ(file.AddSubrecord(1, "NAME"), "NAME5");
    EXPECT_EQ(file.AddSubrecord(1, "NAME"), "NAME6");
    EXPECT_EQ(SubrecordKeys(1), (std::vector<std::string> { "NAME", "NAME4", "ZZZZ5", "NAME5", "NAME6" }));
}

TEST_F(esfileCreate, aNewSubrecordJoinsOrOpensASubrecordGroup)
{
    Load(DataFileBuilder().Header().Record("CONT"));
    struct Step
    {
        std::string Type;
        std::int32_t Group;
    };
    const std::vector<Step> steps {
        { "FREE", 0 }, // nothing before it
        { "ITEM", 1 }, // requirement 1 with StartGroup: highest + 1
        { "ITEM", 2 },
        { "FREE", 2 }, // joins the last subrecord's group
        { "IGRP", 2 }, // requirement 1 without StartGroup: the highest
        { "ITEM", 3 },
    };
    for (const auto& step : steps) {
        // Each step's group number depends on the subrecords added before it, so the order of the
        // steps matters.
        const auto key = file.AddSubrecord(1, step.Type);
        EXPECT_EQ(Subrecord(1, key)->GroupNumber, step.Group) << key;
    }
}

TEST_F(esfileCreate, anUnknownRecordFailsBeforeAnythingChanges)
{
    Load(DataFileBuilder().Header());
    // Both an unknown key and an index past the end throw esError. The header record is not
    // unpacked first.
    EXPECT_THROW((void)file.AddSubrecord("NPC_9", "NAME"), esError);
    EXPECT_THROW((void)file.AddSubrecord(9, "NAME"), esError);
    EXPECT_TRUE(file.Record(0).Packed);
}

// --- UpdateFileHeader ------------------------------------------------------------------------------------

TEST_F(esfileCreate, theHeaderCountsTheRecordsAfterIt)
{
    DataFileBuilder builder;
    builder.Header().NumRecords(3);
    for (int i = 1; i <= 10; ++i)
        builder.Record("NPC_").SubZ("NAME", "npc" + std::to_string(i));
    Load(builder);
    // NumRecords was written as 3, while ten records follow the header.
    file.UpdateFileHeader(false);
    EXPECT_EQ(HeaderCount(), 10);
    EXPECT_FALSE(file.Record(0).Packed);
    // Rewriting the header unpacks it, yet the file is not marked as changed.
    EXPECT_FALSE(file.Changed());
}

TEST_F(esfileCreate, theClipboardHeaderIsKeptOnlyWhenAskedFor)
{
    // A clipboard store gets no header from UpdateFileHeader(false) and stays at RecordCount -1.
    file.Clipboard = true;
    file.UpdateFileHeader(false);
    EXPECT_EQ(file.RecordCount, -1);
    EXPECT_FALSE(file.esRecArrayCatIndex->CatExists("TES3"));

    // Passing true makes the header anyway, at index 0, with a count of 0.
    file.UpdateFileHeader(true);
    EXPECT_EQ(file.RecordCount, 0);
    EXPECT_EQ(file.Record(0).Key, "TES30");
    EXPECT_EQ(HeaderCount(), 0);
}

TEST_F(esfileCreate, aHeaderWithoutHedrGetsOneThatHoldsTheCount)
{
    Load(DataFileBuilder().Record("TES3").SubZ("MAST", "Morrowind.esm").Record("NPC_").SubZ("NAME", "a"));
    file.UpdateFileHeader(false);
    // HEDR is appended after MAST and takes the key HEDR2: one subrecord held, plus 1.
    EXPECT_EQ(SubrecordKeys(0), (std::vector<std::string> { "MAST", "HEDR2" }));
    EXPECT_EQ(HeaderCount(), 1);
}

} // namespace
} // namespace sorlent
