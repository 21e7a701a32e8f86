#include "engine/DataFileFormat.h"

#include <gtest/gtest.h>

namespace sorlent {
namespace {

TEST(RecordHeader, roundTripsEveryFieldAndAnyTypeByte)
{
    const RecordHeader header { std::string("NP\0_", 4), 300, -7, 0x2000 };
    Bytes bytes;
    header.AppendTo(bytes);
    ASSERT_EQ(bytes.size(), static_cast<std::size_t>(RecordHeaderSize));
    EXPECT_EQ(bytes[2], 0);
    EXPECT_EQ(bytes[4], 44);
    EXPECT_EQ(bytes[5], 1);
    const auto back = RecordHeader::Read(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->RecordType, header.RecordType);
    EXPECT_EQ(back->Size, 300);
    EXPECT_EQ(back->UnknownData, -7);
    EXPECT_EQ(back->Flags, 0x2000);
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
