/*
 * Runs the program's start-up (Main) against a temporary executable folder, home folder and Wine
 * prefix, then checks the state it returns and the messages it reports. RecordingWorkspace notes
 * every setter and Add call the start-up makes on the workspace, in order. Each of its overrides
 * appends an entry and then hands the value on to esFiles, so the base workspace still ends up
 * configured. The fixture gives the prefix a dosdevices link from c: to drive_c, and InstallGameAt
 * writes a registry file that names the game's install folder. The tests cover a normal start,
 * missing or unreadable template and settings files, removal of staged partial writes left by
 * exited processes, and a program folder that cannot be made.
 */
#include "shell/Startup.h"
#include "config/ConfigTestFiles.h"
#include "engine/esfile.h"
#include "support/GoneProcess.h"
#include "support/ScriptedMessageService.h"
#include "workspace/esFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace sorlent {
namespace {

namespace fs = std::filesystem;

/// A workspace that notes the calls the start-up makes on it, in order.
class RecordingWorkspace final : public esFiles
{
public:
    void SetConfig(std::shared_ptr<const sorlent::Config> config) override
    {
        // A null config is recorded as -1 groups, so a call with none can be told apart from one
        // with an empty template.
        Calls.push_back("Config with " + std::to_string(config ? config->Groups().Count() : -1) + " groups");
        esFiles::SetConfig(std::move(config));
    }
    void SetLeaveRecordsUnpacked(bool leaveUnpacked) override
    {
        Calls.push_back(std::string("LeaveRecordsUnpacked ") + (leaveUnpacked ? "on" : "off"));
        esFiles::SetLeaveRecordsUnpacked(leaveUnpacked);
    }
    void SetSafeCutBehaviour(bool safeCut) override
    {
        Calls.push_back(std::string("SafeCutBehaviour ") + (safeCut ? "on" : "off"));
        esFiles::SetSafeCutBehaviour(safeCut);
    }
    void SetIndexFolder(std::filesystem::path folder) override
    {
        // Only the last path component is recorded, so the expected list does not depend on where
        // the temporary root lies.
        Calls.push_back("IndexFolder " + folder.filename().string());
        esFiles::SetIndexFolder(std::move(folder));
    }
    std::shared_ptr<esfile> Add(std::string_view FileName) override
    {
        Calls.push_back("Add " + std::string(FileName));
        return esFiles::Add(FileName);
    }

    // Entries are appended in call order, and tests compare the whole vector, so an extra, missing
    // or reordered call fails them.
    std::vector<std::string> Calls;
};

// Creates any missing parent folders first, then writes in binary mode so \r\n line ends reach the
// file unchanged.
void WriteFile(const fs::path& file, const std::string& text)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

/// An executable's folder, a home folder and a Wine prefix "prefix" whose drive C is "prefix/drive_c".
class StartupTest : public testing::Test
{
protected:
    // The c: link is relative and resolves to prefix/drive_c, and the tests expect Windows paths
    // on drive C to come out under fs::canonical of drive_c.
    StartupTest()
    {
        fs::create_directories(exeFolder_);
        fs::create_directories(prefix_ / "drive_c");
        fs::create_directories(prefix_ / "dosdevices");
        fs::create_directory_symlink("../drive_c", prefix_ / "dosdevices" / "c:");
        // Home lies under the temporary root, so the user's data folder that UnreadableTemplate
        // expects is also inside it.
        environment_.Home = (root_ / "home").string();
        environment_.WinePrefix = prefix_.string();
    }

    // Doubles every backslash because the registry file escapes them; for example, a folder C:\X
    // is written as C:\\X.
    void InstallGameAt(const char* windowsFolder, const fs::path& dataFolder)
    {
        std::string escaped;
        for (const char c : std::string(windowsFolder)) {
            escaped += c;
            if (c == '\\')
                escaped += '\\';
        }
        // The file holds the game's key with an "Installed Path" value, and the data folder that
        // path leads to is then made under drive_c.
        WriteFile(prefix_ / "system.reg",
            "WINE REGISTRY Version 2\n\n[Software\\\\Bethesda Softworks\\\\Morrowind] 1700000000\n"
            "\"Installed Path\"=\""
                + escaped + "\"\n");
        fs::create_directories(dataFolder);
    }

    // Each call runs the whole start-up once with the fixture's folders, environment and recording
    // workspace.
    std::unique_ptr<ApplicationState> Start() { return Main(exeFolder_, environment_, files_); }

    // Declared first because members are initialised in declaration order, and the paths below are
    // built from root_.
    test::TempDir root_;
    const fs::path exeFolder_ = root_ / "bin";
    const fs::path prefix_ = root_ / "prefix";
    Environment environment_;
    std::shared_ptr<RecordingWorkspace> files_ = std::make_shared<RecordingWorkspace>();
    test::ScriptedMessageService messages_;
};

TEST_F(StartupTest, startsInOrderInTheProgramFolderBesideTheExecutable)
{
    // A template with two headings, which the test later expects to load as 2 groups.
    WriteFile(exeFolder_ / "ESTemplate.ini", "[NPC_]\r\nPropID = NAME:ID\r\n[BOOK]\r\n");
    WriteFile(exeFolder_ / "Sorlent.ini",
        "[Performance]\r\nLeaveRecordsUnpacked = True\r\n[Editing]\r\nConfirmCut = True\r\n"
        "SafeCutBehaviour = True\r\n");
    // With the game's key present, DataFilesPath is expected under this folder instead of the
    // default one.
    InstallGameAt("C:\\Games\\Morrowind", prefix_ / "drive_c" / "Games" / "Morrowind" / "Data Files");

    const auto state = Start();

    EXPECT_EQ(state->ProgramFolder, exeFolder_);
    for (const char* folder : { "Templates", "Indices", "Dumps" })
        EXPECT_TRUE(fs::is_directory(exeFolder_ / folder)) << folder;
    EXPECT_EQ(state->FormatTemplate->Groups().Count(), 2);
    EXPECT_TRUE(state->Options.ConfirmCut);
    // The options reach the workspace before it gets the template and the index folder and adds the
    // clipboard file, which so receives all of them.
    EXPECT_EQ(files_->Calls,
        (std::vector<std::string> { "LeaveRecordsUnpacked on", "SafeCutBehaviour on", "Config with 2 groups",
            "IndexFolder Indices", "Add <Clipboard>" }));
    // ASSERT stops the test here without a clipboard file, since every check below dereferences
    // it.
    ASSERT_NE(state->ClipboardFile, nullptr);
    // Looked up with a lower-case key although it was added as "<Clipboard>", so the workspace's
    // lookup is expected to match either case.
    EXPECT_EQ(state->ClipboardFile, files_->Item("<clipboard>"));
    EXPECT_EQ(state->ClipboardFile->FileTitle, "Clipboard");
    EXPECT_TRUE(state->ClipboardFile->Clipboard);
    EXPECT_EQ(state->ClipboardFile->SaveFileName, "<Clipboard>");
    EXPECT_TRUE(state->ClipboardFile->LeaveRecordsUnpacked);
    EXPECT_EQ(state->ClipboardFile->FormatTemplate, state->FormatTemplate);
    EXPECT_EQ(state->ClipboardFile->IndexFolder, exeFolder_ / "Indices");
    EXPECT_EQ(files_->Config(), state->FormatTemplate);
    EXPECT_TRUE(state->CurrentFileIsClipboard);
    EXPECT_EQ(
        state->DataFilesPath, fs::canonical(prefix_ / "drive_c") / "Games" / "Morrowind" / "Data Files");
    // The streamed text is evaluated only when the check fails, that is when a message exists, so
    // front() is never called on an empty list.
    EXPECT_TRUE(messages_.Messages.empty()) << messages_.Messages.front().Text;
}

TEST_F(StartupTest, withoutSettingsFileTheOptionsKeepTheirStartValues)
{
    WriteFile(exeFolder_ / "ESTemplate.ini", "[NPC_]\r\n");
    const auto state = Start();

    // The three checks below also pin particular start values, so changing the defaults fails this
    // test as well.
    EXPECT_EQ(state->Options, ProgramOptions {});
    EXPECT_TRUE(state->Options.EnableSafeEdit);
    EXPECT_FALSE(state->Options.ConfirmDelete);
    EXPECT_FALSE(state->Options.ConfirmCut);
    EXPECT_FALSE(files_->LeaveRecordsUnpacked());
    EXPECT_TRUE(messages_.Messages.empty());
    // Without the game's key the default folder stands, mapped into the prefix.
    EXPECT_EQ(state->DataFilesPath,
        fs::canonical(prefix_ / "drive_c") / "Program Files" / "Morrowind" / "Data Files");
}

// One row for each way the template can fail; Name also becomes the suffix of the test's name.
struct TemplateCase
{
    const char* Name;
    const char* Template; ///< nullptr: no template file
    const char* MessagePart; ///< a text the one message holds besides the file's path
    // Whether the message is expected to contain "Line ", that is, to point at one line of the
    // file.
    bool NamesALine;
};

// Prints only the row's name, so test output shows the case rather than raw template bytes.
void PrintTo(const TemplateCase& row, std::ostream* out)
{
    *out << row.Name;
}

class UnreadableTemplate : public StartupTest, public testing::WithParamInterface<TemplateCase>
{ };

TEST_P(UnreadableTemplate, isReportedOnceAndTheProgramStillStarts)
{
    // The executable's folder holds no template, so the program folder is the user's data folder.
    const fs::path programFolder = root_ / "home" / ".local" / "share" / "sorlent";
    // The missing case writes nothing, so no template exists at all.
    if (GetParam().Template)
        WriteFile(programFolder / "ESTemplate.ini", GetParam().Template);

    const auto state = Start();

    EXPECT_EQ(state->ProgramFolder, programFolder);
    ASSERT_EQ(messages_.Messages.size(), 1U);
    const std::string& text = messages_.Messages[0].Text;
    // rfind from position 0 tests that the text starts with this prefix.
    EXPECT_EQ(text.rfind("Error: The format template could not be read.", 0), 0U) << text;
    EXPECT_NE(text.find((programFolder / "ESTemplate.ini").string()), std::string::npos) << text;
    EXPECT_NE(text.find(GetParam().MessagePart), std::string::npos) << text;
    EXPECT_EQ(text.find("Line ") != std::string::npos, GetParam().NamesALine) << text;
    EXPECT_EQ(messages_.Messages[0].Caption, ProgramTitle);

    ASSERT_NE(state->ClipboardFile, nullptr);
    EXPECT_TRUE(fs::is_directory(programFolder / "Indices"));
    EXPECT_FALSE(state->DataFilesPath.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, UnreadableTemplate,
    testing::Values(TemplateCase { "missing", nullptr, "Cannot open the file", false },
        TemplateCase { "entryBeforeTheFirstHeading", "\r\nPropID = NAME:ID\r\n[NPC_]\r\n",
            "Line 2: PropID = NAME:ID", true },
        TemplateCase { "utf16", "\xFF\xFE[\x01N\x01", "UTF-16", false }),
    [](const testing::TestParamInfo<TemplateCase>& info) { return std::string(info.param.Name); });

TEST_F(StartupTest, aSettingsFileInAnotherEncodingIsReportedAndTheOptionsKeepTheirStartValues)
{
    WriteFile(exeFolder_ / "ESTemplate.ini", "[NPC_]\r\n");
    // The length 7 is given because the text holds NUL bytes, and building a std::string from the
    // literal alone would stop at the first one.
    WriteFile(exeFolder_ / "Sorlent.ini", std::string("[\0E\0d\0", 7));
    const auto state = Start();

    EXPECT_EQ(state->Options, ProgramOptions {});
    const auto texts = messages_.Texts();
    ASSERT_EQ(texts.size(), 1U);
    EXPECT_EQ(texts[0].rfind("Error: The settings could not be read.", 0), 0U) << texts[0];
    EXPECT_NE(texts[0].find("NUL byte"), std::string::npos) << texts[0];
    EXPECT_NE(texts[0].find((exeFolder_ / "Sorlent.ini").string()), std::string::npos) << texts[0];
}

TEST_F(StartupTest, removesTheStagedFilesThatGoneProcessesLeftInTheProgramFolder)
{
    WriteFile(exeFolder_ / "ESTemplate.ini", "[NPC_]\r\n");
    // Builds a staged name from a leading dot, the target, ".sorlent-", the writer's process id
    // and a counter; for example, target a.ini with pid 42 gives .a.ini.sorlent-42-3.
    const auto staged = [](const char* target, ::pid_t pid) {
        return "." + std::string(target) + ".sorlent-" + std::to_string(pid) + "-3";
    };
    // An id that belongs to no running process.
    const auto gone = test::GoneProcessId();
    // Staged files of the gone process, at the top of the program folder and in each of its three
    // subfolders, are expected to be removed.
    const std::vector<fs::path> stale { exeFolder_ / staged("Sorlent.ini", gone),
        exeFolder_ / "Indices" / staged("Vivec.esp.rdx", gone),
        exeFolder_ / "Dumps" / staged("Vivec.txt", gone),
        exeFolder_ / "Templates" / staged("New.est", gone) };
    // Expected to be kept: files of the parent process and of this test's own process, which both
    // still run, and a gone process's file one level deeper in Indices/Old.
    const std::vector<fs::path> kept { exeFolder_ / staged("ESTemplate.ini", ::getppid()),
        exeFolder_ / "Indices" / staged("Vivec.esp.rdx", ::getpid()),
        exeFolder_ / "Indices" / "Old" / staged("Vivec.esp.rdx", gone) };
    for (const auto& file : stale)
        WriteFile(file, "part of a write");
    for (const auto& file : kept)
        WriteFile(file, "part of a write");

    const auto state = Start();

    for (const auto& file : stale)
        EXPECT_FALSE(fs::exists(file)) << file;
    for (const auto& file : kept)
        EXPECT_TRUE(fs::exists(file)) << file;
}

TEST_F(StartupTest, aProgramFolderThatCannotBeMadeIsReportedAndTheProgramStillStarts)
{
    // A regular file stands where the home folder goes, so the user's data folder beneath it
    // cannot be made, and with no template beside the executable that folder is the program
    // folder.
    WriteFile(root_ / "home", "a file where the home folder should be");
    const auto state = Start();

    const auto texts = messages_.Texts();
    // Two messages in this order: first the folder that could not be made, then the template that
    // could not be read from it.
    ASSERT_EQ(texts.size(), 2U);
    EXPECT_EQ(texts[0].rfind("Error: The program folder ", 0), 0U) << texts[0];
    EXPECT_EQ(texts[1].rfind("Error: The format template could not be read.", 0), 0U) << texts[1];
    EXPECT_NE(state->ClipboardFile, nullptr);
}

TEST(CreateAppFolders, makesTheThreeFoldersAndPassesOverWhatIsInTheWay)
{
    test::TempDir folder;
    // Dumps is a file and Indices already exists; the call is expected to make Templates, keep
    // Indices, and leave the file Dumps in place without failing.
    test::WriteText(folder, "Dumps", "a file of that name");
    fs::create_directory(folder / "Indices");
    CreateAppFolders(folder.Path());
    EXPECT_TRUE(fs::is_directory(folder / "Templates"));
    EXPECT_TRUE(fs::is_directory(folder / "Indices"));
    EXPECT_TRUE(fs::is_regular_file(folder / "Dumps"));
}

} // namespace
} // namespace sorlent
