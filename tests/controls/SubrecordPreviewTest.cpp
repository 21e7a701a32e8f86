/*
 * Checks SubrecordTypeText and SubrecordDataPreview against fixed cases. The type text keeps the
 * first four characters of a type, behind the group number when there is one. The data text joins
 * each property's value with spaces and stops after the field whose text passes 45 characters.
 */
#include "controls/SubrecordPreview.h"

#include "model/esSubRecord.h"

#include <gtest/gtest.h>

namespace sorlent::test {
namespace {

/// Properties composed in order: (data type, value).
std::shared_ptr<esProperties> Properties(const std::vector<std::pair<esPropTypes, PropertyValue>>& fields)
{
    auto properties = std::make_shared<esProperties>();
    int number = 0;
    for (const auto& [type, value] : fields) {
        // Properties are named Field1, Field2 and so on, and only a Bytes value sets NumBytes, to
        // its length.
        auto property = properties->Add("Field" + std::to_string(++number));
        property->DataType = type;
        property->Data = value;
        if (const auto* bytes = std::get_if<Bytes>(&value))
            property->NumBytes = static_cast<std::int32_t>(bytes->size());
    }
    return properties;
}

/// The bytes 0, 1, ... count - 1.
Bytes Counting(std::size_t count)
{
    Bytes bytes(count);
    for (std::size_t at = 0; at < count; ++at)
        bytes[at] = static_cast<std::uint8_t>(at);
    return bytes;
}

TEST(SubrecordPreview, theTypeShowsItsGroupNumberBeforeTheFirstFourCharacters)
{
    const struct
    {
        std::int32_t GroupNumber;
        const char* SubRecordType;
        const char* Shown;
    } cases[] = {
        { 0, "NAME", "NAME" },
        { 0, "NPDT_12", "NPDT" },
        { 3, "ITEM", "(3) ITEM" },
        { 12, "NAME_NEXT", "(12) NAME" },
    };
    // Group 0 shows no prefix, a larger group number comes before the type as "(n) ", and anything
    // past the fourth character is dropped.
    for (const auto& each : cases) {
        esSubRecord subrecord;
        subrecord.GroupNumber = each.GroupNumber;
        subrecord.SubRecordType = each.SubRecordType;
        EXPECT_EQ(SubrecordTypeText(subrecord), each.Shown);
    }
}

// A property with no value adds only its separating space, and a bit field is shown like plain
// bytes, as three-digit numbers.
TEST(SubrecordPreview, dataShowsValuesAndBytesAndStopsAfterTheFieldThatPasses45Characters)
{
    const std::string thirty(30, 'a');
    const std::string twenty(20, 'b');
    const struct
    {
        const char* Name;
        std::vector<std::pair<esPropTypes, PropertyValue>> Fields;
        std::string Shown;
    } cases[] = {
        { "values",
            { { esptString, std::string("boots") }, { esptLong, std::int32_t(-5) }, { esptSingle, 1.5f } },
            "boots -5 1.5 " },
        { "no value", { { esptString, PropertyValue() }, { esptShort, std::int16_t(7) } }, " 7 " },
        { "eleven bytes", { { esptByte, Counting(11) } }, "000 001 002 003 004 005 006 007 008 009 010 " },
        { "twelve bytes", { { esptByte, Counting(12) } },
            "000 001 002 003 004 005 006 007 008 009 010 011 ..." },
        { "thirteen bytes, bit field", { { esptFlagrow, Counting(13) } },
            "000 001 002 003 004 005 006 007 008 009 010 011 ..." },
        { "bytes above 99", { { esptByte, Bytes { 255, 100, 9 } } }, "255 100 009 " },
        // The text that passes 45 characters is shown whole; nothing after it.
        { "long texts", { { esptString, thirty }, { esptString, twenty }, { esptString, std::string("c") } },
            thirty + " " + twenty + " " },
        { "exactly 45", { { esptString, std::string(44, 'x') }, { esptString, std::string("y") } },
            std::string(44, 'x') + " y " },
        { "bytes past 45", { { esptByte, Counting(12) }, { esptLong, std::int32_t(1) } },
            "000 001 002 003 004 005 006 007 008 009 010 011 ..." },
    };
    // Eleven bytes are eleven four-character entries, 44 characters, so all are shown. A twelfth
    // reaches 48, past 45, so "..." follows and nothing more is shown. Texts of 30 and 20 reach 52
    // and drop "c", while 44 x's and a space make exactly 45, which does not pass the limit, so
    // "y" still follows.
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Name);
        EXPECT_EQ(SubrecordDataPreview(*Properties(each.Fields)), each.Shown);
    }
}

} // namespace
} // namespace sorlent::test
