/*
 * Tests RunTool, which takes a tool's settings value (category, full path and a document flag) and
 * checks the path against the file system. It then starts a program through a ToolStarter, hands a
 * document to the starter to open, or reports why not through the message service. The fixture
 * lays out a folder of programs and documents. Each case runs a value against a RecordingStarter,
 * with an optional wine path and an optional tool manager callback.
 */
#include "RecordingStarter.h"
#include "ToolFixtures.h"

#include "support/ScriptedMessageService.h"
#include "support/TempDir.h"
#include "tools/ToolLaunch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace sorlent::test {
namespace {

namespace fs = std::filesystem;

/// A folder of tools: programs (one in a folder whose name has a blank), documents and a sub-folder.
class ToolLaunchTest : public testing::Test
{
protected:
    // view.EXE has its extension in capitals, so the Windows-program check must ignore letter
    // case. plain is an ordinary file without the execute bit.
    ToolLaunchTest()
    {
        fs::create_directories(tools_);
        fs::create_directories(docs_);
        WriteToolFile(tools_ / "tool.sh", "#!/bin/sh\n", true);
        WriteToolFile(tools_ / "view.EXE", "MZ", false);
        WriteToolFile(tools_ / "setup.bat", "@echo off\r\n", false);
        WriteToolFile(tools_ / "plain", "not a program", false);
        WriteToolFile(docs_ / "readme.Txt", "text", false);
        WriteToolFile(docs_ / "guide.htm", "<p>", false);
    }

    /// Runs the tool of `value` with the recorder; Yes/No questions are answered from `answers`.
    void Run(const std::string& value, const fs::path& wine = {}, bool withManager = false)
    {
        // An empty wine path means no wine is available. Without a manager, the callback is null
        // and a missing tool gets a plain notice instead of a question.
        RunTool(value, wine, starter_,
            withManager ? std::function<void()>([this] { ++managerShown_; }) : nullptr);
    }

    TempDir folder_;
    const fs::path tools_ = folder_.Path() / "My Tools";
    const fs::path docs_ = folder_.Path() / "docs";
    RecordingStarter starter_;
    ScriptedMessageService messages_;
    int managerShown_ = 0;
};

TEST_F(ToolLaunchTest, EachKindOfToolStartsAsItsValueAndTheFileSystemSay)
{
    const fs::path wine = "/usr/local/bin/wine";
    const std::string pathNotFound = "Error 76: Path not found";
    using Start = RecordingStarter::Start;
    struct Case
    {
        std::string Name;
        std::string Value;
        fs::path Wine;
        std::vector<Start> Starts;
        std::vector<fs::path> Opened;
        std::vector<std::string> Messages;
    };
    const std::string tool = (tools_ / "tool.sh").string();
    const std::string exe = (tools_ / "view.EXE").string();
    const std::string bat = (tools_ / "setup.bat").string();
    // Only a flag that reads TRUE in any letter case marks a document. Values with fewer than
    // three fields do nothing and say nothing. A path that is not a full one is refused as such,
    // even when wine is given.
    const Case cases[] = {
        { "executable script", "Root," + tool + ",False", {}, { { tool, {}, tools_ } }, {}, {} },
        { "fourth field ignored", "Root," + tool + ",False,extra", {}, { { tool, {}, tools_ } }, {}, {} },
        { "flag other than TRUE is a program", "Root," + tool + ",0", {}, { { tool, {}, tools_ } }, {}, {} },
        { "exe through wine, path one argument", "Root," + exe + ",False", wine,
            { { wine, { exe }, tools_ } }, {}, {} },
        { "bat through wine", "Root," + bat + ",False", wine, { { wine, { bat }, tools_ } }, {}, {} },
        { "exe without wine", "Root," + exe + ",False", {}, {}, {},
            { "Error: " + exe + " is a Windows program. Install Wine (the \"wine\" command) to run it." } },
        { "program not executable", "Root," + (tools_ / "plain").string() + ",False", {}, {}, {},
            { "Error: " + (tools_ / "plain").string() + " is not an executable file." } },
        { "folder as program", "Root," + docs_.string() + ",False", {}, {}, {},
            { "Error: " + docs_.string() + " is not a file." } },
        { "text document", "Docs," + (docs_ / "readme.Txt").string() + ",True", {}, {},
            { docs_ / "readme.Txt" }, {} },
        { "web page", "Docs," + (docs_ / "guide.htm").string() + ",TRUE", {}, {}, { docs_ / "guide.htm" },
            {} },
        { "missing folder", "Root," + (folder_.Path() / "gone" / "tool.sh").string() + ",False", {}, {}, {},
            { pathNotFound + "\n\nThe folder of " + (folder_.Path() / "gone" / "tool.sh").string()
                + " does not exist." } },
        { "missing folder of a document", "Root," + (folder_.Path() / "gone" / "a.txt").string() + ",True",
            {}, {}, {},
            { pathNotFound + "\n\nThe folder of " + (folder_.Path() / "gone" / "a.txt").string()
                + " does not exist." } },
        { "relative path", "Root,My Tools/tool.sh,False", {}, {}, {},
            { pathNotFound + "\n\nThe tool's path My Tools/tool.sh is not a full path." } },
        { "Windows path", "Root,C:\\Tools\\view.exe,False", wine, {}, {},
            { pathNotFound + "\n\nThe tool's path C:\\Tools\\view.exe is not a full path." } },
        { "empty entry", "", {}, {}, {}, {} },
        { "two fields", "Root," + tool, {}, {}, {}, {} },
    };
    const fs::path currentFolder = fs::current_path();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh recorder for each case, which also resets StartFailure and OpenAnswer.
        starter_ = {};
        messages_.Messages.clear();
        Run(c.Value, c.Wine);
        EXPECT_EQ(starter_.Starts, c.Starts);
        EXPECT_EQ(starter_.Opened, c.Opened);
        EXPECT_EQ(messages_.Texts(), c.Messages);
    }
    // No case may change the test process's working folder.
    EXPECT_EQ(fs::current_path(), currentFolder);
}

TEST_F(ToolLaunchTest, AMissingToolOffersTheToolManagerWhenThereIsOne)
{
    const std::string question = std::string(ToolNotFoundQuestion);
    struct Case
    {
        const char* Name;
        std::string Value;
        bool WithManager;
        MsgAnswer Answer;
        int ManagerShown;
        std::vector<std::string> Messages;
    };
    // With a manager, the notice is a Yes/No question, and only Yes shows the manager, once.
    // Without one, it is an OK notice. Nothing is started or opened either way.
    const Case cases[] = {
        { "program, Yes", "Root," + (tools_ / "gone.sh").string() + ",False", true, MsgAnswer::Yes, 1,
            { question } },
        { "program, No", "Root," + (tools_ / "gone.sh").string() + ",False", true, MsgAnswer::No, 0,
            { question } },
        { "document, Yes", "Docs," + (docs_ / "gone.txt").string() + ",True", true, MsgAnswer::Yes, 1,
            { question } },
        { "no manager", "Root," + (tools_ / "gone.exe").string() + ",False", false, MsgAnswer::OK, 0,
            { "The selected program was not found." } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        managerShown_ = 0;
        messages_.Messages.clear();
        messages_.Answers = { c.Answer };
        Run(c.Value, "/usr/bin/wine", c.WithManager);
        EXPECT_EQ(managerShown_, c.ManagerShown);
        EXPECT_EQ(messages_.Texts(), c.Messages);
        ASSERT_FALSE(messages_.Messages.empty());
        EXPECT_EQ(messages_.Messages.front().Buttons, c.WithManager ? MsgButtons::YesNo : MsgButtons::OK);
        EXPECT_TRUE(starter_.Starts.empty());
        EXPECT_TRUE(starter_.Opened.empty());
    }
}

TEST_F(ToolLaunchTest, AFailedStartOrOpenIsReported)
{
    // The recorder's reason is shown as it stands, after "Error: ".
    starter_.StartFailure = "tool.sh could not be started: No such interpreter";
    Run("Root," + (tools_ / "tool.sh").string() + ",False");
    starter_.OpenAnswer = false;
    // Messages are not cleared between the two runs, so both reports are checked in order.
    Run("Docs," + (docs_ / "guide.htm").string() + ",True");

    EXPECT_EQ(messages_.Texts(),
        (std::vector<std::string> { "Error: tool.sh could not be started: No such interpreter",
            "Error: No program of the desktop could open " + (docs_ / "guide.htm").string() + "." }));
}

} // namespace
} // namespace sorlent::test
