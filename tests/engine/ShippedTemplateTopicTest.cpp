/*
 * Checks how the shipped template reads and writes the DATA of a DIAL topic, in a saved game
 * holding four bytes and in a plug-in holding one. TopicData unpacks the record and then its DATA,
 * and returns the decoded subrecord so a test can edit its fields. WrittenData packs the record
 * with those fields, then unpacks it with true as the second argument, and returns the bytes DATA
 * was packed into.
 */
#include "engine/TemplateStore.h"
#include "engine/esfile.h"
#include "support/DataFileBuilder.h"

#include <gtest/gtest.h>

#include <string>

namespace sorlent {
namespace {

using test::DataFileBuilder;
using test::Fields;

/// The type of a dialogue topic under the shipped template: one byte in plug-ins, a 32-bit number in saved
/// games.
class ShippedTemplateTopicType : public test::BuiltStoreFixture
{
protected:
    void SetUp() override { file.FormatTemplate = test::ShippedTemplate(); }

    /// The decoded DATA of the topic at `index`.
    esSubRecord& TopicData(std::int32_t index)
    {
        file.UnPackRecord(index, false);
        EXPECT_TRUE(file.UnpackSubRecord(index, "DATA"));
        return *file.Record(index).SubRecords->Item("DATA");
    }

    /// The bytes of the topic's DATA once its record is packed again.
    Bytes WrittenData(std::int32_t index)
    {
        file.PackRecord(index, false);
        file.UnPackRecord(index, true);
        const auto& data = *file.Record(index).SubRecords->Item("DATA");
        return Bytes(data.Data().begin(), data.Data().begin() + data.Size);
    }
};

TEST_F(ShippedTemplateTopicType, fourBytesAreTheTypeAndThreeMoreWrittenBackAsTheyWereRead)
{
    // The header and the .ess name make this the saved-game case: a four-byte DATA whose first
    // byte is the type.
    Fill(DataFileBuilder()
             .Header(32)
             .Record("DIAL")
             .SubZ("NAME", "Balmora")
             .Sub("DATA", Fields().Byte(4).Byte(0xAA).Byte(0xBB).Byte(0xCC)),
        "topic.ess");
    auto& data = TopicData(1);
    ASSERT_FALSE(data.Packed());
    const auto& fields = *data.Properties();
    EXPECT_EQ(fields.Count(), 2);
    // The three extra bytes go to a named Padding field rather than to an unnamed leftover field.
    EXPECT_FALSE(fields.Exists("Unknown Data"));
    EXPECT_EQ(std::get<std::int32_t>(fields.Item("DialogueType")->Data), 4);
    EXPECT_EQ(std::get<Bytes>(fields.Item("Padding")->Data), (Bytes { 0xAA, 0xBB, 0xCC }));

    // Only the type is changed. The written bytes {2, AA, BB, CC} show that the type takes the
    // first byte and the padding returns exactly as read.
    fields.Item("DialogueType")->Data = std::int32_t { 2 };
    EXPECT_EQ(WrittenData(1), (Bytes { 2, 0xAA, 0xBB, 0xCC }));
    EXPECT_TRUE(messages.Messages.empty());
}

TEST_F(ShippedTemplateTopicType, plugInsAndNewTopicsKeepTheOneByteType)
{
    // A plug-in header with a single DATA byte, so no Padding field is decoded.
    Fill(DataFileBuilder().Header().Record("DIAL").SubZ("NAME", "Balmora").Sub("DATA", Fields().Byte(3)),
        "topic.esp");
    auto& data = TopicData(1);
    ASSERT_FALSE(data.Packed());
    EXPECT_EQ(data.Properties()->Count(), 1);
    EXPECT_EQ(std::get<std::int32_t>(data.Properties()->Item("DialogueType")->Data), 3);
    EXPECT_EQ(WrittenData(1), Bytes { 3 });

    // The added record's index must follow the existing topic at index 1. A new topic's DATA is
    // written as the one-byte type, zero.
    const auto added = file.AddRecord("DIAL", true, false);
    ASSERT_GT(added, 1);
    EXPECT_EQ(WrittenData(added), Bytes { 0 });
}

} // namespace
} // namespace sorlent
