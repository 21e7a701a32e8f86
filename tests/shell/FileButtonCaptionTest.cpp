/*
 * Checks the helpers that shorten file-button captions. FileButtonCaption cuts a title over 25
 * characters. FittedCaptionLength says whether captions must be limited for the window width, and
 * to how many characters. FitCaption cuts a title to such a limit with an ellipsis. The fit cases
 * run as a parameter table named by case.
 */
#include "shell/FileButtonCaption.h"
#include "support/QtPrinting.h"

#include <gtest/gtest.h>

namespace sorlent {
namespace {

TEST(FileButtonCaption, aTitleOfMoreThan25CharactersIsCutTo22AndAnEllipsis)
{
    const QString title26 = QStringLiteral("Balmora Guild Addons 1.esp");
    ASSERT_EQ(title26.size(), 26);
    // Twenty-five characters is still within the limit and passes unchanged; the 26th character
    // brings the cut to 22 plus three dots.
    EXPECT_EQ(FileButtonCaption(title26.left(25)), title26.left(25));
    EXPECT_EQ(FileButtonCaption(title26), QStringLiteral("Balmora Guild Addons 1..."));
    EXPECT_EQ(FileButtonCaption(QStringLiteral("Clipboard")), QStringLiteral("Clipboard"));
    EXPECT_EQ(FileButtonCaption(QString()), QString());
}

struct FitCase
{
    const char* Name;
    int ButtonWidth, Gap, FileCount, ClientWidth, CharWidth;
    std::optional<int> Expected;
};

// Prints only the case name in failure messages.
void PrintTo(const FitCase& row, std::ostream* out)
{
    *out << row.Name;
}

class FittedCaptionLengthTable : public testing::TestWithParam<FitCase>
{ };

TEST_P(FittedCaptionLengthTable, limitsCaptionsOnlyWhenTheButtonsDoNotFit)
{
    const FitCase& row = GetParam();
    EXPECT_EQ(FittedCaptionLength(row.ButtonWidth, row.Gap, row.FileCount, row.ClientWidth, row.CharWidth),
        row.Expected);
}

// The buttons fit when (ButtonWidth + Gap) x (FileCount + 1) is at most ClientWidth. Otherwise the
// limit is ClientWidth / CharWidth / (FileCount + 1), cut to a whole number and never below 3. A
// character width of 0 counts as 1, so 100 / 1 / 2 = 50.
INSTANTIATE_TEST_SUITE_P(Table, FittedCaptionLengthTable,
    testing::Values(
        // (100 + 6) x (3 + 1) = 424 fits into 424 and into more.
        FitCase { "exactlyFits", 100, 6, 3, 424, 8, std::nullopt },
        FitCase { "wideWindow", 100, 6, 3, 1200, 8, std::nullopt },
        // 423 / 8 / 4 = 13.2: 13 characters.
        FitCase { "onePixelShort", 100, 6, 3, 423, 8, 13 },
        // 700 / 7 / 6 = 16.67: the whole part, not the nearest.
        FitCase { "wholePartOfTheQuotient", 150, 6, 5, 700, 7, 16 },
        FitCase { "neverBelowThree", 120, 6, 20, 300, 9, 3 }, FitCase { "noWidthAtAll", 120, 6, 2, 0, 9, 3 },
        FitCase { "characterWidthZeroCountsAsOne", 120, 6, 1, 100, 0, 50 }),
    [](const testing::TestParamInfo<FitCase>& info) { return std::string(info.param.Name); });

TEST(FitCaption, cutsALongerTitleToTheLimitEndingInAnEllipsis)
{
    const QString title = QStringLiteral("Tribunal Expansion.esm");
    EXPECT_EQ(FitCaption(title, 22), title);
    EXPECT_EQ(FitCaption(title, 30), title);
    // A limit of 10 keeps 7 characters and adds the 3 dots, so the result is exactly 10 long.
    EXPECT_EQ(FitCaption(title, 10), QStringLiteral("Tribuna..."));
    EXPECT_EQ(FitCaption(title, 4), QStringLiteral("T..."));
    EXPECT_EQ(FitCaption(title, 3), QStringLiteral("...")) << "the least limit leaves the ellipsis alone";
    EXPECT_EQ(FitCaption(QStringLiteral("abc"), 3), QStringLiteral("abc"));
}

} // namespace
} // namespace sorlent
