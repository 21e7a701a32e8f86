/*
 * Tests reading configuration files through Config::OpenFile. Each case writes its bytes to a
 * temporary file, opens it and compares the result. Describe flattens the model into one line so a
 * whole model compares as a string. ScriptedMessageService captures the messages the reader shows
 * instead of displaying them. The cases pin down the line grammar: headings, entries, '@'
 * instructions, trimming, line ends and byte-order marks. They also pin the status of each
 * failure, the details left in LastRead, and the single combined message shown for duplicates.
 */
#include "config/Config.h"
#include "config/ConfigTestFiles.h"
#include "support/ScriptedMessageService.h"

#include <gtest/gtest.h>

namespace sorlent {
namespace {

using namespace std::string_literals;

/// One group of a model as text: "[name] @instr=value ... var=value ..." for compact comparisons.
std::string Describe(const Config& config)
{
    // Inside each group, instructions are listed first with an "@" prefix and variables after
    // them, so the order they had in the file does not show. For example, "[G] @Unique=
    // @Requirement=2".
    std::string text;
    for (const auto& group : config.Groups()) {
        // A space separates groups only, so an empty model gives "".
        text += (text.empty() ? "[" : " [") + group->Name + "]";
        for (const auto& instruction : group->Instructions())
            text += " @" + instruction->Name + "=" + instruction->Value;
        for (const auto& variable : group->Variables())
            text += " " + variable->Name + "=" + variable->Value;
    }
    return text;
}

// One reading case: the file's bytes, the exact OpenFile status (0 on success, 91 for a line
// before the first heading, 321 for a refused encoding), the expected Describe text and the
// expected message texts.
struct ReadCase
{
    const char* name;
    std::string file;
    std::int16_t status;
    std::string model;
    std::vector<std::string> messages;
};

TEST(ConfigReader, readsHeadingsEntriesInstructionsDuplicatesAndLineEndsLineByLine)
{
    // Only spaces are trimmed, and only the first '=' splits a line, so "    name   =   a = b   "
    // gives name "name" and value "a = b", while tabs stay part of the text. The s suffix keeps
    // embedded NUL bytes in the std::string; a plain literal would stop at the first NUL.
    const std::vector<ReadCase> cases {
        { "duplicate heading in other case merges with one message", "[A]\r\nx = 1\r\n[a]\r\ny = 2\r\n", 0,
            "[A] x=1 y=2", { DuplicateGroupDescription("a") } },
        { "spaces around name, first '=' and value are trimmed; the second '=' stays",
            "[G]\r\n    name   =   a = b   \r\n", 0, "[G] name=a = b", {} },
        { "'@' line without '=' is an instruction with an empty value",
            "[G]\r\n@Unique\r\n@Requirement = 2\r\n", 0, "[G] @Unique= @Requirement=2", {} },
        { "a line that is only '=' is an entry with empty name and value", "[G]\r\n=\r\n", 0, "[G] =", {} },
        { "'=' in the first column leaves name and value empty", "[G]\r\n  =abc\r\n", 0, "[G] =", {} },
        { "tabs around a name or value stay part of it", "[G]\r\n\tname\t = \tvalue\t\r\n", 0,
            "[G] \tname\t=\tvalue\t", {} },
        { "a line of tabs is not blank", "[G]\r\n\t\t\r\n", 0, "[G] \t\t=", {} },
        { "blank lines and lines of spaces are skipped", "\r\n   \r\n[G]\r\n\r\n  \r\nx = 1\r\n", 0,
            "[G] x=1", {} },
        { "a line without '=' is a name with an empty value", "[G]\r\n;comment\r\n#other\r\n", 0,
            "[G] ;comment= #other=", {} },
        { "inner spaces of a heading are kept", "  [ A b ]  \r\nx=1\r\n", 0, "[ A b ] x=1", {} },
        { "a heading followed by text is an entry line", "[G]\r\n[H] x\r\n[I] = 2\r\n", 0, "[G] [H] x= [I]=2",
            {} },
        { "'[]' is too short for a heading", "[G]\r\n[]\r\n", 0, "[G] []=", {} },
        { "a value may hold commas and spaces", "[G]\r\nx = LONG, 4 ,a\r\n", 0, "[G] x=LONG, 4 ,a", {} },
        { "duplicate variable in other case: message, first value kept", "[G]\r\nx = 1\r\nX = 2\r\n", 0,
            "[G] x=1", { DuplicateVariableDescription("X") } },
        { "duplicate instruction is named without '@'", "[G]\r\n@Unique\r\n@UNIQUE = 1\r\n", 0,
            "[G] @Unique=", { DuplicateVariableDescription("UNIQUE") } },
        { "an instruction and a variable may share a name", "[G]\r\nUnique = 1\r\n@Unique = 2\r\n", 0,
            "[G] @Unique=2 Unique=1", {} },
        { "a second empty name is a duplicate", "[G]\r\n=\r\n = x\r\n", 0,
            "[G] =", { DuplicateVariableDescription("") } },
        { "an '@' line whose name is only '@' gives an instruction with an empty name", "[G]\r\n@ = v\r\n", 0,
            "[G] @=v", {} },
        { "entry before any heading: 91, empty model, no message", "x = 1\r\n[G]\r\ny = 2\r\n", 91, "", {} },
        { "a heading with text after it before any heading: 91", "[G] x\r\n[H]\r\n", 91, "", {} },
        { "LF line ends read like CR LF", "[G]\nx = 1\ny = 2\n", 0, "[G] x=1 y=2", {} },
        { "mixed and lone CR line ends; CR is never part of a value", "[G]\r\nx = 1\ny = 2\rz = 3\r\n", 0,
            "[G] x=1 y=2 z=3", {} },
        { "the last line needs no line end", "[G]\r\nx = 1", 0, "[G] x=1", {} },
        { "an empty file gives an empty model", "", 0, "", {} },
        { "bytes above 127 are kept as they are", "[G\xe9]\r\nna\xefve = caf\xe9\x80\r\n", 0,
            "[G\xe9] na\xefve=caf\xe9\x80", {} },
        { "a UTF-8 byte-order mark at the start is skipped", "\xEF\xBB\xBF[G]\r\nx = 1\r\n", 0, "[G] x=1",
            {} },
        { "a UTF-8 mark later on is text", "[G]\r\nx = \xEF\xBB\xBF\r\n", 0, "[G] x=\xEF\xBB\xBF", {} },
        { "UTF-16 with its little-endian mark is refused", "\xFF\xFE[\0G\0]\0\r\0\n\0"s, 321, "", {} },
        { "UTF-16 with its big-endian mark is refused", "\xFE\xFF\0[\0G\0]\0\r\0\n"s, 321, "", {} },
        { "UTF-16 without a mark is refused by its NUL bytes", "[\0G\0]\0\r\0\n\0x\0"s, 321, "", {} },
        { "one NUL byte anywhere refuses the whole file", "[G]\r\nx = 1\r\ny = a\0b\r\n"s, 321, "", {} },
        { "duplicates are not shown for a refused file", "[G]\r\n[G]\r\n\0"s, 321, "", {} },
    };
    for (const auto& test : cases) {
        // Each case gets a fresh folder and message capture, so messages from one case never count
        // toward another.
        test::TempDir folder;
        test::ScriptedMessageService messages;
        const auto file = test::WriteText(folder, "case.ini", test.file);
        Config config;
        // Every status is checked both as the return value and, below, in LastRead().
        EXPECT_EQ(config.OpenFile(file.string()), test.status) << test.name;
        EXPECT_EQ(Describe(config), test.model) << test.name;
        EXPECT_EQ(messages.Texts(), test.messages) << test.name;
        for (const auto& shown : messages.Messages) {
            EXPECT_EQ(shown.Buttons, MsgButtons::OK) << test.name;
            EXPECT_EQ(shown.Caption, ProgramTitle) << test.name;
        }
        // Duplicates leave the Errors flag false, so they can only be found through LastRead and
        // the shown message.
        EXPECT_FALSE(config.Groups().Errors) << test.name << ": the reader clears the flag";
        EXPECT_EQ(config.LastRead().Status, test.status) << test.name;
    }
}

TEST(ConfigReader, duplicatesAreShownInOneMessagePerFileWithTheirCountAndFirstLines)
{
    test::TempDir folder;
    test::ScriptedMessageService messages;
    Config config;
    const auto file = test::WriteText(folder, "d.ini", "[A]\r\nx = 1\r\n\r\n[a]\r\nX = 2\r\n");
    ASSERT_EQ(config.OpenFile(file.string()), 0);
    const auto& read = config.LastRead();
    EXPECT_EQ(read.DuplicateCount, 2);
    ASSERT_EQ(read.Messages.size(), 2u);
    EXPECT_EQ(read.Messages[0].LineNumber, 4);
    EXPECT_EQ(read.Messages[0].Text, DuplicateGroupDescription("a"));
    EXPECT_EQ(read.Messages[1].LineNumber, 5);
    EXPECT_EQ(read.Messages[1].Text, DuplicateVariableDescription("X"));
    // The flag is cleared on the group's Variables as well as on Groups.
    EXPECT_FALSE(config.Groups().Item("A")->Variables().Errors);
    // One message gives the count and the file and explains what happens to each kind of
    // duplicate. It then lists each duplicate with its line number.
    EXPECT_EQ(messages.Texts(),
        std::vector<std::string> {
            "Configuration file error: 2 duplicate group headings or variable settings in " + file.string()
            + " could not be added. The entries under a duplicate heading join the earlier group of that "
              "name; a "
              "duplicate variable setting is left out.\n\nLine 4: group heading 'a'\nLine 5: variable "
              "setting "
              "'X'" });

    // A file of 20,000 lines of one variable: one message, however many duplicates.
    std::string storm = "[G]\r\n";
    for (int i = 0; i < 20000; ++i)
        storm += "x = " + std::to_string(i) + "\r\n";
    // Clearing the capture makes the storm read's message the only one counted.
    messages.Messages.clear();
    ASSERT_EQ(config.OpenFile(test::WriteText(folder, "storm.ini", storm).string()), 0);
    EXPECT_EQ(config.GetVar("G", "x"), "0");
    EXPECT_EQ(config.LastRead().DuplicateCount, 19999);
    ASSERT_EQ(messages.Messages.size(), 1u);
    const auto& text = messages.Messages[0].Text;
    EXPECT_NE(text.find("19999 duplicate"), std::string::npos) << text;
    EXPECT_NE(text.find("Line 3: variable setting 'x'\nLine 4:"), std::string::npos) << text;
    EXPECT_NE(text.find("Line 7: variable setting 'x'\n... and 19994 more."), std::string::npos) << text;
    EXPECT_EQ(text.find("Line 8:"), std::string::npos) << text;
}

TEST(ConfigReader, textInAnotherEncodingIsRefusedWithADescription)
{
    // For a NUL byte the description gives its offset from 0. "[G]\r\nx" fills bytes 0 to 5, so
    // the NUL is byte 6.
    const struct
    {
        const char* name;
        std::string file;
        const char* says;
    } cases[] {
        { "UTF-16 mark", "\xFF\xFE[\0G\0]\0"s, "UTF-16" },
        { "NUL byte", "[G]\r\nx\0"s, "NUL byte (at byte 6)" },
    };
    for (const auto& test : cases) {
        test::TempDir folder;
        test::ScriptedMessageService messages;
        Config config;
        const auto file = test::WriteText(folder, "wide.ini", test.file);
        EXPECT_EQ(config.OpenFile(file.string()), ConfigStatus::InvalidFormat) << test.name;
        const auto& read = config.LastRead();
        EXPECT_EQ(read.FileName, file.string()) << test.name;
        EXPECT_NE(read.Description.find(test.says), std::string::npos)
            << test.name << ": " << read.Description;
        // A refused file shows no message, and reporting InvalidFormat is left to the caller.
        EXPECT_TRUE(messages.Messages.empty()) << test.name << ": the caller reports the status";
        EXPECT_EQ(ConfigStatusText(read.Status), "Invalid file format");
    }
}

TEST(ConfigReader, aLineBeforeTheFirstHeadingReportsItsLineAndWhatIsWrongWithIt)
{
    const struct
    {
        const char* name;
        const char* file;
        std::int32_t lineNumber;
        const char* line;
        const char* description;
    } cases[] {
        { "entry", "\r\n   \r\n  Width = 4  \r\n[G]\r\n", 3, "  Width = 4  ",
            "An entry comes before the first group heading" },
        { "heading without its ]", "\r\n [General \r\nWidth = 4\r\n[G]\r\n", 2, " [General ",
            "The group heading on line 2 has no closing \"]\"" },
        { "lone [", "[\r\n", 1, "[", "The group heading on line 1 has no closing \"]\"" },
    };
    for (const auto& test : cases) {
        test::TempDir folder;
        test::ScriptedMessageService messages;
        Config config;
        const auto file = test::WriteText(folder, "bad.ini", test.file);
        EXPECT_EQ(config.OpenFile(file.string()), ConfigStatus::NoGroup) << test.name;
        // Nothing is kept, even though a valid "[G]" section follows the bad line.
        EXPECT_EQ(config.Groups().Count(), 0) << test.name;
        EXPECT_TRUE(messages.Messages.empty()) << test.name;
        const auto& read = config.LastRead();
        // 91 is the value compared against ConfigStatus::NoGroup above.
        EXPECT_EQ(read.Status, 91) << test.name;
        EXPECT_EQ(read.FileName, file.string()) << test.name;
        EXPECT_EQ(read.LineNumber, test.lineNumber) << test.name;
        EXPECT_EQ(read.Line, test.line) << test.name;
        EXPECT_EQ(read.Description, test.description) << test.name;
    }
}

TEST(ConfigReader, missingFileGives53AndAnEmptyModel)
{
    test::TempDir folder;
    test::ScriptedMessageService messages;
    Config config;
    // The existing group shows that a failed open still empties the model.
    ASSERT_EQ(config.AddGroup("Old"), 0);
    const auto missing = (folder / "missing.ini").string();
    EXPECT_EQ(config.OpenFile(missing), ConfigStatus::FileNotFound);
    EXPECT_EQ(config.Groups().Count(), 0);
    EXPECT_EQ(config.path(), missing) << "a given name is stored first";
    EXPECT_EQ(config.LastRead().Status, 53);
    // LineNumber stays 0 when a failure is not tied to a line.
    EXPECT_EQ(config.LastRead().LineNumber, 0);
    EXPECT_TRUE(messages.Messages.empty());
}

TEST(ConfigReader, otherFailuresHaveTheirOwnStatus)
{
    test::TempDir folder;
    Config config;
    // A missing parent folder gives PathNotFound rather than FileNotFound, and opening a folder
    // gives PathFileAccess.
    EXPECT_EQ(config.OpenFile((folder / "no-folder" / "x.ini").string()), ConfigStatus::PathNotFound);
    EXPECT_EQ(config.OpenFile(folder.Path().string()), ConfigStatus::PathFileAccess) << "a folder";
    Config unnamed;
    EXPECT_EQ(unnamed.OpenFile(), ConfigStatus::BadFileName) << "no name and no path";
    EXPECT_EQ(ConfigStatusText(ConfigStatus::FileNotFound), "File not found");
}

TEST(ConfigReader, emptyNameReadsThePathAgainAndReadingReplacesTheModel)
{
    test::TempDir folder;
    const auto file = test::WriteText(folder, "a.ini", "[A]\r\nx = 1\r\n");
    Config config;
    ASSERT_EQ(config.OpenFile(file.string()), 0);
    // The file is overwritten after the first read. OpenFile() with no name rereads the stored
    // path, and the new model replaces the old one rather than merging with it.
    test::WriteText(folder, "a.ini", "[B]\r\ny = 2\r\n");
    ASSERT_EQ(config.OpenFile(), 0);
    EXPECT_EQ(Describe(config), "[B] y=2");
    EXPECT_EQ(config.path(), file.string());
}

} // namespace
} // namespace sorlent
