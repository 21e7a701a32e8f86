/*
 * Tests of esFiles, the workspace's collection of open files, as each test expects it to behave.
 * Files are added under a key and found by key or by 1-based position. Path keys match other
 * spellings of the same file: other letter case, dot segments and links. Keys that are not
 * absolute paths are held exactly as given. Each added file receives the workspace settings, and
 * BuildTextLookupList replaces the text lookup rules with those of the config template. Each test
 * builds its own esFiles, and the file-system tests work in a temporary folder.
 */
#include "workspace/esFiles.h"

#include "config/Config.h"
#include "engine/TemplateStore.h"
#include "engine/esfile.h"
#include "model/esError.h"
#include "support/RecordingProgress.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace sorlent {
namespace {

namespace fs = std::filesystem;

// Collects each file's FileName in iteration order, so that one assertion checks both the names
// and the order of adding.
std::vector<std::string> FileNamesOf(const esFiles& files)
{
    std::vector<std::string> names;
    for (const auto& file : files)
        names.push_back(file->FileName);
    return names;
}

// ---- adding and finding files ---------------------------------------------------------------------------

struct DuplicateCase
{
    // Label of the row; the name generator of the instantiation below turns it into the test name.
    const char* Name;
    // Key added first; its file must stay the only one.
    const char* First;
    // Another spelling that must find the first file instead of adding a second.
    const char* Second;
};

// Googletest uses this to print a parameter in failure messages; printing only the label names the
// row instead of dumping the struct's bytes.
void PrintTo(const DuplicateCase& row, std::ostream* out)
{
    *out << row.Name;
}

class DuplicateAdd : public testing::TestWithParam<DuplicateCase>
{ };

// Both forms of Add, with and without a given esfile, must return nullptr for a key already open,
// and the first file must keep its own FileName.
TEST_P(DuplicateAdd, returnsNoFileAndLeavesTheWorkspaceAsItWas)
{
    esFiles files;
    const auto first = files.Add(GetParam().First);
    ASSERT_NE(first, nullptr);

    EXPECT_EQ(files.Add(GetParam().Second), nullptr);
    EXPECT_EQ(files.Add(GetParam().Second, std::make_shared<esfile>()), nullptr);
    EXPECT_EQ(files.Count(), 1);
    EXPECT_EQ(files.Item(1), first);
    EXPECT_EQ(first->FileName, GetParam().First);
    EXPECT_TRUE(files.IsOpen(GetParam().Second));
    EXPECT_EQ(files.Item(GetParam().Second), first);
}

// The lambda makes each instance's name end in the row's label, such as sameKey, instead of an
// index.
INSTANTIATE_TEST_SUITE_P(Table, DuplicateAdd,
    testing::Values(DuplicateCase { "sameKey", "/data/A.esp", "/data/A.esp" },
        DuplicateCase { "pathInAnotherCase", "/data/Tribunal.esm", "/DATA/tribunal.ESM" },
        DuplicateCase { "pathWithDotSegments", "/data/A.esp", "/data/./sub/../A.esp" },
        DuplicateCase { "clipboardKeyInAnotherCase", "<Clipboard>", "<clipboard>" },
        DuplicateCase { "newFileKeyInAnotherCase", "NewFile001", "newfile001" }),
    [](const testing::TestParamInfo<DuplicateCase>& info) { return std::string(info.param.Name); });

// Base.esm is reached through a file link (Link.esm), a link to the folder itself (Mirror), both
// at once (Mirror/Link.esm) and a dot-dot segment, and each spelling must count as the one file
// already open.
TEST(esFiles, oneFileOnDiskReachedThroughALinkOrAnotherSpellingIsOneOpenFile)
{
    test::TempDir folder;
    const auto master = folder.Write("Base.esm", Bytes { 1, 2, 3 });
    // Sub is created so that the spelling through Sub/.. passes through a folder that exists.
    fs::create_directory(folder / "Sub");
    fs::create_symlink(master, folder / "Link.esm");
    fs::create_directory_symlink(folder.Path(), folder / "Mirror");

    esFiles files;
    const auto opened = files.Add(master.string());
    ASSERT_NE(opened, nullptr);
    for (const auto& spelling : { folder / "Link.esm", folder / "Sub" / ".." / "Base.esm",
             folder / "Mirror" / "Base.esm", folder / "Mirror" / "Link.esm" }) {
        SCOPED_TRACE(spelling.string());
        EXPECT_TRUE(files.IsOpen(spelling.string()));
        EXPECT_EQ(files.Item(spelling.string()), opened);
        EXPECT_EQ(files.Add(spelling.string()), nullptr);
    }
    EXPECT_EQ(files.Count(), 1);
    // Finding the file through another spelling does not rename it.
    EXPECT_EQ(opened->FileName, master.string()) << "the file keeps the name it was opened under";

    // Another file of the same folder is another file.
    EXPECT_NE(files.Add(folder.Write("Other.esp", Bytes { 4 }).string()), nullptr);
    EXPECT_EQ(files.Count(), 2);
}

// IsOpen also matches each open file's SaveFileName, including a file added under a key that is no
// path, while Exists matches keys only.
TEST(esFiles, aFileSavedUnderAnotherNameIsOpenUnderThatNameToo)
{
    test::TempDir folder;
    fs::create_directory(folder / "Sub");
    esFiles files;
    // No file is written here; adding a path key does not require the file to be on disk.
    const auto file = files.Add((folder / "Old.esp").string());
    file->SaveFileName = (folder / "New.esp").string();
    const auto saved = files.Add("NewFile");
    saved->SaveFileName = (folder / "Saved.esp").string();

    for (const auto& spelling :
        { folder / "New.esp", folder / "Sub" / ".." / "NEW.ESP", folder / "Old.esp", folder / "Saved.esp" }) {
        SCOPED_TRACE(spelling.string());
        EXPECT_TRUE(files.IsOpen(spelling.string()));
    }
    EXPECT_FALSE(files.IsOpen((folder / "Other.esp").string()));
    EXPECT_FALSE(files.Exists((folder / "New.esp").string())) << "the file keeps its key";
}

// "./NewFile" is a second key next to "NewFile", and a key is not matched by a longer name that
// starts with it.
TEST(esFiles, keysThatAreNoPathsAreHeldAsGiven)
{
    esFiles files;
    ASSERT_NE(files.Add("NewFile"), nullptr);
    // Not resolved against the working folder: a key that is no absolute path names no file on disk.
    EXPECT_NE(files.Add("./NewFile"), nullptr);
    EXPECT_NE(files.Add("<Clipboard1>"), nullptr);
    EXPECT_FALSE(files.Exists("NewFile001"));
    EXPECT_EQ(FileNamesOf(files), (std::vector<std::string> { "NewFile", "./NewFile", "<Clipboard1>" }));
}

// Settings given before Add reach every new file, whatever kind of key it has, and both of its
// names are set to the key.
TEST(esFiles, aNewFileIsNamedByItsKeyAndReceivesTheWorkspaceSettings)
{
    auto formatTemplate = std::make_shared<Config>();
    esFiles files;
    files.SetConfig(formatTemplate);
    files.SetIndexFolder("/opt/sorlent/Indices");
    files.SetLeaveRecordsUnpacked(true);

    for (const char* key : { "<Clipboard>", "NewFile", "NewFile002", "/data/Morrowind.esm" }) {
        SCOPED_TRACE(key);
        const auto file = files.Add(key);
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->FileName, key);
        EXPECT_EQ(file->SaveFileName, key);
        EXPECT_TRUE(file->LeaveRecordsUnpacked);
        EXPECT_EQ(file->FormatTemplate, formatTemplate);
        EXPECT_EQ(file->IndexFolder, fs::path("/opt/sorlent/Indices"));
    }
}

// An esfile passed in keeps its FileName, SaveFileName and FormatTemplate, and only the
// leave-unpacked option is set on it. It is found under the given key in any case, not under its
// own FileName.
TEST(esFiles, aGivenFileKeepsItsNamesAndTemplateAndStillFollowsTheOption)
{
    auto ownTemplate = std::make_shared<Config>();
    esFiles files;
    files.SetConfig(std::make_shared<Config>());
    files.SetLeaveRecordsUnpacked(true);

    auto file = std::make_shared<esfile>();
    file->FileName = "/data/Own.esp";
    file->SaveFileName = "/backup/Own.esp";
    file->FormatTemplate = ownTemplate;
    EXPECT_EQ(files.Add("/data/Key.esp", file), file);

    EXPECT_EQ(file->FileName, "/data/Own.esp");
    EXPECT_EQ(file->SaveFileName, "/backup/Own.esp");
    EXPECT_EQ(file->FormatTemplate, ownTemplate);
    EXPECT_TRUE(file->LeaveRecordsUnpacked);
    EXPECT_EQ(files.Item("/data/key.esp"), file);
    EXPECT_FALSE(files.Exists("/data/Own.esp"));
}

// The option is pushed to files already open when it changes, and later files take its current
// value.
TEST(esFiles, changingLeaveRecordsUnpackedReachesEveryOpenFile)
{
    esFiles files;
    const auto clipboard = files.Add("<Clipboard>");
    const auto plugin = files.Add("/data/A.esp");
    files.SetLeaveRecordsUnpacked(true);
    EXPECT_TRUE(clipboard->LeaveRecordsUnpacked);
    EXPECT_TRUE(plugin->LeaveRecordsUnpacked);

    files.SetLeaveRecordsUnpacked(false);
    EXPECT_FALSE(clipboard->LeaveRecordsUnpacked);
    EXPECT_FALSE(plugin->LeaveRecordsUnpacked);
    EXPECT_FALSE(files.Add("/data/B.esp")->LeaveRecordsUnpacked);
}

// Positions start at 1 and follow the order of adding; 0 and Count()+1 lie outside, and an empty
// key names no file.
TEST(esFiles, positionsCountFromOneInTheOrderOfAdding)
{
    esFiles files;
    EXPECT_FALSE(files.Exists(1));
    files.Add("<Clipboard>");
    EXPECT_TRUE(files.Exists(1));
    files.Add("/data/B.esp");
    files.Add("/data/A.esp");

    EXPECT_EQ(FileNamesOf(files), (std::vector<std::string> { "<Clipboard>", "/data/B.esp", "/data/A.esp" }));
    EXPECT_EQ(files.Item(3)->FileName, "/data/A.esp");
    EXPECT_FALSE(files.Exists(0));
    EXPECT_FALSE(files.Exists(files.Count() + 1));
    EXPECT_FALSE(files.Exists(""));
    EXPECT_FALSE(files.IsOpen("/data/C.esp"));
}

// A missing key raises KeyNotFound with the key in the message. Positions 0, -1 and 2 (past the
// single file) raise OutOfRange.
TEST(esFiles, itemOfAFileThatIsNotOpenRaisesTheCollectionsError)
{
    esFiles files;
    files.Add("<Clipboard>");
    try {
        (void)files.Item("/data/Missing.esp");
        FAIL() << "no error";
    } catch (const esError& error) {
        EXPECT_EQ(error.Number, esErrorNumber::KeyNotFound);
        EXPECT_NE(std::string(error.what()).find("/data/Missing.esp"), std::string::npos) << error.what();
    }
    for (const std::int32_t position : { 0, 2, -1 }) {
        try {
            (void)files.Item(position);
            FAIL() << "no error for position " << position;
        } catch (const esError& error) {
            EXPECT_EQ(error.Number, esErrorNumber::OutOfRange);
        }
    }
}

// ---- reference rules --------------------------------------------------------------------------------------

using test::RuleTemplate;

// Shows each rule as its key and its count of lookup types; for example, the rule with types
// "STAT,DOOR" becomes "CELL.NAME_NEXT.ObjectID -> 2".
std::vector<std::string> RuleNames(const esTextLookups& rules)
{
    std::vector<std::string> names;
    for (const auto& rule : rules)
        names.push_back(rule->Key + " -> " + std::to_string(rule->esLookupTypes->Count()));
    return names;
}

// A build drops the rules added before and takes those of the template in the template's order. A
// second build without a progress window gives the same list, and the window gets no calls at all.
TEST(esFilesBuildTextLookupList, replacesTheRulesWithThoseOfTheWorkspacesTemplate)
{
    esFiles files;
    files.esTextLookups->Add("OLD_.RULE.Gone", "OLD_", "RULE", "Gone");
    files.SetConfig(
        RuleTemplate({ { "NPC_.RNAM.Race", "RACE" }, { "CELL.NAME_NEXT.ObjectID", "STAT,DOOR" } }));

    test::RecordingProgress window;
    files.BuildTextLookupList(&window);
    const auto withWindow = RuleNames(*files.esTextLookups);
    files.BuildTextLookupList(nullptr);

    EXPECT_EQ(
        withWindow, (std::vector<std::string> { "NPC_.RNAM.Race -> 1", "CELL.NAME_NEXT.ObjectID -> 2" }));
    EXPECT_EQ(RuleNames(*files.esTextLookups), withWindow);
    EXPECT_TRUE(window.Calls.empty());
    EXPECT_EQ(window.DoneCount, 0);
}

// The list ends empty both without a template and with a template whose group holds no rules.
TEST(esFilesBuildTextLookupList, withoutRulesInTheTemplateLeavesTheListEmpty)
{
    esFiles files;
    files.esTextLookups->Add("OLD_.RULE.Gone", "OLD_", "RULE", "Gone");
    files.BuildTextLookupList(nullptr);
    EXPECT_EQ(files.esTextLookups->Count(), 0) << "no template";

    auto formatTemplate = std::make_shared<Config>();
    ASSERT_EQ(formatTemplate->AddGroup("NPC_"), 0);
    files.SetConfig(formatTemplate);
    files.BuildTextLookupList(nullptr);
    EXPECT_EQ(files.esTextLookups->Count(), 0) << "a template without the group";
}

// A cancel request made while a BusyScope is alive is held, not delivered to the window at once.
// The next build delivers it once and clears CancelRequested, but still finishes: the list holds
// the one rule. Neither the later build nor the end of the scope delivers it again.
TEST(esFilesBuildTextLookupList, deliversACancelRequestedWhileItsCallerWasBusy)
{
    esFiles files;
    auto window = std::make_shared<test::RecordingProgress>();
    files.SetConfig(RuleTemplate({ { "NPC_.RNAM.Race", "RACE" } }));
    {
        esFiles::BusyScope scan(files);
        files.CancelProcess(window);
        EXPECT_EQ(window->CancelCount, 0);
        files.BuildTextLookupList(nullptr);
        EXPECT_EQ(window->CancelCount, 1);
        EXPECT_FALSE(files.CancelRequested());
        files.BuildTextLookupList(nullptr);
    }
    EXPECT_EQ(window->CancelCount, 1) << "a delivered request is not delivered again";
    EXPECT_EQ(files.esTextLookups->Count(), 1);
}

} // namespace
} // namespace sorlent
