/*
 * Tests the book preview. HtmlPreviewPage wraps text in a fixed HTML table page with a background,
 * turns the "@"/"#" colour markup into FONT tags, and moves quoted upper-case IMG SRC paths under
 * the book-art folder with forward slashes. HtmlBackground and IsHtmlProperty look up "@HTML"
 * entries of the template without regard to case. WriteHtmlPreview writes the page in Windows-1252
 * to temp.html in the program folder, using the book-art folder as it is spelled on disk.
 */
#include "controls/HtmlPreview.h"
#include "app/ApplicationState.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace sorlent::test {
namespace {

// The folder contains a space, which shows that it is put into image sources as it stands.
constexpr std::string_view BookArt = "/games/Data Files/BookArt";

/// The page as the browser gets it around `body`, every line end spelled out.
std::string Page(std::string_view background, std::string_view body)
{
    // Each fixed line ends in "\n\r\n" but the body gets only "\r\n", which matches
    // HtmlPreviewPage's output byte for byte.
    return "<HTML> <BODY>\n\r\n<TABLE background='" + std::string(background)
        + "' width = 393 CELLPADDING=20>\n\r\n<td>\n\r\n" + std::string(body)
        + "\r\n</td></tr></Table>\n\r\n</BODY> </HTML>\n\r\n";
}

std::string ReadText(const std::filesystem::path& file)
{
    // Binary mode keeps the "\r\n" pairs and the Windows-1252 bytes unchanged.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(HtmlPreviewPage, spellsTheFixedLinesExactlyAndKeepsAnEmptyBackground)
{
    // An empty background stays as background='', and the text's own "\r\n" line ends pass through
    // untouched.
    EXPECT_EQ(HtmlPreviewPage("line 1\r\nline 2", "", BookArt),
        "<HTML> <BODY>\n\r\n"
        "<TABLE background='' width = 393 CELLPADDING=20>\n\r\n"
        "<td>\n\r\n"
        "line 1\r\nline 2\r\n"
        "</td></tr></Table>\n\r\n"
        "</BODY> </HTML>\n\r\n");
}

TEST(HtmlPreviewPage, turnsTheGamesMarkupIntoHtml)
{
    const struct
    {
        const char* Name;
        const char* Text;
        const char* Body;
    } cases[] = {
        { "colour", "@red# and #", "<FONT COLOR = 0000ff>red</FONT> and </FONT>" },
        { "close without open", "#end", "</FONT>end" },
        { "image", R"(<IMG SRC="bookart\tx_a.tga" WIDTH="10">)",
            R"(<IMG SRC="/games/Data Files/BookArt/bookart/tx_a.tga" WIDTH="10">)" },
        { "two images", R"(<IMG SRC="a.tga"><IMG SRC="b\c.tga">)",
            R"(<IMG SRC="/games/Data Files/BookArt/a.tga"><IMG SRC="/games/Data Files/BookArt/b/c.tga">)" },
        { "source without closing quote", R"(<IMG SRC="a\b)", R"(<IMG SRC="/games/Data Files/BookArt/a/b)" },
        { "lower case", R"(<img src="a\b.tga">)", R"(<img src="a\b.tga">)" },
        { "mixed case", R"(<Img Src="a.tga">)", R"(<Img Src="a.tga">)" },
        { "unquoted", R"(<IMG SRC=a\b.tga>)", R"(<IMG SRC=a\b.tga>)" },
        // Backslashes outside an image source stay.
        { "plain backslash", R"(a\b <IMG SRC="c">\d)", R"(a\b <IMG SRC="/games/Data Files/BookArt/c">\d)" },
    };
    // For example, "@red" becomes a FONT tag with COLOR 0000ff, and each "#" becomes "</FONT>",
    // even without an opening tag. Only a double-quoted source after upper-case "IMG SRC" is
    // rewritten. Its backslashes turn into "/", the folder and a "/" go in front, and a source
    // without a closing quote is rewritten to the end of the text.
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Name);
        EXPECT_EQ(HtmlPreviewPage(each.Text, "BookPage.bmp", BookArt), Page("BookPage.bmp", each.Body));
    }
}

TEST(HtmlPreviewPage, marksUpTheTextBeforeTheFolderSoThePathIsNotChanged)
{
    // The "@" and "#" in the folder survive, so the markup is applied before the folder is
    // inserted.
    EXPECT_EQ(HtmlPreviewPage(R"(<IMG SRC="a">)", "b", "/x@y#z"), Page("b", R"(<IMG SRC="/x@y#z/a">)"));
}

TEST(HtmlProperty, isFoundInTheTemplateWithoutRegardToCase)
{
    // "@HTML" keys are "RECORD.SUBRECORD.Property", and the background is the value's part before
    // the comma, so "BookPage.bmp, 2" gives "BookPage.bmp". An empty value gives "" rather than no
    // background.
    Config formatTemplate;
    ASSERT_EQ(formatTemplate.SetVar("@HTML", "BOOK.TEXT.BookText", "BookPage.bmp, 2"), 0);
    ASSERT_EQ(formatTemplate.SetVar("@HTML", "JOUR.NAME.JournalText", ""), 0);
    const struct
    {
        const char* Record;
        const char* Subrecord;
        const char* Property;
        std::optional<std::string> Background;
    } cases[] = {
        { "BOOK", "TEXT", "BookText", "BookPage.bmp" },
        { "book", "Text", "BOOKTEXT", "BookPage.bmp" },
        { "JOUR", "NAME", "JournalText", "" },
        { "BOOK", "TEXT", "Other", std::nullopt },
        { "BOOK", "NAME", "BookText", std::nullopt },
        { "", "TEXT", "BookText", std::nullopt },
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(std::string(each.Record) + "." + each.Subrecord + "." + each.Property);
        // For the empty record, only HtmlBackground is checked, and it must give nothing.
        if (*each.Record) {
            EXPECT_EQ(IsHtmlProperty(formatTemplate, each.Record, each.Subrecord, each.Property),
                each.Background.has_value());
        }
        EXPECT_EQ(
            HtmlBackground(formatTemplate, each.Record, each.Subrecord, each.Property), each.Background);
    }
    // A template without any "@HTML" entry marks no property.
    EXPECT_FALSE(IsHtmlProperty(Config(), "BOOK", "TEXT", "BookText"));
}

TEST(HtmlProperty, theShippedTemplateShowsBooksAndJournalsOnTheShippedPage)
{
    Config shipped;
    ASSERT_EQ(shipped.OpenFile(SORLENT_SOURCE_DIR "/data/ESTemplate.ini"), 0);
    for (const auto* field : { "BOOK.TEXT.BookText", "JOUR.NAME.JournalText" }) {
        SCOPED_TRACE(field);
        const auto name = std::string(field);
        // The name is split at fixed positions: 0 to 3 is the record, 5 to 8 the subrecord, and 10
        // onward the property. This works only because both types have four characters.
        const auto background
            = HtmlBackground(shipped, name.substr(0, 4), name.substr(5, 4), name.substr(10));
        ASSERT_TRUE(background.has_value());
        EXPECT_TRUE(std::filesystem::is_regular_file(
            std::filesystem::path(SORLENT_SOURCE_DIR) / "data" / *background));
    }
}

TEST(WriteHtmlPreview, writesWindows1252IntoTheProgramFolderWithTheBookArtFolderAsSpelledOnDisk)
{
    TempDir folder;
    // The accented folder name checks that the path reaches the page in Windows-1252.
    const auto dataFiles = folder / "Donn\u00e9es";
    std::filesystem::create_directories(dataFiles / "bookart");
    ApplicationState state(folder.Path());
    state.DataFilesPath = dataFiles;
    // This earlier page must be replaced, not kept or appended to.
    std::ofstream(folder / "temp.html") << "an earlier page";

    const auto written = WriteHtmlPreview(state, "caf\xE9 <IMG SRC=\"x.tga\">", "BookPage.bmp");

    // On failure, Step names the step that went wrong.
    ASSERT_EQ(written.Error, 0) << written.Step;
    EXPECT_EQ(HtmlPreviewFile(state), folder / "temp.html");
    // The expected folder uses the disk's spelling "bookart". The literal is split after "\xE9"
    // because the following "e" would otherwise be read as part of the hex escape.
    const auto folderText = folder.Path().string()
        + "/Donn\xE9"
          "es/bookart";
    EXPECT_EQ(ReadText(folder / "temp.html"),
        Page("BookPage.bmp", "caf\xE9 <IMG SRC=\"" + folderText + "/x.tga\">"));
}

TEST(BookArtFolderText, namesTheFolderAsWrittenWhenTheDataFolderLacksIt)
{
    TempDir folder;
    // When the data folder has no book-art folder, the name "BookArt" is used as written.
    EXPECT_EQ(BookArtFolderText(folder.Path()), folder.Path().string() + "/BookArt");
}

} // namespace
} // namespace sorlent::test
