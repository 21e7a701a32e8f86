/*
 * Checks ToolScanner, which walks a folder tree in sorted, depth-first order. For each signature
 * (title, file-name pattern, category) whose title is not yet in the Tools group, it records the
 * first matching file there as "category,path,flag". The fixture builds files under a temporary
 * folder and passes a callback that logs each folder as the scan reaches it; a false return from
 * the callback cancels the scan, and ScanFolder then returns false. The last two tests cover
 * reading signatures from a settings file and choosing which file system types get scanned.
 */
#include "ToolFixtures.h"

#include "config/Config.h"
#include "platform/AtScopeEnd.h"
#include "support/TempDir.h"
#include "support/WithoutPermissionOverride.h"
#include "tools/ToolScanner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace sorlent::test {
namespace {

namespace fs = std::filesystem;

class ToolScannerTest : public testing::Test
{
protected:
    ToolScannerTest() { AddToolGroup(settings_, ToolsGroupName, {}); }

    void File(const std::string& relative, bool executable = false)
    {
        fs::create_directories((dir_ / relative).parent_path());
        WriteToolFile(dir_ / relative, "", executable);
    }

    /// Scans the tree with `signatures`, noting every folder visited.
    bool Scan(const std::vector<ToolSignature>& signatures, int stopAfter = -1)
    {
        ToolScanner scanner(settings_, signatures, [&](const fs::path& folder) {
            // Paths are kept relative and in generic form, with the root itself as "."; with
            // stopAfter 2, the third folder makes the count 3 and the callback returns false, so
            // that folder is logged but the scan stops there.
            visited_.push_back(fs::relative(folder, dir_.Path()).generic_string());
            return stopAfter < 0 || static_cast<int>(visited_.size()) <= stopAfter;
        });
        return scanner.ScanFolder(dir_.Path());
    }

    [[nodiscard]] std::string Found(const std::string& title) const
    {
        return settings_.GetVar(ToolsGroupName, title);
    }

    TempDir dir_;
    Config settings_;
    std::vector<std::string> visited_;
};

TEST_F(ToolScannerTest, theFirstHitInSortedDepthFirstOrderWins)
{
    File("b/deep/tool.exe");
    File("a/sub/tool.exe");
    File("a/tool.exe");
    File("c/TOOL.EXE");
    // The pattern matches in any case; a/tool.exe is the first hit, and the deeper or later copies
    // do not replace it, though every folder is still visited.
    ASSERT_TRUE(Scan({ { "Tool", "Tool.exe", "Edit" } }));
    EXPECT_EQ(Found("Tool"), "Edit," + (dir_ / "a" / "tool.exe").string() + ",False");
    EXPECT_EQ(visited_, (std::vector<std::string> { ".", "a", "a/sub", "b", "b/deep", "c" }));
}

TEST_F(ToolScannerTest, hiddenFoldersLinksAndDotFilesAreNotSearched)
{
    File(".hidden/tool.exe");
    File("real/inner/other.txt");
    File(".tool.exe");
    fs::create_directory_symlink(dir_ / "real", dir_ / "link");
    fs::create_directory_symlink(dir_.Path(), dir_ / "real" / "loop");
    // The dot file and the hidden folder's file would both match *tool.exe, so no entry means both
    // were passed over; neither link folder shows up among the visited ones, so the loop back to
    // the root is never entered.
    ASSERT_TRUE(Scan({ { "Tool", "*tool.exe", "Root" } }));
    EXPECT_FALSE(settings_.VarExists(ToolsGroupName, "Tool"));
    EXPECT_EQ(visited_, (std::vector<std::string> { ".", "real", "real/inner" }));
}

TEST_F(ToolScannerTest, wildcardsMatchInAnyCaseAndKeepTheSpellingOnDisk)
{
    File("x/Readme-Guide.TXT");
    File("x/mytool", true);
    File("x/plain");
    File("x/Known.exe");
    ASSERT_EQ(settings_.AddVar(ToolsGroupName, "KNOWN", "Root,/elsewhere/known.exe,False"), 0);
    ASSERT_TRUE(Scan({ { "Guide", "readme*.txt", "Root" }, { "Mine", "MYTOOL", "Root" },
        { "Plain", "plain", "Root" }, { "Known", "known.exe", "Root" } }));
    // Readme-Guide.TXT and the non-executable plain file without an extension count as documents,
    // while the executable mytool does not.
    EXPECT_EQ(Found("Guide"), "Root," + (dir_ / "x" / "Readme-Guide.TXT").string() + ",True");
    EXPECT_EQ(Found("Mine"), "Root," + (dir_ / "x" / "mytool").string() + ",False") << "executable";
    EXPECT_EQ(Found("Plain"), "Root," + (dir_ / "x" / "plain").string() + ",True");
    EXPECT_EQ(Found("Known"), "Root,/elsewhere/known.exe,False") << "a listed title stays as it is";
}

TEST_F(ToolScannerTest, aHitWhoseValueWouldHoldACommaIsSkipped)
{
    File("a,b/tool.exe");
    File("c/tool.exe");
    // The comma in "a,b" would split the stored value, so the scan passes that hit by and takes
    // c/tool.exe; a title holding a comma is never written.
    ASSERT_TRUE(Scan({ { "Tool", "tool.exe", "Root" }, { "Bad, title", "tool.exe", "Root" } }));
    EXPECT_EQ(Found("Tool"), "Root," + (dir_ / "c" / "tool.exe").string() + ",False");
    EXPECT_FALSE(settings_.VarExists(ToolsGroupName, "Bad, title"));
}

TEST_F(ToolScannerTest, unreadableFoldersAreSkipped)
{
    File("a/tool.exe");
    File("locked/other.exe");
    File("z/late.exe");
    fs::permissions(dir_ / "locked", fs::perms::none);
    // Restores access so the temporary folder can be deleted afterwards.
    const AtScopeEnd unlock([&] {
        std::error_code ignored;
        fs::permissions(dir_ / "locked", fs::perms::owner_all, ignored);
    });
    const WithoutPermissionOverride asAnyUser;
    std::error_code error;
    // The error_code overload reports a failed open instead of throwing, which shows whether the
    // lock holds for this process.
    fs::directory_iterator(dir_ / "locked", error);
    if (!error)
        GTEST_SKIP() << "this process reads a folder whatever its permissions, so none is unreadable";

    ASSERT_TRUE(Scan({ { "Other", "other.exe", "Root" }, { "Late", "late.exe", "Root" } }));
    EXPECT_FALSE(settings_.VarExists(ToolsGroupName, "Other"));
    EXPECT_TRUE(settings_.VarExists(ToolsGroupName, "Late")) << "the scan went on after the locked folder";
    // The locked folder is still reported to the callback, but nothing inside it is found, and the
    // scan carries on to z.
    EXPECT_EQ(visited_, (std::vector<std::string> { ".", "a", "locked", "z" }));

    // Even without signatures or a callback, a missing or unreadable root is not a cancellation,
    // so ScanFolder returns true.
    ToolScanner unreadableRoot(settings_, {}, {});
    EXPECT_TRUE(unreadableRoot.ScanFolder(dir_ / "missing"));
    EXPECT_TRUE(unreadableRoot.ScanFolder(dir_ / "locked"));
}

TEST_F(ToolScannerTest, cancelStopsTheScanKeepingTheHits)
{
    File("a/tool.exe");
    File("b/other.exe");
    File("z/late.exe");
    // stopAfter 2 makes the callback refuse the third folder, b, so z is never reached and Scan
    // reports a cancel, while the hit already made in a is kept.
    EXPECT_FALSE(Scan({ { "Tool", "tool.exe", "Root" }, { "Late", "late.exe", "Root" } }, 2));
    EXPECT_TRUE(settings_.VarExists(ToolsGroupName, "Tool"));
    EXPECT_FALSE(settings_.VarExists(ToolsGroupName, "Late"));
    EXPECT_EQ(visited_, (std::vector<std::string> { ".", "a", "b" }));
}

TEST(ToolSignatures, groupsWithoutFilenameAreIgnoredAndCategoriesDefaultToRoot)
{
    Config file;
    AddToolGroup(file, "Editor", { { "Filename", "ed.exe" }, { "Category", "Edit,extra" } });
    AddToolGroup(file, "NoFile", { { "Category", "Edit" } });
    AddToolGroup(file, "EmptyFile", { { "Filename", "" } });
    AddToolGroup(file, "Plain", { { "Filename", "plain.txt" }, { "Category", "" } });
    // Each group name becomes a title, and groups with no Filename or an empty one are dropped.
    // Only the first comma field of Category is kept, and an empty category becomes Root.
    const auto signatures = ReadToolSignatures(file);
    ASSERT_EQ(signatures.size(), 2U);
    EXPECT_EQ(signatures[0].Title, "Editor");
    EXPECT_EQ(signatures[0].Category, "Edit");
    EXPECT_EQ(signatures[1].Title, "Plain");
    EXPECT_EQ(signatures[1].Category, "Root");
}

TEST(ToolScanVolumes, onlyLocalDiskFileSystemsAreScanned)
{
    // Local disk file systems are scanned, including FUSE block devices and overlays; kernel,
    // memory, network, image and optical-disc types are not, and neither is an empty name.
    const struct
    {
        const char* type;
        bool scanned;
    } types[] = { { "ext4", true }, { "btrfs", true }, { "xfs", true }, { "vfat", true }, { "ntfs3", true },
        { "fuseblk", true }, { "overlay", true }, { "proc", false }, { "sysfs", false }, { "tmpfs", false },
        { "nfs4", false }, { "cifs", false }, { "fuse.sshfs", false }, { "squashfs", false },
        { "iso9660", false }, { "udf", false }, { "", false } };
    for (const auto& [type, scanned] : types)
        EXPECT_EQ(IsScannableFileSystem(type), scanned) << type;
}

} // namespace
} // namespace sorlent::test
