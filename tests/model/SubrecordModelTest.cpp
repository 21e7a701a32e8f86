/*
 * Checks the unit rules of esSubRecord and esProperty. A new subrecord starts packed with no
 * bytes, unpacking replaces its bytes with a single zero, SetByte writes only inside existing
 * data, and the property list is made lazily and then kept. A property remembers its source bytes
 * only while its value compares the same. SameValue compares floating-point values by bit pattern
 * and treats different value kinds as unequal.
 */
#include "model/esProperty.h"
#include "model/esSubRecord.h"

#include <gtest/gtest.h>

namespace sorlent {
namespace {

TEST(esSubRecord, newSubrecordIsPackedAndEmpty)
{
    esSubRecord subrecord;
    EXPECT_TRUE(subrecord.Packed());
    EXPECT_TRUE(subrecord.Data().empty());
    EXPECT_EQ(subrecord.GroupNumber, 0);
}

TEST(esSubRecord, unpackingDropsTheBytesAndRepackingKeepsThePlaceholder)
{
    esSubRecord subrecord;
    subrecord.SetData(Bytes(20, 7));
    // Unpacking throws away the 20 stored bytes and leaves the one-byte placeholder {0}, and
    // packing again does not bring them back.
    subrecord.SetPacked(false);
    EXPECT_EQ(subrecord.Data(), Bytes { 0 });
    subrecord.SetPacked(true);
    EXPECT_EQ(subrecord.Data(), Bytes { 0 });
}

TEST(esSubRecord, setByteWritesInsideDataAndRefusesOutside)
{
    esSubRecord subrecord;
    subrecord.SetData({ 1, 2, 3 });
    subrecord.SetByte(2, 9);
    EXPECT_EQ(subrecord.Data(), (Bytes { 1, 2, 9 }));
    // Index 3 is one past the end of a three-byte buffer and -1 lies before it. Both throw, and
    // the data is left as it was.
    EXPECT_THROW(subrecord.SetByte(3, 0), esError);
    EXPECT_THROW(subrecord.SetByte(-1, 0), esError);
    EXPECT_EQ(subrecord.Data(), (Bytes { 1, 2, 9 }));

    esSubRecord empty;
    // With no data at all, even index 0 lies outside.
    EXPECT_THROW(empty.SetByte(0, 1), esError);
}

TEST(esSubRecord, propertiesAreCreatedOnceAndDroppedWhenCleared)
{
    esSubRecord subrecord;
    const auto first = subrecord.Properties();
    // Properties() gives back the same pointer on each call, so the list is made only once.
    EXPECT_EQ(subrecord.Properties(), first);
    EXPECT_EQ(first->Count(), 0);
    // After the list is cleared with nullptr, HasProperties reports false, but Properties() makes
    // a new list instead of returning null.
    subrecord.SetProperties(nullptr);
    EXPECT_FALSE(subrecord.HasProperties());
    EXPECT_NE(subrecord.Properties(), nullptr);
}

TEST(esProperty, setByteActsOnlyOnByteAndFlagFields)
{
    struct Case
    {
        esPropTypes type;
        PropertyValue value;
        std::int32_t index;
        std::int32_t byte;
        bool fails;
        PropertyValue expected;
    };
    // Each row gives a field type, a starting value, the index and byte passed to SetByte, whether
    // the call throws, and the value afterwards. 256 and -1 do not fit in a byte, index 2 is past
    // a two-byte value, and the esptLong row shows that a non-byte field is left unchanged and
    // does not throw.
    const std::vector<Case> cases {
        { esptByte, Bytes { 1, 2 }, 1, 200, false, Bytes { 1, 200 } },
        { esptFlagrow, Bytes { 0, 0, 0, 0 }, 0, 32, false, Bytes { 32, 0, 0, 0 } },
        { esptByte, Bytes { 1, 2 }, 0, 256, true, Bytes { 1, 2 } },
        { esptByte, Bytes { 1, 2 }, 2, 5, true, Bytes { 1, 2 } },
        { esptByte, Bytes { 1, 2 }, 0, -1, true, Bytes { 1, 2 } },
        { esptLong, std::int32_t { 5 }, 0, 9, false, std::int32_t { 5 } },
    };
    for (const auto& test : cases) {
        esProperty property;
        property.DataType = test.type;
        property.Data = test.value;
        if (test.fails)
            EXPECT_THROW(property.SetByte(test.index, test.byte), esError);
        else
            EXPECT_NO_THROW(property.SetByte(test.index, test.byte));
        EXPECT_EQ(property.Data, test.expected);
    }
}

TEST(esProperty, valueReadOutIsACopy)
{
    esProperty property;
    property.DataType = esptByte;
    property.Data = Bytes { 1, 2 };
    auto copy = std::get<Bytes>(property.Data);
    copy[0] = 9;
    EXPECT_EQ(property.Data, PropertyValue(Bytes { 1, 2 }));
}

TEST(esProperty, sourceBytesAreKeptOnlyWhileTheValueIsUnchanged)
{
    esProperty property;
    property.Data = std::string("abc");
    property.SetSource({ 'a', 'b', 'c', 0, 0 });
    EXPECT_TRUE(property.KeepsSourceBytes());
    // Assigning an equal value keeps the source bytes. Only a different value drops them.
    property.Data = std::string("abc"); // assigned again, same value
    EXPECT_TRUE(property.KeepsSourceBytes());
    property.Data = std::string("abd");
    EXPECT_FALSE(property.KeepsSourceBytes());

    esProperty fresh;
    fresh.Data = std::int32_t { 0 };
    EXPECT_FALSE(fresh.KeepsSourceBytes()) << "a field that never came from bytes has none to keep";
}

TEST(SameValue, comparesFloatingPointByBits)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(SameValue(nan, nan));
    // NaN never equals itself under ==, yet it matches itself bit for bit. 0.0 and -0.0 are equal
    // under == but differ in the sign bit, so SameValue tells them apart.
    EXPECT_FALSE(SameValue(0.0, -0.0));
    EXPECT_FALSE(SameValue(std::int32_t { 1 }, std::int16_t { 1 })) << "kinds differ";
    EXPECT_TRUE(SameValue(std::string("a"), std::string("a")));
}

} // namespace
} // namespace sorlent
