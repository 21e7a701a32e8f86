/*
 * Checks how an esfile turns a loaded record's bytes into keyed subrecords and back. Each test
 * composes records in memory and passes them to the fixture's Load, which writes them to a
 * temporary file and fills the store as a load leaves it; UseTemplate first supplies a format
 * template read from text when fields or groups matter. UnPackRecord builds a record's subrecord
 * list, UnpackSubRecord decodes one subrecord's properties, and PackRecord writes the list back
 * into the record's Data. Results are compared with the builder's bodies in built, indexed as the
 * store is, with the header record at 0.
 */
#include "PackingFixture.h"

#include "engine/modCast.h"
#include "model/TextCompare.h"
#include "model/esError.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace sorlent {
namespace {

using test::DataFileBuilder;
using test::Fields;

// Adds two helpers to the fixture: a listing of each subrecord's three names, and a full unpack,
// decode and pack cycle that must reproduce every record.
class RecordPacking : public test::PackingFixture
{
protected:
    /// Key, SubRecordType and the raw type of every subrecord of an unpacked record.
    std::vector<std::tuple<std::string, std::string, std::string>> Names(std::int32_t record)
    {
        std::vector<std::tuple<std::string, std::string, std::string>> names;
        for (const auto& subRecord : *file.Record(record).SubRecords)
            names.emplace_back(subRecord->Key, subRecord->SubRecordType, subRecord->RawSubRecordType);
        return names;
    }

    /// Unpacks and packs every record, decoding every subrecord in between, and checks that each record
    /// comes back byte for byte.
    void ExpectRoundTrip()
    {
        // Index 0 is the header record the builder writes first, and RecordCount is the last
        // index, so the bound is inclusive.
        for (std::int32_t index = 0; index <= file.RecordCount; ++index) {
            SCOPED_TRACE("record " + std::to_string(index));
            file.UnPackRecord(index, false);
            // Subrecord positions are 1-based, and every decode must succeed, even of a zero-size
            // or unknown subrecord, for the round trip to hold.
            for (std::int32_t position = 1; position <= file.Record(index).SubRecords->Count(); ++position)
                ASSERT_TRUE(file.UnpackSubRecord(index, position));
            file.PackRecord(index, false);
            const auto& record = file.Record(index);
            // Only the first Size bytes count, because an empty record keeps a one-byte Data with
            // Size 0, so Data can be longer than the body.
            EXPECT_EQ(record.Size, built[index].Size);
            EXPECT_EQ(Bytes(record.Data.begin(), record.Data.begin() + record.Size), built[index].Body);
        }
    }
};

// --- Keys, variant names and the bytes of the type ------------------------------------------------------

TEST_F(RecordPacking, laterSubrecordsOfATypeAreKeyedByTheirPosition)
{
    Load(DataFileBuilder()
             .Header()
             .Record("BOOK")
             .SubZ("NAME", "a")
             .SubZ("FNAM", "b")
             .SubZ("NAME", "c")
             .SubZ("name", "d"));
    // With false the raw bytes are dropped: Data shrinks to a single zero byte and Packed turns
    // false, as the checks below show.
    file.UnPackRecord(1, false);

    using Row = std::tuple<std::string, std::string, std::string>;
    // A repeated type is keyed by its raw type plus its zero-based position: the third subrecord,
    // the second NAME, becomes NAME2, and the lower-case name at the fourth becomes name3 while
    // its SubRecordType reads NAME.
    EXPECT_EQ(Names(1),
        (std::vector<Row> { { "NAME", "NAME", "NAME" }, { "FNAM", "FNAM", "FNAM" },
            { "NAME2", "NAME", "NAME" }, { "name3", "NAME", "name" } }));
    const auto& record = file.Record(1);
    EXPECT_FALSE(record.Packed);
    EXPECT_EQ(record.Data, Bytes(1, 0));
    // Offsets count from the start of the record body: NAME "a\0" and FNAM "b\0" each take 8
    // header bytes plus 2, so the third subrecord starts at 20.
    EXPECT_EQ(record.SubRecords->Item("NAME2")->Offset, 20);
    // Data() holds the payload alone, without the 8-byte subrecord header.
    EXPECT_EQ(record.SubRecords->Item("NAME2")->Data(), Fields().TextZ("c").Get());
}

// A record of many subrecords (a cell with its references) keys them by the same rule, the letter case of a
// type ignored, and every key is found afterwards, in any case.
TEST_F(RecordPacking, aLongRecordKeysRepeatedTypesInAnyCaseAndFindsEveryKey)
{
    DataFileBuilder builder;
    builder.Header().Record("CELL").SubZ("NAME", "cell");
    std::vector<std::string> expected { "NAME" };
    // Subrecord i sits at position i+1 behind the cell's NAME, so its zero-based index and key
    // suffix are i; the first FRMR (i=1) and first DATA (i=2) keep bare keys, and the lower-case
    // frmr at i=3 already counts as a repeat of FRMR.
    for (int i = 1; i <= 30; ++i) {
        const std::string type = i % 3 == 0 ? "frmr" : (i % 3 == 1 ? "FRMR" : "DATA");
        builder.SubZ(type, "ref" + std::to_string(i));
        const bool first = i <= 2;
        expected.push_back(first ? type : type + std::to_string(i));
    }
    Load(builder);
    file.UnPackRecord(1, false);

    const auto& subRecords = *file.Record(1).SubRecords;
    std::vector<std::string> keys;
    for (const auto& subRecord : subRecords)
        keys.push_back(subRecord->Key);
    EXPECT_EQ(keys, expected);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Lookup ignores letter case: the lower-case form of each key finds the subrecord whose
        // stored key keeps its original case.
        const auto key = ToLowerAscii(expected[i]);
        ASSERT_TRUE(subRecords.Exists(key)) << key;
        EXPECT_EQ(subRecords.Item(key)->Key, expected[i]);
    }
    // The first FRMR sits at index 1 yet has the bare key, so no FRMR1 exists.
    EXPECT_FALSE(subRecords.Exists("FRMR1"));
    file.PackRecord(1, false);
    EXPECT_EQ(
        Bytes(file.Record(1).Data.begin(), file.Record(1).Data.begin() + file.Record(1).Size), built[1].Body);
}

// The variant depends on record type, size or position: a cell's 24-byte DATA becomes DATA_24 but
// its 12-byte one stays DATA, its second NAME becomes NAME_NEXT, a 12-byte NPDT becomes NPDT_12, a
// DIAL DATA holding a Long becomes DATA_4 while one holding a single Byte stays DATA, and a BOOK
// keeps plain names.
TEST_F(RecordPacking, fourSubrecordTypesTakeTheTemplatesVariantNames)
{
    Load(DataFileBuilder()
             .Header()
             .Record("CELL")
             .SubZ("NAME", "")
             .Sub("DATA", Bytes(24, 0))
             .SubZ("NAME", "next")
             .Sub("DATA", Bytes(12, 0))
             .Record("NPC_")
             .Sub("NPDT", Bytes(12, 0))
             .Record("NPC_")
             .Sub("NPDT", Bytes(52, 0))
             .Record("BOOK")
             .Sub("DATA", Bytes(24, 0))
             .SubZ("NAME", "not a cell")
             .Record("DIAL")
             .SubZ("NAME", "topic")
             .Sub("DATA", Fields().Long(-1))
             .Record("DIAL")
             .Sub("DATA", Fields().Byte(4)));
    for (std::int32_t index = 1; index <= 6; ++index)
        file.UnPackRecord(index, false);

    using Row = std::tuple<std::string, std::string, std::string>;
    EXPECT_EQ(Names(1),
        (std::vector<Row> { { "NAME", "NAME", "NAME" }, { "DATA", "DATA_24", "DATA" },
            { "NAME2", "NAME_NEXT", "NAME" }, { "DATA3", "DATA", "DATA" } }));
    EXPECT_EQ(Names(2), (std::vector<Row> { { "NPDT", "NPDT_12", "NPDT" } }));
    EXPECT_EQ(Names(3), (std::vector<Row> { { "NPDT", "NPDT", "NPDT" } }));
    EXPECT_EQ(Names(4), (std::vector<Row> { { "DATA", "DATA", "DATA" }, { "NAME", "NAME", "NAME" } }));
    EXPECT_EQ(Names(5), (std::vector<Row> { { "NAME", "NAME", "NAME" }, { "DATA", "DATA_4", "DATA" } }));
    EXPECT_EQ(Names(6), (std::vector<Row> { { "DATA", "DATA", "DATA" } }));

    // A variant name writes the type it stands for.
    for (std::int32_t index = 1; index <= 6; ++index)
        file.PackRecord(index, false);
    for (std::int32_t index = 1; index <= 6; ++index)
        EXPECT_EQ(file.Record(index).Data, built[index].Body) << index;
}

TEST_F(RecordPacking, aLowerCaseTypeIsWrittenBackAsStored)
{
    Load(DataFileBuilder().Header().Record("BOOK").SubZ("name", "x").SubZ("fnam", "y"));
    file.UnPackRecord(1, false);
    // An untouched lower-case type comes back lower case even though SubRecordType reads it upper
    // case; only a changed SubRecordType is written in its place.
    file.PackRecord(1, false);
    EXPECT_EQ(file.Record(1).Data, built[1].Body);

    // A subrecord given another type is written with it.
    file.UnPackRecord(1, false);
    Sub(1, "fnam").SubRecordType = "TEXT";
    file.PackRecord(1, false);
    EXPECT_EQ(file.Record(1).Data,
        DataFileBuilder().Record("BOOK").SubZ("name", "x").SubZ("TEXT", "y").Records()[0].Body);
}

// --- Subrecord groups and requirement levels -------------------------------------------------------------

TEST_F(RecordPacking, groupStartsNumberTheGroupsOfARecord)
{
    // Keys starting with @ steer grouping instead of naming fields: @StartGroup makes its
    // subrecord open a new group named by the text before the comma, @Requirement sets the
    // requirement level (2.5 is kept as 2), and mAiNrEcOrD, matched in any case, puts only that
    // subrecord in group 0.
    UseTemplate("[BOOK.NAME]\r\n@Requirement = 2\r\n"
                "[BOOK.ITEM]\r\n@StartGroup = Item,extra\r\n@Requirement = 1\r\n"
                "[BOOK.CNT_]\r\nCount = LONG,4\r\n"
                "[BOOK.MAIN]\r\n@StartGroup = mAiNrEcOrD\r\n@Requirement = 2.5\r\n");
    Load(DataFileBuilder()
             .Header()
             .Record("BOOK")
             .SubZ("NAME", "box")
             .Sub("CNT_", Fields().Long(1))
             .SubZ("ITEM", "a")
             .Sub("CNT_", Fields().Long(2))
             .SubZ("ITEM", "b")
             .Sub("CNT_", Fields().Long(3))
             .SubZ("MAIN", "")
             .Sub("CNT_", Fields().Long(4))
             .SubZ("XXXX", ""));
    file.UnPackRecord(1, false);

    using Row = std::tuple<std::string, std::int32_t, std::string, std::int32_t>;
    std::vector<Row> groups;
    for (const auto& subRecord : *file.Record(1).SubRecords)
        groups.emplace_back(
            subRecord->Key, subRecord->GroupNumber, subRecord->GroupType, subRecord->RequirementLevel);
    // After a main-record start the running group goes on: no group number is handed out twice.
    EXPECT_EQ(groups,
        (std::vector<Row> { { "NAME", 0, "", 2 }, { "CNT_", 0, "", 0 }, { "ITEM", 1, "Item", 1 },
            { "CNT_3", 1, "Item", 0 }, { "ITEM4", 2, "Item", 1 }, { "CNT_5", 2, "Item", 0 },
            { "MAIN", 0, "", 2 }, { "CNT_7", 2, "Item", 0 }, { "XXXX", 2, "Item", 0 } }));
    // Two Item starts give groups 1 and 2; GroupID holds one empty entry for each group number
    // from 0 to 2.
    EXPECT_EQ(file.Record(1).MaxGroupNumber, 2);
    EXPECT_EQ(file.Record(1).GroupID, std::vector<std::string>(3));
}

// --- The two forms held at once, and a record read again ------------------------------------------------

TEST_F(RecordPacking, keptRawDataLeavesTheRecordPacked)
{
    Load(DataFileBuilder().Header().Record("BOOK").SubZ("NAME", "a").SubZ("FNAM", "b"));
    // True keeps the raw bytes: the subrecords are built beside an unchanged Data and the record
    // still counts as packed.
    file.UnPackRecord(1, true);

    const auto subRecords = file.Record(1).SubRecords;
    ASSERT_TRUE(subRecords);
    EXPECT_EQ(subRecords->Count(), 2);
    EXPECT_TRUE(file.Record(1).Packed);
    EXPECT_EQ(file.Record(1).Data, built[1].Body);

    // Packing a packed record does nothing; unpacking it again builds the subrecords afresh.
    subRecords->Remove("FNAM");
    // The removal is not written: PackRecord skips a packed record, leaving its Data and the same
    // subrecord list in place.
    file.PackRecord(1, false);
    EXPECT_EQ(file.Record(1).Data, built[1].Body);
    EXPECT_EQ(file.Record(1).SubRecords, subRecords);
    // Unpacking reads Data again, so FNAM returns and the count is back to 2.
    file.UnPackRecord(1, false);
    EXPECT_EQ(file.Record(1).SubRecords->Count(), 2);
}

TEST_F(RecordPacking, leaveUnpackedKeepsTheSubrecordsBesideTheNewBytes)
{
    UseTemplate("[BOOK.NAME]\r\nID = STRING,0\r\n");
    Load(DataFileBuilder().Header().Record("BOOK").SubZ("NAME", "a"));
    file.UnPackRecord(1, false);
    const auto subRecords = file.Record(1).SubRecords;
    ASSERT_TRUE(file.UnpackSubRecord(1, "NAME"));
    // Changing a decoded property makes packing encode NAME again with the new text.
    Property(1, "NAME", "ID")->Data = std::string("bb");

    file.UnPackRecord(1, false); // an unpacked record is left alone
    EXPECT_EQ(file.Record(1).SubRecords, subRecords);

    // True keeps the subrecord list after packing: Data gets the new bytes, Size 11 being the
    // 8-byte header plus "bb\0", while each subrecord returns to its packed form.
    file.PackRecord(1, true);
    const auto& record = file.Record(1);
    EXPECT_TRUE(record.Packed);
    EXPECT_EQ(record.Data, DataFileBuilder().Record("BOOK").SubZ("NAME", "bb").Records()[0].Body);
    EXPECT_EQ(record.Size, 11);
    EXPECT_EQ(record.SubRecords, subRecords);
    EXPECT_TRUE(subRecords->Item("NAME")->Packed());
}

TEST_F(RecordPacking, aRecordThatIsNotLoadedIsReadAgainFromItsFile)
{
    Load(DataFileBuilder().Header().Record("BOOK").SubZ("NAME", "a"));
    file.UnLoadRecordNoSave(1);

    // The body must be read back from the file on disk, which the Loaded check below confirms.
    file.UnPackRecord(1, false);
    EXPECT_TRUE(file.Record(1).Loaded);
    EXPECT_EQ(Sub(1, "NAME").Data(), Fields().TextZ("a").Get());
}

TEST_F(RecordPacking, anEmptyRecordPacksToSizeZeroAndAOneBytePlaceholder)
{
    Load(DataFileBuilder().Header().Record("BOOK"));
    file.UnPackRecord(1, false);
    EXPECT_EQ(file.Record(1).SubRecords->Count(), 0);

    // An empty list packs to Size 0, yet Data keeps one zero byte rather than becoming empty.
    file.PackRecord(1, false);
    EXPECT_EQ(file.Record(1).Size, 0);
    EXPECT_EQ(file.Record(1).Data, Bytes(1, 0));
}

TEST_F(RecordPacking, zeroSizeSubrecordsUnpackDecodeAndPackBack)
{
    // SCDT's only field has width 0 and SCHD a fixed 32-byte text; XXXX has no template section
    // and SCTX holds only its terminator, so zero-size and unknown subrecords must decode and
    // encode unchanged.
    UseTemplate("[SCPT.SCDT]\r\nCompiled = BYTE,0\r\n[SCPT.SCHD]\r\nName = STRING,32\r\n");
    Load(DataFileBuilder()
             .Header()
             .Record("SCPT")
             .Sub("SCHD", Fields().Text("empty", 32))
             .Sub("SCDT", Bytes {})
             .Sub("XXXX", Bytes {})
             .SubZ("SCTX", ""));

    ExpectRoundTrip();
    // None of these forms may produce a message while decoding.
    EXPECT_TRUE(messages.Messages.empty());
}

// --- Subrecords that do not fit in their record --------------------------------------------------------

TEST_F(RecordPacking, aRecordWhoseSubrecordsOverrunItStaysAsItWas)
{
    // Three damaged BOOKs, each with a 10-byte NAME before the fault: a DATA declaring 40 bytes
    // where 2 remain, one declaring -4, and 3 trailing bytes too few for a subrecord header. The
    // fourth record is whole.
    Load(DataFileBuilder()
             .Header()
             .Record("BOOK")
             .SubZ("NAME", "a")
             .Sub("DATA", Bytes { 1, 2 })
             .SubSizeField(40)
             .Record("BOOK")
             .SubZ("NAME", "a")
             .Sub("DATA", Bytes { 1, 2 })
             .SubSizeField(-4)
             .Record("BOOK")
             .SubZ("NAME", "a")
             .RawBody(Bytes { 1, 2, 3 })
             .Record("BOOK")
             .SubZ("NAME", "sound"));

    for (std::int32_t index = 1; index <= 3; ++index) {
        SCOPED_TRACE("record " + std::to_string(index));
        // Cleared each round so the expectation below sees only what this record caused.
        messages.Messages.clear();
        try {
            file.UnPackRecord(index, false);
            ADD_FAILURE() << "no error";
        } catch (const esError& error) {
            const std::string text = error.what();
            // The thrown text names the file, the record as type plus index, and the byte where
            // the faulty subrecord starts, 10 in each case.
            EXPECT_NE(text.find(path.string()), std::string::npos) << text;
            EXPECT_NE(text.find("BOOK" + std::to_string(index)), std::string::npos) << text;
            EXPECT_NE(text.find("at offset 10"), std::string::npos) << text;
        }
        // The file is told once, at the first record that does not fit.
        EXPECT_EQ(messages.Texts(),
            index == 1 ? std::vector<std::string> { std::string(CastFailureMessage) + "\n\nFile: "
                + path.string() + "\nFirst at: record BOOK1, subrecord at byte 10 of the record" }
                       : std::vector<std::string> {});
        // A failed unpack leaves the record untouched: still packed, the same bytes, and no
        // subrecord list.
        const auto& record = file.Record(index);
        EXPECT_TRUE(record.Packed);
        EXPECT_EQ(record.Data, built[index].Body);
        EXPECT_FALSE(record.SubRecords);
    }

    // Earlier failures do not stop a later whole record from unpacking.
    file.UnPackRecord(4, false);
    EXPECT_EQ(file.Record(4).SubRecords->Count(), 1);
}

// --- The subrecord-header view --------------------------------------------------------------------------

TEST_F(RecordPacking, theHeaderViewKeysOneSubrecordAsUnpackingWould)
{
    // Payload sizes are 2, 3 and 4 bytes with their terminators, which the Size column checks.
    Load(DataFileBuilder().Header().Record("BOOK").SubZ("NAME", "a").SubZ("FNAM", "bb").SubZ("NAME", "ccc"));

    using Row = std::tuple<std::string, std::string, std::int32_t>;
    const auto header = [&](std::string_view type, std::int32_t position) {
        // Each call replaces SubRecHeaders with the one header at the given 1-based position if
        // its type matches; a position past the last subrecord gives an empty list.
        file.UnPackSubHeaders(1, type, position);
        std::vector<Row> rows;
        for (const auto& entry : *file.Record(1).SubRecHeaders)
            rows.emplace_back(entry->Key, entry->SubRecordType, entry->Size);
        return rows;
    };
    EXPECT_EQ(header("NAME", 1), (std::vector<Row> { { "NAME", "NAME", 2 } }));
    EXPECT_EQ(header("FNAM", 2), (std::vector<Row> { { "FNAM", "FNAM", 3 } }));
    // The second NAME gets the key NAME2 and here the variant name NAME_NEXT.
    EXPECT_EQ(header("NAME", 3), (std::vector<Row> { { "NAME2", "NAME_NEXT", 4 } }));
    EXPECT_EQ(header("NAME", 4), std::vector<Row> {});

    // Dropping the header view leaves the record packed with its bytes unchanged.
    file.PackSubHeaders(1);
    EXPECT_FALSE(file.Record(1).SubRecHeaders);
    EXPECT_TRUE(file.Record(1).Packed);
    EXPECT_EQ(file.Record(1).Data, built[1].Body);
}

} // namespace
} // namespace sorlent
