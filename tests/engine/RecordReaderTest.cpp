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
    for (const std::size_t blockSize : { 1, 16, 17, 23, 64, 1 << 20 }) {
        SCOPED_TRACE(blockSize);
        FastFile file;
        ASSERT_GE(file.OpenFileRead(path.string()), 0);
        RecordReader reader(file, blockSize);
        RecordReader::Status last {};
        std::string damage;
        EXPECT_EQ(ReadAll(reader, last, damage), expected);
        EXPECT_EQ(last, RecordReader::Status::End);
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
    EXPECT_EQ(ReadAll(reader, last, damage).size(), 1u);
    EXPECT_EQ(last, RecordReader::Status::Damaged);
    EXPECT_EQ(damage, "of type 'NPC_' declares 2147483647 bytes, but only 10 follow its header");
}

} // namespace
} // namespace sorlent
