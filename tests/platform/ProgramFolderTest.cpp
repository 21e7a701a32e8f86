/*
 * Checks how PrepareProgramFolder picks the folder that holds the settings template and record
 * templates. An executable folder that holds ESTemplate.ini and can be written is used unchanged.
 * Otherwise a per-user folder is worked out from the XDG data home or the home folder, then
 * created and filled from the installed data folder without overwriting files already there. The
 * fixture builds the executable folder, the installed data and a home inside one temporary folder.
 * Failures come back as Error and FailedFile next to the chosen folder.
 */
#include "platform/ProgramFolder.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace sorlent {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& file)
{
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteText(const fs::path& file, const std::string& text)
{
    // Parent folders are made first, so nested template paths can be written in one call.
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

/// An executable's folder, an installed data folder with a template and a record template, and a home.
class ProgramFolderTest : public testing::Test
{
protected:
    ProgramFolderTest()
    {
        fs::create_directories(exeFolder_);
        WriteText(installed_ / "ESTemplate.ini", "installed template");
        WriteText(installed_ / "Templates" / "Empty.esp", "installed record template");
        environment_.Home = (root_ / "home").string();
    }

    ProgramFolderSetup Prepare() const { return PrepareProgramFolder(exeFolder_, environment_, installed_); }

    test::TempDir root_;
    const fs::path exeFolder_ = root_ / "bin";
    const fs::path installed_ = root_ / "share" / "sorlent";
    Environment environment_;
};

TEST_F(ProgramFolderTest, aWritableExecutableFolderWithTheTemplateIsUsedAsItIs)
{
    WriteText(exeFolder_ / "ESTemplate.ini", "portable template");
    const auto setup = Prepare();
    EXPECT_EQ(setup.Folder, exeFolder_);
    EXPECT_FALSE(setup.Error) << setup.FailedFile;
    EXPECT_EQ(ReadText(exeFolder_ / "ESTemplate.ini"), "portable template");
    // A portable folder gets no copies, and no user folder is made.
    EXPECT_FALSE(fs::exists(exeFolder_ / "Templates"));
    EXPECT_FALSE(fs::exists(root_ / "home" / ".local"));
}

TEST_F(ProgramFolderTest, otherwiseTheUserDataFolderIsMadeAndFilledFromTheInstalledData)
{
    struct Case
    {
        const char* XdgDataHome; ///< null: an absolute folder
        fs::path Expected;
    };
    // An empty or relative XDG data home is ignored and home/.local/share is used. Only an
    // absolute one, here root/xdg, is taken.
    for (const auto& row : { Case { "", root_ / "home/.local/share/sorlent" },
             Case { "relative/data", root_ / "home/.local/share/sorlent" },
             Case { nullptr, root_ / "xdg/sorlent" } }) {
        // A null row means the absolute root/xdg, which cannot be written as a literal because the
        // root is a temporary folder.
        environment_.XdgDataHome = row.XdgDataHome ? row.XdgDataHome : (root_ / "xdg").string();
        const auto setup = Prepare();
        EXPECT_EQ(setup.Folder, row.Expected) << environment_.XdgDataHome;
        EXPECT_FALSE(setup.Error) << setup.FailedFile;
        EXPECT_EQ(ReadText(row.Expected / "ESTemplate.ini"), "installed template");
        EXPECT_EQ(ReadText(row.Expected / "Templates" / "Empty.esp"), "installed record template");
    }
}

TEST_F(ProgramFolderTest, aLaterStartCopiesWhatIsMissingAndKeepsTheUsersFiles)
{
    const auto folder = Prepare().Folder;
    // The user's edit must survive a second Prepare, while the deleted template and the newly
    // installed one are copied in.
    WriteText(folder / "ESTemplate.ini", "edited by the user");
    fs::remove(folder / "Templates" / "Empty.esp");
    WriteText(installed_ / "Templates" / "New.esp", "new record template");

    const auto setup = Prepare();
    EXPECT_FALSE(setup.Error) << setup.FailedFile;
    EXPECT_EQ(ReadText(folder / "ESTemplate.ini"), "edited by the user");
    EXPECT_EQ(ReadText(folder / "Templates" / "Empty.esp"), "installed record template");
    EXPECT_EQ(ReadText(folder / "Templates" / "New.esp"), "new record template");
    // No file whose name contains .partial may be left anywhere in the folder once Prepare
    // returns.
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        EXPECT_EQ(entry.path().filename().string().find(".partial"), std::string::npos) << entry.path();
}

TEST_F(ProgramFolderTest, withoutInstalledDataTheFolderIsStillMade)
{
    fs::remove_all(installed_);
    const auto setup = Prepare();
    EXPECT_FALSE(setup.Error) << setup.FailedFile;
    EXPECT_TRUE(fs::is_directory(setup.Folder));
}

TEST_F(ProgramFolderTest, aFolderThatCannotBeMadeIsReportedAndStillReturned)
{
    // A plain file at home/.local blocks making the folder below it. The error names the folder
    // itself, and the chosen path is still returned.
    WriteText(root_ / "home" / ".local", "a file where a folder belongs");
    const auto setup = Prepare();
    EXPECT_EQ(setup.Folder, root_ / "home/.local/share/sorlent");
    EXPECT_TRUE(setup.Error);
    EXPECT_EQ(setup.FailedFile, setup.Folder);
}

TEST_F(ProgramFolderTest, aReadOnlyExecutableFolderIsNotUsed)
{
    // The superuser is not stopped by permission bits, so the read-only folder would not be
    // refused and the test could not show anything.
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser may write to every folder";
    WriteText(exeFolder_ / "ESTemplate.ini", "portable template");
    fs::permissions(exeFolder_, fs::perms::owner_write, fs::perm_options::remove);
    const auto setup = Prepare();
    // Write permission is given back before the checks run, so the temporary folder can still be
    // removed if an expectation fails.
    fs::permissions(exeFolder_, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(setup.Folder, root_ / "home/.local/share/sorlent");
}

TEST_F(ProgramFolderTest, anExecutableFolderTheProcessCannotWriteIsNotUsed)
{
    // The superuser writes through any permission bits, so the writability answer is handed in.
    WriteText(exeFolder_ / "ESTemplate.ini", "portable template");
    std::vector<fs::path> asked;
    const auto setup
        = PrepareProgramFolder(exeFolder_, environment_, installed_, [&](const fs::path& folder) {
              asked.push_back(folder);
              return false;
          });
    EXPECT_EQ(asked, std::vector<fs::path> { exeFolder_ });
    EXPECT_EQ(setup.Folder, root_ / "home/.local/share/sorlent");
    EXPECT_FALSE(setup.Error) << setup.FailedFile;
    EXPECT_EQ(ReadText(setup.Folder / "ESTemplate.ini"), "installed template");
    EXPECT_EQ(ReadText(exeFolder_ / "ESTemplate.ini"), "portable template");
}

TEST(ProgramFolder, theInstalledDataLiesInShareBesideTheExecutablesFolder)
{
    // The installed data lies at ../share/sorlent, counted from the bin folder.
    EXPECT_EQ(InstalledDataFolder("/opt/sorlent/bin"), fs::path("/opt/sorlent/share/sorlent"));
    // ExecutableFolder must be the running test program's folder, which holds the platform_tests
    // binary.
    EXPECT_TRUE(fs::exists(ExecutableFolder() / "platform_tests"));
}

} // namespace
} // namespace sorlent
