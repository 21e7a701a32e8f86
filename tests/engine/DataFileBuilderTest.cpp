/*
 * Pins the byte layout that DataFileBuilder and its Fields helper produce, using the engine's
 * RecordHeader and SubrecordHeader readers as an independent decoder. Fields appends little-endian
 * numbers and text. DataFileBuilder chains Header, Record and Sub calls, where each Sub joins the
 * latest record, while Master always joins the header. Records reports each record's type, key,
 * one-based offset, size and body, Build gives the whole file, and Write stores it. Damage options
 * override computed sizes or add raw bytes.
 */
#include "support/DataFileBuilder.h"

#include "engine/DataFileFormat.h"
#include "model/LittleEndian.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace sorlent {
namespace {

using test::DataFileBuilder;
using test::Fields;

std::int32_t LongAt(const Bytes& bytes, std::size_t offset)
{
    return ReadLE<std::int32_t>(bytes, offset);
}

TEST(Fields, composesLittleEndianNumbersAndText)
{
    const Bytes bytes
        = Fields().Byte(7).Short(258).Long(-2).Text("ab").TextZ("c").Text("xyz", 2).Text("d", 3);
    // Traced: Byte 7 gives 07; Short 258 gives 02 01; Long -2 gives FE FF FF FF; Text "ab" adds no
    // terminator; TextZ "c" adds c and a zero; Text("xyz", 2) cuts to "xy"; Text("d", 3) pads with
    // zeros to three bytes.
    EXPECT_EQ(bytes, (Bytes { 7, 2, 1, 0xFE, 0xFF, 0xFF, 0xFF, 'a', 'b', 'c', 0, 'x', 'y', 'd', 0, 0 }));
    // 1.0f is 0x3F800000, written low byte first. Likewise, 2.0 as a double is 0x4000000000000000.
    EXPECT_EQ(Fields().Single(1.0f).Get(), (Bytes { 0, 0, 0x80, 0x3F }));
    EXPECT_EQ(Fields().Long64(-1).Get(), Bytes(8, 0xFF));
    EXPECT_EQ(Fields().Double(2.0).Get(), (Bytes { 0, 0, 0, 0, 0, 0, 0, 0x40 }));
}

TEST(DataFileBuilder, computesRecordAndSubrecordSizes)
{
    const auto bytes
        = DataFileBuilder().Record("NPC_", 0x400, -3).SubZ("NAME", "id").Sub("FNAM", "Name").Build();
    // 16 header bytes, then NAME (8 + 3) and FNAM (8 + 4).
    ASSERT_EQ(bytes.size(), 16u + 11u + 12u);
    const auto header = RecordHeader::Read(bytes);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->RecordType, "NPC_");
    // The record size excludes its own 16-byte header: NAME 8 + 3 ("id" plus zero) and FNAM 8 + 4
    // make 23.
    EXPECT_EQ(header->Size, 23);
    EXPECT_EQ(header->UnknownData, -3);
    EXPECT_EQ(header->Flags, 0x400);
    // NAME's header starts right after the record header, its data spans 24 to 27, and FNAM's
    // header begins at 27.
    const auto name = SubrecordHeader::Read(std::span(bytes).subspan(16));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->SubRecordType, "NAME");
    EXPECT_EQ(name->Size, 3);
    EXPECT_EQ(Bytes(bytes.begin() + 24, bytes.begin() + 27), (Bytes { 'i', 'd', 0 }));
    const auto fnam = SubrecordHeader::Read(std::span(bytes).subspan(27));
    ASSERT_TRUE(fnam);
    EXPECT_EQ(fnam->Size, 4);
}

TEST(DataFileBuilder, takesSubrecordDataAsTextBytesOrFields)
{
    const auto records = DataFileBuilder()
                             .Record("MISC")
                             .Sub("NAME", "a")
                             .Sub("DATA", { 1, 2 })
                             .Sub("MCDT", Fields().Short(3))
                             .Records();
    // Body holds only the subrecords, each as type, little-endian size and data, without the
    // 16-byte record header.
    EXPECT_EQ(records[0].Body,
        (Bytes { 'N', 'A', 'M', 'E', 1, 0, 0, 0, 'a', 'D', 'A', 'T', 'A', 2, 0, 0, 0, 1, 2, 'M', 'C', 'D',
            'T', 2, 0, 0, 0, 3, 0 }));
}

TEST(DataFileBuilder, theHeaderCountsTheRecordsAfterIt)
{
    DataFileBuilder builder;
    builder.Header(1, "me", "about").Record("MISC").Record("MISC").Record("BOOK");
    const auto bytes = builder.Build();
    const auto records = builder.Records();
    ASSERT_EQ(records.size(), 4u);
    const auto& header = records[0];
    EXPECT_EQ(header.RecordType, "TES3");
    EXPECT_EQ(header.Key, "TES30");
    // A header with no masters holds just HEDR: an 8-byte subrecord header plus HedrSize data
    // bytes.
    EXPECT_EQ(header.Size, 8 + DataFileBuilder::HedrSize);
    EXPECT_EQ(LongAt(header.Body, 8 + 4), 1); // the file type code
    EXPECT_EQ(LongAt(header.Body, 8 + DataFileBuilder::HedrNumRecordsOffset), 3);
    // In the HEDR data, the author follows the 4-byte version and 4-byte file type, at offset 8.
    // The description follows the 32-byte author, at offset 40.
    EXPECT_EQ(header.Body[8 + 8], 'm');
    EXPECT_EQ(header.Body[8 + 40], 'a');
    EXPECT_GE(bytes.size(), static_cast<std::size_t>(MinimumDataFileSize));
    EXPECT_EQ(DataFileBuilder().Header().Build().size(), 16u + 8u + 300u);
}

TEST(DataFileBuilder, numRecordsAnnouncesAnotherCount)
{
    DataFileBuilder builder;
    // NumRecords replaces the computed count, here 10 although only one record follows.
    builder.Header().NumRecords(10).Record("MISC");
    EXPECT_EQ(LongAt(builder.Records()[0].Body, 8 + DataFileBuilder::HedrNumRecordsOffset), 10);
}

TEST(DataFileBuilder, mastersFollowTheHeaderData)
{
    DataFileBuilder builder;
    builder.Header().Record("MISC").Master("Morrowind.esm", 79837557);
    const auto body = builder.Records()[0].Body;
    const std::size_t mast = 8 + DataFileBuilder::HedrSize;
    const auto mastHeader = SubrecordHeader::Read(std::span(body).subspan(mast));
    ASSERT_TRUE(mastHeader);
    EXPECT_EQ(mastHeader->SubRecordType, "MAST");
    // 14 is the 13-character master name plus its terminating zero. DATA then holds the 8-byte
    // master size.
    EXPECT_EQ(mastHeader->Size, 14);
    const auto dataHeader = SubrecordHeader::Read(std::span(body).subspan(mast + 8 + 14));
    ASSERT_TRUE(dataHeader);
    EXPECT_EQ(dataHeader->SubRecordType, "DATA");
    EXPECT_EQ(dataHeader->Size, 8);
    EXPECT_EQ(ReadLE<std::int64_t>(body, mast + 8 + 14 + 8), 79837557);
    // Masters are subrecords of the header, so the record count stays 1.
    EXPECT_EQ(LongAt(body, 8 + DataFileBuilder::HedrNumRecordsOffset), 1);
}

TEST(DataFileBuilder, recordsGiveOneBasedOffsetsAndKeysByArrayIndex)
{
    DataFileBuilder builder;
    builder.Header().Record("NPC_").SubZ("NAME", "a").Record("BOOK");
    const auto records = builder.Records();
    const auto bytes = builder.Build();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].Offset, 1);
    // Offsets are one-based. The header takes 16 + 308 bytes (HEDR 8 + 300), and NPC_'s body is
    // NAME 8 + 2 ("a" plus zero) = 10. BOOK, having no subrecords, has size 0.
    EXPECT_EQ(records[1].Offset, 1 + 16 + 308);
    EXPECT_EQ(records[1].Key, "NPC_1");
    EXPECT_EQ(records[2].Key, "BOOK2");
    EXPECT_EQ(records[2].Offset, records[1].Offset + 16 + 10);
    EXPECT_EQ(records[2].Size, 0);
    EXPECT_EQ(bytes.size(), static_cast<std::size_t>(records[2].Offset - 1 + 16));
    const auto atOffset
        = RecordHeader::Read(std::span(bytes).subspan(static_cast<std::size_t>(records[1].Offset - 1)));
    ASSERT_TRUE(atOffset);
    EXPECT_EQ(atOffset->RecordType, "NPC_");
}

TEST(DataFileBuilder, makesDamagedFilesOnRequest)
{
    const auto bytes = DataFileBuilder()
                           .Record("MISC")
                           .SizeField(1000)
                           .Sub("NAME", "ab")
                           .SubSizeField(-5)
                           .RawBody({ 1, 2 })
                           .Trailing({ 0xEE })
                           .Build();
    // SizeField and SubSizeField overwrite the computed sizes. RawBody adds bytes without a
    // subrecord header, and Trailing adds bytes after the last record: 16 + (8 + 2) + 2 + 1.
    ASSERT_EQ(bytes.size(), 16u + 10u + 2u + 1u);
    EXPECT_EQ(LongAt(bytes, 4), 1000);
    EXPECT_EQ(LongAt(bytes, 16 + 4), -5);
    EXPECT_EQ(bytes[26], 1);
    EXPECT_EQ(bytes.back(), 0xEE);
    // A subrecord without a record, or a master without a header, is rejected with logic_error.
    EXPECT_THROW(DataFileBuilder().Sub("NAME", "x"), std::logic_error);
    EXPECT_THROW(DataFileBuilder().Record("MISC").Master("a.esm", 1), std::logic_error);
}

TEST(DataFileBuilder, writesWhatItBuilds)
{
    test::TempDir folder;
    DataFileBuilder builder;
    builder.Header().Record("MISC").SubZ("NAME", "x");
    const auto path = builder.Write(folder / "x.esp");
    EXPECT_EQ(test::ReadWholeFile(path), builder.Build());
    // Writing into a folder that does not exist throws runtime_error.
    EXPECT_THROW(builder.Write(folder / "missing" / "x.esp"), std::runtime_error);
}

} // namespace
} // namespace sorlent
