/*
 * Checks conversions between text and the windows-1252 code page, and the reporting of characters
 * the code page cannot hold.
 */
#include "platform/qt/Windows1252.h"

#include <gtest/gtest.h>

namespace sorlent {
namespace {

TEST(Windows1252, everyByteValueSurvivesTheRoundTrip)
{
    std::string all;
    // All 256 byte values, so that each must map to exactly one character and back.
    for (int value = 0; value < 256; ++value)
        all += static_cast<char>(value);
    const QString text = FromWindows1252(all);
    EXPECT_EQ(text.size(), 256);
    EXPECT_EQ(ToWindows1252(text), all);
}

TEST(Windows1252, bytesAboveAsciiAreTheCodePagesCharacters)
{
    EXPECT_EQ(FromWindows1252("\x80\x92\x9F\xE9\xFF"), QString::fromUtf8("€’Ÿéÿ"));
    EXPECT_EQ(ToWindows1252(QString::fromUtf8("Café – “Ald’ruhn”")),
        "Caf\xE9 \x96 \x93"
        "Ald\x92ruhn\x94");
}

TEST(Windows1252, aCharacterTheCodePageLacksBecomesOneQuestionMark)
{
    // The emoji is two UTF-16 units in a QString, yet it yields one question mark; U+001A is in
    // the code page and stays as its byte.
    EXPECT_EQ(ToWindows1252(QString::fromUtf8("a\u0100b\U0001F600c\u001A")), "a?b?c\x1A");
}

TEST(Windows1252, theCharactersTheCodePageLacksAreNamedOnceInTheirOrder)
{
    const struct
    {
        const char* Text;
        QStringList Missing;
    } cases[] = {
        { "\u00DCn\u00EF \u65E5\u672C \u2603 \u00DEorn \u65E5",
            { QString::fromUtf8("\u65E5"), QString::fromUtf8("\u672C"), QString::fromUtf8("\u2603") } },
        { "a\U0001F600b\U0001F600", { QString::fromUtf8("\U0001F600") } },
        { "\u00DCn\u00EF \u00DEorn \u20AC\u2019\u0081", {} },
    };
    // 日 occurs twice in the first text and is named once. Ü, ï and Þ, and in the last text €, ’
    // and U+0081, are in the code page and are not named.
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Text);
        EXPECT_EQ(CharactersNotInWindows1252(QString::fromUtf8(each.Text)), each.Missing);
    }
}

TEST(Windows1252, theRefusalNamesEachMissingCharacterWithItsCode)
{
    EXPECT_EQ(Windows1252RefusalMessage(QString::fromUtf8("\u00DCn\u00EF \u65E5 \u2603\u200B \U0001F600")),
        "The text was not changed: the file's code page (windows-1252) has no \u65E5 (U+65E5), \u2603 "
        "(U+2603), \u200B (U+200B), \U0001F600 (U+1F600).");
}

} // namespace
} // namespace sorlent
