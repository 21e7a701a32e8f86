/*
 * Tests the number rules behind the form's numeric fields: reading the number a text begins with,
 * converting a whole text to a kind's value under a locale and an optional byte width, the range a
 * whole-number field of a width can hold, and rewriting typed text into the form a kind keeps.
 * ReadLeadingNumber gives a double and, where it can, an exact whole part. ConvertWholeText
 * refuses any text that is not entirely one number in range. NormalisedNumberText keeps the
 * leading number and holds it to the field's range. The range test checks WholeRangeOf against
 * FieldCodec by encoding and decoding values, so the limits match what a field's bytes read back
 * as.
 */
#include "editor/form/FieldNumbers.h"

#include "engine/FieldCodec.h"
#include "model/esProperty.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace sorlent::test {
namespace {

// Fixed locales, so results never depend on the machine's default; German writes "2,5" where
// English writes "2.5".
const QLocale English(QLocale::English, QLocale::UnitedStates);
const QLocale German(QLocale::German, QLocale::Germany);

TEST(LeadingNumber, readsTheNumberATextBeginsWith)
{
    // Whole says whether an exact whole part came with the reading: the table gives one only where
    // no decimal point or exponent was read, so "1e3" has none although it is 1000.
    struct Case
    {
        const char* Text;
        double Value;
        bool Whole;
    };
    // "1e" keeps 1 and stays whole because the exponent, lacking digits, is not read; "-" and ""
    // read nothing and give 0 with no whole part.
    const Case cases[] = {
        { "", 0, false },
        { "abc", 0, false },
        { "12abc", 12, true },
        { " 1\t2\n3 ", 123, true }, // blanks, tabs and line feeds anywhere are skipped
        { "-7", -7, true },
        { "+2.5x", 2.5, false },
        { ".5", 0.5, false },
        { "1.2.3", 1.2, false }, // one decimal point only
        { "1e3", 1000, false },
        { "1E-2", 0.01, false },
        { "2D2", 200, false },
        { "1e", 1, true }, // an exponent needs digits
        { "-", 0, false },
        { "99999999999", 99999999999.0, true },
    };
    for (const Case& c : cases) {
        const auto reading = ReadLeadingNumber(QString::fromLatin1(c.Text), QLatin1Char('.'));
        EXPECT_DOUBLE_EQ(reading.Value, c.Value) << c.Text;
        EXPECT_EQ(reading.Whole.has_value(), c.Whole) << c.Text;
    }
    // 9007199254740993 is 2^53 + 1, which a double cannot hold; only the whole part keeps its last
    // digit exactly.
    EXPECT_EQ(ReadLeadingNumber(u"9007199254740993", QLatin1Char('.')).Whole, 9007199254740993);
    // The separator is a parameter, so with ',' the '.' ends the number and "2.5" reads as 2.
    EXPECT_DOUBLE_EQ(ReadLeadingNumber(u"2,5", QLatin1Char(',')).Value, 2.5) << "the locale's separator";
    EXPECT_DOUBLE_EQ(ReadLeadingNumber(u"2.5", QLatin1Char(',')).Value, 2);
    // Overflow keeps its sign as an infinity, while underflow becomes zero rather than failing.
    EXPECT_TRUE(std::isinf(ReadLeadingNumber(u"1e999", QLatin1Char('.')).Value));
    EXPECT_EQ(ReadLeadingNumber(u"-1e999", QLatin1Char('.')).Value, -HUGE_VAL);
    EXPECT_EQ(ReadLeadingNumber(u"1e-999", QLatin1Char('.')).Value, 0) << "too small for a double: a zero";
}

TEST(WholeTextConversion, failsOnEmptyInvalidAndOutOfRangeText)
{
    struct Case
    {
        const char* Text;
        NumberKind Kind;
        std::optional<PropertyValue> Value;
    };
    // Whole kinds round halves to the even neighbour (2.5 to 2, 3.5 to 4), accept the English
    // grouping in " 1,234 ", and refuse one past each kind's top: 40000 for Short, 2147483648 for
    // Long, 9223372036854775808 for Long64. Byte takes 0 to 255 only, so -1 and 300 fail. Single
    // refuses 1e39 and keeps the sign of "-0".
    const Case cases[] = {
        { "", NumberKind::Long, std::nullopt },
        { "12abc", NumberKind::Long, std::nullopt },
        { "2.5", NumberKind::Long, std::int32_t { 2 } }, // halves to the even neighbour
        { "3.5", NumberKind::Long, std::int32_t { 4 } },
        { " 1,234 ", NumberKind::Long, std::int32_t { 1234 } },
        { "1e3", NumberKind::Short, std::int16_t { 1000 } },
        { "32767", NumberKind::Short, std::int16_t { 32767 } },
        { "40000", NumberKind::Short, std::nullopt },
        { "2147483648", NumberKind::Long, std::nullopt },
        { "9007199254740993", NumberKind::Long64, std::int64_t { 9007199254740993 } },
        { "9223372036854775808", NumberKind::Long64, std::nullopt },
        { "1.5", NumberKind::Single, 1.5f },
        { "1e39", NumberKind::Single, std::nullopt },
        // The largest float's shortest text lies a little above it and rounds to it; beyond the halfway
        // point to the next power of two a number would round to infinity.
        { "3.4028235e+38", NumberKind::Single, std::numeric_limits<float>::max() },
        { "-3.4028235e+38", NumberKind::Single, -std::numeric_limits<float>::max() },
        { "3.4028236e+38", NumberKind::Single, std::nullopt },
        { "-0", NumberKind::Single, -0.0f },
        { "0.1", NumberKind::Double, 0.1 },
        { "1e999", NumberKind::Double, std::nullopt },
        { "255", NumberKind::Byte, Bytes { 255 } },
        { "300", NumberKind::Byte, std::nullopt },
        { "-1", NumberKind::Byte, std::nullopt },
    };
    for (const Case& c : cases) {
        const auto value = ConvertWholeText(QString::fromLatin1(c.Text), c.Kind, English);
        // ASSERT rather than EXPECT, so that a missing value is never dereferenced below.
        ASSERT_EQ(value.has_value(), c.Value.has_value()) << c.Text;
        if (value) {
            EXPECT_TRUE(SameValue(*value, *c.Value)) << c.Text;
        }
    }
    // German reads "2,5" as two and a half, the locale's own separator.
    EXPECT_TRUE(SameValue(*ConvertWholeText(QStringLiteral("2,5"), NumberKind::Double, German), 2.5));
}

TEST(WholeTextConversion, readsTheNotationTheBoxesShowAsWellAsTheLocalesOwn)
{
    // Swedish and Ukrainian write their exponent otherwise than "e" and group with a no-break space.
    const QLocale swedish(QLocale::Swedish, QLocale::Sweden);
    const QLocale ukrainian(QLocale::Ukrainian, QLocale::Ukraine);
    // Locale is held by reference; both locales are locals that outlive the loop.
    struct Case
    {
        const QLocale& Locale;
        const char16_t* Text;
        NumberKind Kind;
        std::optional<PropertyValue> Value;
    };
    // Unlike ReadLeadingNumber, a whole conversion fails on "2e", and Swedish refuses "2.5" rather
    // than reading 2; "1e3" still converts to a Long 1000.
    const Case cases[] = {
        { swedish, u"2e-10", NumberKind::Single, 2e-10f },
        { swedish, u"3e+05", NumberKind::Single, 3e5f },
        { swedish, u"2,5e3", NumberKind::Double, 2500.0 },
        { swedish, u"3,4028235e+38", NumberKind::Single, std::numeric_limits<float>::max() },
        { swedish, u"1e3", NumberKind::Long, std::int32_t { 1000 } },
        { swedish, u"1\u00a0234,5", NumberKind::Double, 1234.5 }, // the locale's grouping
        { swedish, u"\u22125", NumberKind::Long, std::int32_t { -5 } }, // the locale's minus sign
        { swedish, u"2.5", NumberKind::Double, std::nullopt }, // "." is no separator there
        { swedish, u"2e", NumberKind::Single, std::nullopt },
        { ukrainian, u"3e+05", NumberKind::Single, 3e5f },
        { ukrainian, u"-0", NumberKind::Single, -0.0f },
    };
    for (const Case& c : cases) {
        // The texts hold a no-break space and U+2212 MINUS SIGN, so they are built from UTF-16;
        // toStdString only labels failures.
        const QString text = QString::fromUtf16(c.Text);
        const auto value = ConvertWholeText(text, c.Kind, c.Locale);
        ASSERT_EQ(value.has_value(), c.Value.has_value()) << text.toStdString();
        if (value) {
            EXPECT_TRUE(SameValue(*value, *c.Value)) << text.toStdString();
        }
    }
}

TEST(NumberNormalising, writesTheLeadingNumberAsTheKindHoldsIt)
{
    struct Case
    {
        const char* Text;
        NumberKind Kind;
        const char* Normalised; ///< none: left as typed
    };
    // Empty text becomes "0" and trailing letters are dropped. A Single that overflows gives no
    // text, while one that underflows becomes "0". Byte clamps to 255, drops the sign of "-7", and
    // rounds 2.5 to 2.
    const Case cases[] = {
        { "", NumberKind::Long, "0" },
        { "2.5", NumberKind::Long, "2" },
        { "3.5", NumberKind::Long, "4" },
        { "12abc", NumberKind::Short, "12" },
        { "1e3", NumberKind::Long64, "1000" },
        { "9007199254740993", NumberKind::Long64, "9007199254740993" },
        { "1.50", NumberKind::Single, "1.5" },
        { "1e39", NumberKind::Single, nullptr },
        { "1e-999", NumberKind::Single, "0" },
        { "3.4028235e+38", NumberKind::Single, "3.4028235e+38" },
        { "-0", NumberKind::Single, "-0" },
        { "300", NumberKind::Byte, "255" },
        { "-7", NumberKind::Byte, "7" },
        { "99999999999", NumberKind::Byte, "255" },
        { "12abc", NumberKind::Byte, "12" },
        { "2.5", NumberKind::Byte, "2" },
    };
    for (const Case& c : cases) {
        const auto normalised = NormalisedNumberText(QString::fromLatin1(c.Text), c.Kind, English);
        ASSERT_EQ(normalised.has_value(), c.Normalised != nullptr) << c.Text;
        if (normalised) {
            EXPECT_EQ(normalised->Text, QString::fromLatin1(c.Normalised)) << c.Text;
            // Without a width HeldTo stays empty, even where the Byte cases clamp 300 to 255.
            EXPECT_FALSE(normalised->HeldTo.has_value()) << c.Text;
        }
    }
    // Read and written with the locale's separator, so that the value typed is the value kept.
    EXPECT_EQ(
        NormalisedNumberText(QStringLiteral("2,5"), NumberKind::Double, German)->Text, QStringLiteral("2,5"));
}

/// The number a 32-bit field of a width reads back as once its value is written into its bytes.
std::int64_t ReadBack(std::int32_t value, std::int32_t width, esPropTypes type = esptLong)
{
    // A bare property of the given type and width; the codec is chosen from it.
    esProperty property;
    property.DataType = type;
    property.NumBytes = width;
    // A Short field carries 16-bit data, matching the int16 alternative read back below.
    if (type == esptShort)
        property.Data = static_cast<std::int16_t>(value);
    else
        property.Data = value;
    const FieldCodec& codec = FieldCodec::For(property);
    Bytes bytes;
    codec.Encode(property, bytes);
    // Decodes from offset 0 over the same width, so a value a narrow field cannot hold comes back
    // changed.
    const PropertyValue read = codec.Decode(bytes, 0, width, "Field").Value;
    return type == esptShort ? std::get<std::int16_t>(read) : std::get<std::int32_t>(read);
}

TEST(WholeRangeOfAField, holdsExactlyTheNumbersThatReadBackFromTheFieldsBytes)
{
    struct Case
    {
        NumberKind Kind;
        esPropTypes Type;
        std::int32_t Width;
        std::int64_t Lowest;
        std::int64_t Highest;
    };
    constexpr auto lowestLong = std::numeric_limits<std::int32_t>::min();
    constexpr auto highestLong = std::numeric_limits<std::int32_t>::max();
    // Widths 1 to 3 read back without sign, 0 to 2^(8*width) - 1; width 1 gives 255, width 3 gives
    // 16777215. Widths 0 and 8 behave as 4 bytes, so they take the full 32-bit range.
    const Case cases[] = {
        { NumberKind::Long, esptLong, 1, 0, 255 }, // read back without sign
        { NumberKind::Long, esptLong, 2, 0, 65535 },
        { NumberKind::Long, esptLong, 3, 0, 16777215 },
        { NumberKind::Long, esptLong, 4, lowestLong, highestLong },
        { NumberKind::Long, esptLong, 0, lowestLong, highestLong }, // another width reads 4 bytes
        { NumberKind::Long, esptLong, 8, lowestLong, highestLong },
        { NumberKind::Short, esptShort, 2, -32768, 32767 },
    };
    for (const Case& c : cases) {
        const auto range = WholeRangeOf(c.Kind, c.Width);
        ASSERT_TRUE(range.has_value()) << c.Width;
        EXPECT_EQ(range->Lowest, c.Lowest) << c.Width;
        EXPECT_EQ(range->Highest, c.Highest) << c.Width;
        // Both ends read back as themselves; the numbers just beyond them, where a 32-bit value holds them,
        // do not.
        for (const std::int64_t end : { c.Lowest, c.Highest })
            EXPECT_EQ(ReadBack(static_cast<std::int32_t>(end), c.Width, c.Type), end) << c.Width;
        // Checked only where the neighbour fits in 32 bits and the field is a Long; for width 4
        // both neighbours lie outside, and Short is skipped by type. For width 1, 256 reads back
        // as 0 and -1 as 255.
        for (const std::int64_t beyond : { c.Lowest - 1, c.Highest + 1 }) {
            if (beyond >= lowestLong && beyond <= highestLong && c.Type == esptLong) {
                EXPECT_NE(ReadBack(static_cast<std::int32_t>(beyond), c.Width), beyond) << c.Width;
            }
        }
    }
    EXPECT_EQ(WholeRangeOf(NumberKind::Long64, 8)->Highest, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(WholeRangeOf(NumberKind::Byte, 1)->Highest, 255);
    // Floating kinds have no whole range, so the optional is empty.
    EXPECT_FALSE(WholeRangeOf(NumberKind::Single, 4).has_value());
    EXPECT_FALSE(WholeRangeOf(NumberKind::Double, 8).has_value());
}

TEST(WholeTextConversion, refusesANumberTheFieldsWidthCannotHold)
{
    struct Case
    {
        const char* Text;
        std::int32_t Width;
        std::optional<std::int32_t> Value;
    };
    // A narrow width wraps the value: 300 in one byte would be 300 - 256 = 44, and 70000 in two
    // bytes would be 70000 - 65536 = 4464. Width 0 falls back to the Long range.
    const Case cases[] = {
        { "100", 1, 100 }, { "255", 1, 255 }, { "300", 1, std::nullopt }, // would be kept as 44
        { "256", 1, std::nullopt }, // would be kept as 0
        { "-5", 1, std::nullopt }, // would read back as 251
        { "65535", 2, 65535 }, { "70000", 2, std::nullopt }, // would be kept as 4464
        { "-5", 4, -5 }, { "70000", 0, 70000 }, // width unknown: the kind's range
    };
    for (const Case& c : cases) {
        const auto value = ConvertWholeText(QString::fromLatin1(c.Text), NumberKind::Long, English, c.Width);
        ASSERT_EQ(value.has_value(), c.Value.has_value()) << c.Text << " in " << c.Width;
        if (value) {
            EXPECT_TRUE(SameValue(*value, *c.Value)) << c.Text << " in " << c.Width;
        }
    }
}

TEST(NumberNormalising, holdsAWholeNumberToTheRangeOfItsField)
{
    struct Case
    {
        const char* Text;
        NumberKind Kind;
        std::int32_t Width;
        const char* Normalised;
        bool Held;
    };
    // HeldTo is set only where the number was clamped. "50abc" only loses trailing text, so it is
    // not held. -1e400 is an infinity that holds to the lowest 64-bit value.
    const Case cases[] = {
        { "300", NumberKind::Long, 1, "255", true },
        { "-5", NumberKind::Long, 1, "0", true },
        { "1000", NumberKind::Long, 1, "255", true },
        { "256", NumberKind::Long, 1, "255", true },
        { "255", NumberKind::Long, 1, "255", false },
        { "50abc", NumberKind::Long, 1, "50", false },
        { "70000", NumberKind::Long, 2, "65535", true },
        { "1e30", NumberKind::Long, 4, "2147483647", true },
        { "-2147483649", NumberKind::Long, 4, "-2147483648", true },
        { "40000", NumberKind::Short, 2, "32767", true },
        { "-40000", NumberKind::Short, 2, "-32768", true },
        { "32767", NumberKind::Short, 2, "32767", false },
        { "1e19", NumberKind::Long64, 8, "9223372036854775807", true },
        { "9223372036854775807", NumberKind::Long64, 8, "9223372036854775807", false },
        { "-1e400", NumberKind::Long64, 8, "-9223372036854775808", true },
    };
    for (const Case& c : cases) {
        const auto normalised = NormalisedNumberText(QString::fromLatin1(c.Text), c.Kind, English, c.Width);
        ASSERT_TRUE(normalised.has_value()) << c.Text;
        EXPECT_EQ(normalised->Text, QString::fromLatin1(c.Normalised)) << c.Text;
        EXPECT_EQ(normalised->HeldTo.has_value(), c.Held) << c.Text;
    }
    // HeldTo names the range the text was held to: 0 to 255 for one byte.
    const auto fight = NormalisedNumberText(QStringLiteral("300"), NumberKind::Long, English, 1);
    EXPECT_EQ(fight->HeldTo->Lowest, 0);
    EXPECT_EQ(fight->HeldTo->Highest, 255);
}

} // namespace
} // namespace sorlent::test
