#include "editor/form/FieldNumbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace sorlent::test {
namespace {

const QLocale English(QLocale::English, QLocale::UnitedStates);
const QLocale German(QLocale::German, QLocale::Germany);

TEST(LeadingNumber, readsTheNumberATextBeginsWith)
{
    struct Case
    {
        const char* Text;
        double Value;
        bool Whole;
    };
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
    EXPECT_EQ(ReadLeadingNumber(u"9007199254740993", QLatin1Char('.')).Whole, 9007199254740993);
    EXPECT_DOUBLE_EQ(ReadLeadingNumber(u"2,5", QLatin1Char(',')).Value, 2.5) << "the locale's separator";
    EXPECT_DOUBLE_EQ(ReadLeadingNumber(u"2.5", QLatin1Char(',')).Value, 2);
    EXPECT_TRUE(std::isinf(ReadLeadingNumber(u"1e999", QLatin1Char('.')).Value));
}

TEST(WholeTextConversion, failsOnEmptyInvalidAndOutOfRangeText)
{
    struct Case
    {
        const char* Text;
        NumberKind Kind;
        std::optional<PropertyValue> Value;
    };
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
        { "0.1", NumberKind::Double, 0.1 },
        { "255", NumberKind::Byte, Bytes { 255 } },
        { "300", NumberKind::Byte, std::nullopt },
        { "-1", NumberKind::Byte, std::nullopt },
    };
    for (const Case& c : cases) {
        const auto value = ConvertWholeText(QString::fromLatin1(c.Text), c.Kind, English);
        ASSERT_EQ(value.has_value(), c.Value.has_value()) << c.Text;
        if (value) {
            EXPECT_TRUE(SameValue(*value, *c.Value)) << c.Text;
        }
    }
    EXPECT_TRUE(SameValue(*ConvertWholeText(QStringLiteral("2,5"), NumberKind::Double, German), 2.5));
}

TEST(NumberNormalising, writesTheLeadingNumberAsTheKindHoldsIt)
{
    struct Case
    {
        const char* Text;
        NumberKind Kind;
        const char* Normalised; ///< none: left as typed
    };
    const Case cases[] = {
        { "", NumberKind::Long, "0" },
        { "2.5", NumberKind::Long, "2" },
        { "3.5", NumberKind::Long, "4" },
        { "12abc", NumberKind::Short, "12" },
        { "40000", NumberKind::Short, nullptr },
        { "1e3", NumberKind::Long64, "1000" },
        { "9007199254740993", NumberKind::Long64, "9007199254740993" },
        { "1.50", NumberKind::Single, "1.5" },
        { "1e39", NumberKind::Single, nullptr },
        { "300", NumberKind::Byte, "255" },
        { "-7", NumberKind::Byte, "7" },
        { "99999999999", NumberKind::Byte, "255" },
        { "12abc", NumberKind::Byte, "12" },
        { "2.5", NumberKind::Byte, "2" },
    };
    for (const Case& c : cases) {
        const auto text = NormalisedNumberText(QString::fromLatin1(c.Text), c.Kind, English);
        ASSERT_EQ(text.has_value(), c.Normalised != nullptr) << c.Text;
        if (text) {
            EXPECT_EQ(*text, QString::fromLatin1(c.Normalised)) << c.Text;
        }
    }
    // Read and written with the locale's separator, so that the value typed is the value kept.
    EXPECT_EQ(NormalisedNumberText(QStringLiteral("2,5"), NumberKind::Double, German), QStringLiteral("2,5"));
}

} // namespace
} // namespace sorlent::test
