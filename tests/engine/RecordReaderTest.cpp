/*
 * Checks RecordReader, which pulls records from a FastFile one Next call at a time, filling a
 * header and body until it reports End, or Damaged with a description of the fault in the given
 * string. Reading must give the same records as test::StoredRecords whatever block size the reader
 * is given, and on damage it stops before the faulty record instead of handing out any part of it.
 */
#include "engine/RecordReader.h"

#include "engine/DataFileFixture.h"
#include "engine/FastFile.h"

#include <gtest/gtest.h>

#include <vector>

namespace sorlent {
namespace {

using test::DataFileBuilder;
using test::Fields;

/// Every record `reader` hands out until it stops, and how it stopped.
std::vector<test::StoredRecord> ReadAll(RecordReader& reader, RecordReader::Status& last, std::string& damage)
{
    // The loop condition stores each status in last, so the caller sees whether reading ended
    // cleanly or at damage.
    std::vector<test::StoredRecord> records;
    RecordHeader header;
    Bytes body;
    while ((last = reader.Next(header, body, damage)) == RecordReader::Status::Record)
        records.push_back({ header.RecordType, header.Size, header.UnknownData, header.Flags, body });
    return records;
}

TEST(RecordReader, handsOutEveryRecordWhateverTheBlockSize)
{
    test::TempDir folder;
    const auto path = DataFileBuilder()
                          .Header()
                          .Record("NPC_", 4, 9)
                          .SubZ("NAME", "a")
                          .Record("BOOK")
                          .SizeField(0)
                          .Record("CELL")
                          .Sub("DATA", Bytes(100, 7))
                          .Record("GMST")
                          .Sub("NAME", Fields().Text("x"))
                          .Write(folder / "blocks.esp");
    const auto expected = test::StoredRecords(path);
    // Sizes of 1 and 16 force many small reads, 17 and 23 split records at uneven places, and 1 <<
    // 20 takes the whole file at once.
    for (const std::size_t blockSize : { 1, 16, 17, 23, 64, 1 << 20 }) {
        SCOPED_TRACE(blockSize);
        FastFile file;
        ASSERT_GE(file.OpenFileRead(path.string()), 0);
        RecordReader reader(file, blockSize);
        RecordReader::Status last {};
        std::string damage;
        EXPECT_EQ(ReadAll(reader, last, damage), expected);
        EXPECT_EQ(last, RecordReader::Status::End);
        // After the last record the position is one past the file size, so positions count from 1.
        EXPECT_EQ(reader.Position(), file.Size() + 1);
    }
}

TEST(RecordReader, aSizeBeyondTheFileStopsTheReadingWithoutReadingIt)
{
    test::TempDir folder;
    const auto path = DataFileBuilder()
                          .Header()
                          .Record("NPC_")
                          .SubZ("NAME", "a")
                          .SizeField(0x7FFFFFFF)
                          .Write(folder / "huge.esp");
    FastFile file;
    ASSERT_GE(file.OpenFileRead(path.string()), 0);
    RecordReader reader(file, 16);
    RecordReader::Status last {};
    std::string damage;
    // Only the header record comes out; the NPC_ body holds just its 10-byte NAME, "a\0" plus an
    // 8-byte header, which the message sets against the declared 2147483647.
    EXPECT_EQ(ReadAll(reader, last, damage).size(), 1u);
    EXPECT_EQ(last, RecordReader::Status::Damaged);
    EXPECT_EQ(damage, "of type 'NPC_' declares 2147483647 bytes, but only 10 follow its header");
}

TEST(RecordReader, aRecordWhoseTypeOrSubrecordsDoNotFitStopsTheReadingBeforeIt)
{
    struct Damage
    {
        const char* Name;
        DataFileBuilder Builder;
        const char* Says;
    };
    // Each file holds a header, one sound record, the damaged one and a sound one after it.
    const auto start = [] {
        DataFileBuilder builder;
        builder.Header().Record("NPC_").SubZ("NAME", "a");
        return builder;
    };
    // Worked sizes: NAME "c\0" fills 10 bytes, so a declared 20 leaves 2 after NPDT's 8-byte
    // header, and a declared 13 leaves 3, fewer than a subrecord header needs. Type bytes outside
    // the accepted set are written as \xNN escapes, even a quote or backslash.
    const std::vector<Damage> cases {
        { "size shrunk into a subrecord",
            start().Record("CREA").SubZ("NAME", "c").Sub("NPDT", Bytes(24, 1)).SizeField(20).Record("BOOK"),
            "of type 'CREA' declares 20 bytes, which its subrecords do not fill: the subrecord 'NPDT' at "
            "byte 10 "
            "of the body declares 24 bytes, but only 2 follow its header" },
        { "size grown past the last subrecord",
            start().Record("CREA").SubZ("NAME", "c").SizeField(13).Record("BOOK"),
            "of type 'CREA' declares 13 bytes, which its subrecords do not fill: the last 3 bytes are too "
            "few for "
            "a subrecord header" },
        { "negative subrecord size", start().Record("CREA").SubZ("NAME", "c").SubSizeField(-2).Record("BOOK"),
            "of type 'CREA' declares 10 bytes, which its subrecords do not fill: the subrecord 'NAME' at "
            "byte 0 of "
            "the body declares the size -2" },
        { "type of NUL bytes", start().Record(std::string(4, '\0')).Record("BOOK"),
            "has the type '\\x00\\x00\\x00\\x00', which is not a record type" },
        { "type of other bytes", start().Record("A\x7F'\\").Record("BOOK"),
            "has the type 'A\\x7F\\x27\\x5C', which is not a record type" },
    };
    for (const auto& damage : cases) {
        SCOPED_TRACE(damage.Name);
        test::TempDir folder;
        const auto path = damage.Builder.Write(folder / "damaged.esp");
        FastFile file;
        ASSERT_GE(file.OpenFileRead(path.string()), 0);
        RecordReader reader(file);
        RecordReader::Status last {};
        std::string damaged;
        const auto records = ReadAll(reader, last, damaged);
        // Two records come out, the header and the NPC_; neither the damaged record nor the BOOK
        // behind it is handed out.
        ASSERT_EQ(records.size(), 2u);
        EXPECT_EQ(records[1].RecordType, "NPC_");
        EXPECT_EQ(last, RecordReader::Status::Damaged);
        EXPECT_EQ(damaged, damage.Says);
    }
}

TEST(RecordReader, subrecordsThatFillTheRecordExactlyPassWhateverTheirSizes)
{
    test::TempDir folder;
    // Subrecord types are not checked, only sizes: an empty payload, a lower-case type and a type
    // of NUL bytes all pass when the sizes add up, and a record type of letters, a digit and an
    // underscore with an empty body is accepted.
    const auto path = DataFileBuilder()
                          .Header()
                          .Record("NPC_")
                          .Sub("NAME", Bytes {})
                          .Sub("lowr", Bytes(3, 0))
                          .Sub(std::string(4, '\0'), Bytes {})
                          .Record("Ab_9")
                          .Write(folder / "sound.esp");
    FastFile file;
    ASSERT_GE(file.OpenFileRead(path.string()), 0);
    RecordReader reader(file);
    RecordReader::Status last {};
    std::string damage;
    EXPECT_EQ(ReadAll(reader, last, damage), test::StoredRecords(path));
    EXPECT_EQ(last, RecordReader::Status::End) << damage;
}

} // namespace
} // namespace sorlent
