/*
 * Tests Config::Save. The cases cover the normalised text it writes, the stability of a
 * read-save-read round trip, and the optional question before replacing an existing file. The
 * failure cases show that a failed or refused save leaves the old file and no stray entry in the
 * folder. They also show that replacing a file keeps its permissions and writes through a symlink
 * instead of replacing it. LastSave keeps the status and description of the most recent save.
 */
#include "config/Config.h"
#include "config/ConfigTestFiles.h"
#include "support/ScriptedMessageService.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace sorlent {
namespace {

TEST(ConfigWriter, writesInstructionsBeforeVariablesWithOneSpaceAroundEqualsAndCrLf)
{
    test::TempDir folder;
    test::ScriptedMessageService messages;
    // The input mixes LF line ends, uneven spaces around '=', an '@' line without '=', a blank
    // line and an empty group, so the saved text shows how each is normalised.
    const auto file = test::WriteText(folder, "t.ini",
        "[NPC_.NPDT]\nLevel=SHORT,2\n  @Requirement   =   2\nDisposition = "
        "BYTE,1\n@Unique\n[Empty]\n\n[G]\nx=\n");
    Config config;
    ASSERT_EQ(config.OpenFile(file.string()), 0);
    ASSERT_EQ(config.Save(), 0);
    // Instructions come first in each group, then variables. Every line gets " = " and CR LF, "x="
    // becomes "x = " with its trailing space, the blank line is dropped, and "[Empty]" remains as
    // a bare heading.
    EXPECT_EQ(test::ReadText(file),
        "[NPC_.NPDT]\r\n"
        "@Requirement = 2\r\n"
        "@Unique = \r\n"
        "Level = SHORT,2\r\n"
        "Disposition = BYTE,1\r\n"
        "[Empty]\r\n"
        "[G]\r\n"
        "x = \r\n");
    EXPECT_TRUE(messages.Messages.empty());
    EXPECT_EQ(config.LastSave().Status, 0);
}

TEST(ConfigWriter, loadSaveLoadIsStable)
{
    test::TempDir folder;
    test::ScriptedMessageService messages;
    // One file holds tabs, '=' inside a value, an empty name, an '@' with an empty name, a
    // comment-like line, a byte above 127 and the duplicate heading [b], so the round trip
    // exercises each.
    const std::string original = "  [ A ]\n\tx\t=\t1\t\n@Hidden\ny = a = b, c\n=\n@ = q\n[B]\n;note\n[C]\n"
                                 "z = caf\xe9\r\n[b]\nw = 2\n";
    const auto first = test::WriteText(folder, "first.ini", original);
    Config config;
    ASSERT_EQ(config.OpenFile(first.string()), 0);
    const auto second = (folder / "second.ini").string();
    ASSERT_EQ(config.Save(second), 0);
    EXPECT_EQ(config.path(), second) << "a given name is stored first";

    Config reread;
    ASSERT_EQ(reread.OpenFile(second), 0);
    // After the first save normalises the text, rereading reproduces the same model and saving
    // again writes identical bytes.
    EXPECT_EQ(reread.ToText(), config.ToText());
    const auto third = (folder / "third.ini").string();
    ASSERT_EQ(reread.Save(third), 0);
    EXPECT_EQ(test::ReadText(third), test::ReadText(second));
    EXPECT_EQ(messages.Messages.size(), 1u) << "only the first read met the duplicate heading [b]";
}

TEST(ConfigWriter, confirmAnsweredNoLeavesTheFile)
{
    test::TempDir folder;
    test::ScriptedMessageService messages;
    const auto file = test::WriteText(folder, "s.ini", "old content\n");
    Config config;
    ASSERT_EQ(config.AddGroup("G"), 0);
    // Answers are handed out in order to the questions shown.
    messages.Answers = { MsgAnswer::No };
    // Declining the replacement is not a failure, so Save returns 0 and writes nothing.
    EXPECT_EQ(config.Save(file.string(), true), 0);
    EXPECT_EQ(test::ReadText(file), "old content\n");
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_EQ(messages.Messages[0].Text, "Are you sure you want to replace " + file.string() + "?");
    EXPECT_EQ(messages.Messages[0].Buttons, MsgButtons::YesNo);
    EXPECT_EQ(messages.Messages[0].Caption, ProgramTitle);

    messages.Answers = { MsgAnswer::Yes };
    EXPECT_EQ(config.Save(file.string(), true), 0);
    EXPECT_EQ(test::ReadText(file), "[G]\r\n");
}

TEST(ConfigWriter, confirmAsksOnlyForAnExistingFileAndPlainSaveNever)
{
    test::TempDir folder;
    test::ScriptedMessageService messages;
    Config config;
    ASSERT_EQ(config.AddGroup("G"), 0);
    const auto file = (folder / "new.ini").string();
    // The file does not exist yet, so confirm=true asks nothing. The second save replaces it
    // without confirm, so no message is shown at all.
    EXPECT_EQ(config.Save(file, true), 0);
    EXPECT_EQ(config.Save(file, false), 0);
    EXPECT_TRUE(messages.Messages.empty());
    EXPECT_EQ(test::ReadText(file), "[G]\r\n");
}

TEST(ConfigWriter, aFailedWriteLeavesTheOldFileAndReturnsItsStatus)
{
    test::TempDir folder;
    const std::string old = "[Old]\r\nkept = yes\r\n";
    const auto file = test::WriteText(folder, "Sorlent.ini", old);
    Config config;
    ASSERT_EQ(config.SetVar("Group", "Value", std::string(4096, 'v')), 0);

    // A file-size limit makes the write itself fail, whoever runs the test.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    // The 4096-byte value makes the text longer than the 64-byte limit. With SIGXFSZ ignored,
    // exceeding the limit makes the write fail with an error instead of ending the process. The
    // limit and handler are restored right after Save.
    rlimit previous {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit limited = previous;
    limited.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    const auto status = config.Save(file.string());
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    // A write cut short by the limit is reported as DiskFull.
    EXPECT_EQ(status, ConfigStatus::DiskFull);
    EXPECT_EQ(config.LastSave().Status, ConfigStatus::DiskFull);
    EXPECT_FALSE(config.LastSave().Description.empty());
    EXPECT_EQ(test::ReadText(file), old);
    EXPECT_EQ(test::FolderEntries(folder.Path()), std::vector<std::string> { "Sorlent.ini" })
        << "the temporary file is removed";
}

TEST(ConfigWriter, unwritableTargetsGiveAStatusAndLeaveNothingBehind)
{
    test::TempDir folder;
    Config config;
    ASSERT_EQ(config.AddGroup("G"), 0);
    std::filesystem::create_directory(folder / "taken");
    test::WriteText(folder, "inside", "x");
    // A folder as target gives PathFileAccess. A missing folder, or a file used as a folder, gives
    // PathNotFound.
    EXPECT_EQ(config.Save((folder / "taken").string()), ConfigStatus::PathFileAccess) << "a folder";
    EXPECT_EQ(config.Save((folder / "missing" / "x.ini").string()), ConfigStatus::PathNotFound);
    EXPECT_EQ(config.Save((folder / "inside" / "x.ini").string()), ConfigStatus::PathNotFound)
        << "a file used as a folder";
    // Only the entries the test made remain, so no failed save left anything behind.
    EXPECT_EQ(test::FolderEntries(folder.Path()), (std::vector<std::string> { "inside", "taken" }));
    Config unnamed;
    // With no name given and none stored, Save returns BadFileName.
    EXPECT_EQ(unnamed.Save(), ConfigStatus::BadFileName);
}

TEST(ConfigWriter, replacingKeepsThePermissionsAndFollowsALink)
{
    test::TempDir folder;
    Config config;
    ASSERT_EQ(config.AddGroup("G"), 0);
    const auto file = test::WriteText(folder, "p.ini", "old");
    // The permissions 0640 are owner read and write plus group read, checked after the save.
    std::filesystem::permissions(file,
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write
            | std::filesystem::perms::group_read);
    const auto link = folder / "link.ini";
    std::filesystem::create_symlink(file, link);
    // Saving through the link writes to the file it points at and leaves the link a link.
    ASSERT_EQ(config.Save(link.string()), 0);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(test::ReadText(file), "[G]\r\n");
    struct stat info
    { };
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The low nine mode bits still equal 0640, so the new content kept the old file's permissions.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

} // namespace
} // namespace sorlent
