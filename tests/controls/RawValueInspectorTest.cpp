/*
 * Tests InspectRawValues. At a given offset it reads the bytes as a little-endian byte, short,
 * long, single and double, giving "Not Applicable" for each width that does not fit. Numbers are
 * formatted with the given locale, and the offset is shown 1-based over the data size. It also
 * gives a Windows-1252 string up to a zero byte and up to four flag bytes. A negative offset
 * yields nothing.
 */
#include "controls/RawValueInspector.h"

#include "model/LittleEndian.h"

#include <gtest/gtest.h>

#include <string>

namespace sorlent::test {
namespace {

// The text shown for a width with too few bytes left.
const std::string NA = "Not Applicable";

// A fixed locale keeps the grouping commas and the decimal point the same on any machine.
const QLocale English(QLocale::English, QLocale::UnitedStates);

/// The inspector's texts as "offset|byte|short|long|single|double|string" (UTF-8).
std::string Texts(const RawValueTexts& texts)
{
    // Joining the seven texts with "|" lets each case compare them all at once.
    return QStringList { texts.Offset, texts.Byte, texts.Short, texts.Long, texts.Single, texts.Double,
        texts.String }
        .join(QLatin1Char('|'))
        .toStdString();
}

template <class T> Bytes Of(T value)
{
    // Builds the little-endian bytes of a known value, so each expected number can be traced back
    // to it.
    Bytes bytes;
    AppendLE(bytes, value);
    return bytes;
}

TEST(RawValueInspector, readsEveryWidthThatFitsAndNoneThatDoesNot)
{
    struct Case
    {
        const char* Name;
        Bytes Data;
        std::int64_t Offset;
        std::string Texts;
        std::vector<std::uint8_t> Flags;
    };
    // For example, in "two bytes left", offset 1 of three bytes shows "2 / 3". The byte is 'N' =
    // 78, and the short is 0x75 * 256 + 78 = 30030, grouped as "30,030". A long needs four bytes,
    // so it does not apply. In "a cell past the end", offset 5 of 3 shows "6 / 3" with every width
    // unreadable.
    const Case cases[] = {
        { "a one-byte block", { 'A' }, 0, "1 / 1|65|" + NA + "|" + NA + "|" + NA + "|" + NA + "|A", { 'A' } },
        { "the last byte", { 1, 2, 'z' }, 2, "3 / 3|122|" + NA + "|" + NA + "|" + NA + "|" + NA + "|z",
            { 'z' } },
        { "two bytes left", { 0, 'N', 0x75 }, 1, "2 / 3|78|30,030|" + NA + "|" + NA + "|" + NA + "|Nu",
            { 'N', 0x75 } },
        { "four bytes left: a tiny single", Of<std::int32_t>(1000000), 0,
            "1 / 4|64|16,960|1,000,000|1.401298E-39|" + NA + "|@B\x0f", { 0x40, 0x42, 0x0F, 0 } },
        { "four bytes of a negative single", Of(-2.0f), 0, "1 / 4|0|0|-1,073,741,824|-2|" + NA + "|",
            { 0, 0, 0, 0xC0 } },
        // The string is windows-1252: 0x9A, 0x99 and 0xB9 are not Latin-1.
        { "eight bytes of a double", Of(0.1), 0,
            "1 / 8|154|-26,214|-1,717,986,918|-1.588187E-23|0.1|\u0161\u2122\u2122\u2122\u2122\u2122\u00b9?",
            { 0x9A, 0x99, 0x99, 0x99 } },
        { "a cell past the end", { 'a', 'b', 'c' }, 5,
            "6 / 3|" + NA + "|" + NA + "|" + NA + "|" + NA + "|" + NA + "|", {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto texts = InspectRawValues(c.Data, c.Offset, English);
        ASSERT_TRUE(texts);
        EXPECT_EQ(Texts(*texts), c.Texts);
        // The flags take up to four bytes from the offset, cut short at the end of the data.
        EXPECT_EQ(texts->Flags, c.Flags) << "at most four flag bytes, none past the end";
    }
}

TEST(RawValueInspector, aNegativeOffsetReadsNothing)
{
    // A negative offset gives no result at all.
    EXPECT_FALSE(InspectRawValues(Bytes { 1, 2, 3 }, -1, English));
}

TEST(RawValueInspector, singlesKeepSevenDigitsAndDoublesFifteen)
{
    struct Case
    {
        Bytes Data;
        const char* Single;
        const char* Double;
    };
    // 12345678 needs eight digits, so the single switches to exponent form with seven:
    // 1.234568E+07.
    const Case cases[] = {
        { Of(1234567.0f), "1234567", nullptr },
        { Of(12345678.0f), "1.234568E+07", nullptr },
        { Of(1234567.89012345), nullptr, "1234567.89012345" },
        { Of(1e20), nullptr, "1E+20" },
    };
    for (const auto& c : cases) {
        const auto texts = InspectRawValues(c.Data, 0, English);
        ASSERT_TRUE(texts);
        if (c.Single) {
            EXPECT_EQ(texts->Single.toStdString(), c.Single);
        }
        if (c.Double) {
            EXPECT_EQ(texts->Double.toStdString(), c.Double);
        }
    }
}

TEST(RawValueInspector, theNumbersFollowTheLocalesSeparators)
{
    const auto german
        = InspectRawValues(Of<std::int32_t>(-1234567), 0, QLocale(QLocale::German, QLocale::Germany));
    ASSERT_TRUE(german);
    EXPECT_EQ(german->Long.toStdString(), "-1.234.567");
    const auto fraction = InspectRawValues(Of(2.5f), 0, QLocale(QLocale::German, QLocale::Germany));
    // The German locale uses a decimal comma too.
    EXPECT_EQ(fraction->Single.toStdString(), "2,5");
    // The C locale leaves the separator out by default; the picture "#,##0" always groups.
    const auto plain = InspectRawValues(Of<std::int32_t>(-1234567), 0, QLocale::c());
    EXPECT_EQ(plain->Long.toStdString(), "-1,234,567");
}

TEST(RawValueInspector, theStringEndsAtAZeroByteOrAfter1002Characters)
{
    Bytes text { 'a', 'b', 'c', 0, 'd', 'e', 'f' };
    // Offset 3 points at the zero byte, so the string is empty.
    EXPECT_EQ(InspectRawValues(text, 0, English)->String.toStdString(), "abc");
    EXPECT_EQ(InspectRawValues(text, 3, English)->String.toStdString(), "");
    EXPECT_EQ(InspectRawValues(text, 4, English)->String.toStdString(), "def")
        << "the end of the data ends it too";

    const Bytes longRun(1500, 'x');
    // 1500 bytes from offset 0 are cut to 1002 characters, while from offset 1000 only 500 bytes
    // remain.
    EXPECT_EQ(InspectRawValues(longRun, 0, English)->String.size(), 1002);
    EXPECT_EQ(InspectRawValues(longRun, 1000, English)->String.size(), 500);
}

} // namespace
} // namespace sorlent::test
