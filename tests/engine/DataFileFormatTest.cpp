#include "engine/DataFileFormat.h"

#include <gtest/gtest.h>

namespace sorlent {
namespace {

TEST(RecordHeader, matchesTheFileLayoutByteForByteBothWays)
{
    // Type, size, the unknown field, flags: each little-endian, each with distinct bytes so that a swap of
    // two fields or a byte order slip shows.
    const RecordHeader header { std::string("NP\0_", 4), 300, -7, 0x2000 };
    const Bytes layout { 'N', 'P', 0, '_', 0x2C, 0x01, 0, 0, 0xF9, 0xFF, 0xFF, 0xFF, 0x00, 0x20, 0, 0 };

    Bytes bytes;
    header.AppendTo(bytes);
    EXPECT_EQ(bytes, layout);

    const auto read = RecordHeader::Read(layout);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->RecordType, header.RecordType);
    EXPECT_EQ(read->Size, 300);
    EXPECT_EQ(read->UnknownData, -7);
    EXPECT_EQ(read->Flags, 0x2000);
}

TEST(RecordHeader, tooFewBytesGiveNothing)
{
    EXPECT_FALSE(RecordHeader::Read(Bytes(15, 0)));
    EXPECT_FALSE(SubrecordHeader::Read(Bytes(7, 0)));
}

TEST(SubrecordHeader, roundTripsAndKeepsLowerCaseTypes)
{
    Bytes bytes;
    SubrecordHeader { "name", 5 }.AppendTo(bytes);
    EXPECT_EQ(bytes, (Bytes { 'n', 'a', 'm', 'e', 5, 0, 0, 0 }));
    const auto back = SubrecordHeader::Read(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->SubRecordType, "name");
    EXPECT_EQ(back->Size, 5);
}

} // namespace
} // namespace sorlent
