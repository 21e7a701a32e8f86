#include "platform/qt/Windows1252.h"

#include <gtest/gtest.h>

namespace sorlent {
namespace {

TEST(Windows1252, everyByteValueSurvivesTheRoundTrip)
{
    std::string all;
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
    EXPECT_EQ(ToWindows1252(QString::fromUtf8("a\u0100b\U0001F600c\u001A")), "a?b?c\x1A");
}

} // namespace
} // namespace sorlent
