#include "config/StagedFile.h"
#include "config/ConfigTestFiles.h"
#include "config/SafeWrite.h"
#include "support/GoneProcess.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace sorlent {
namespace {

namespace fs = std::filesystem;

/// The name a write of `target` in process `pid` stages its bytes under.
std::string StagedName(const std::string& target, ::pid_t pid, int counter = 0)
{
    return "." + target + ".sorlent-" + std::to_string(pid) + "-" + std::to_string(counter);
}

/// A folder holding the target "a.esp", staged files of it and of "b.esp" left by a process that is gone
/// and by running ones, and names that only look like staged files.
class StaleStagedFiles : public testing::Test
{
protected:
    StaleStagedFiles()
    {
        EXPECT_NE(gone_, 0);
        for (const auto& name : AllNames())
            test::WriteText(folder_, name, "staged bytes");
        fs::create_directory(folder_ / StagedName("dir.esp", gone_));
        fs::create_symlink(folder_ / "a.esp", folder_ / StagedName("link.esp", gone_));
    }

    [[nodiscard]] std::vector<std::string> AllNames() const
    {
        return { "a.esp", StagedName("a.esp", gone_, 0), StagedName("a.esp", gone_, 17),
            StagedName("a.esp", ::getpid()), StagedName("a.esp", ::getppid()), StagedName("b.esp", gone_),
            // Only alike: no leading dot, no counter, a name that is not a number, no target name.
            "a.esp.sorlent-" + std::to_string(gone_) + "-0", ".a.esp.sorlent-" + std::to_string(gone_),
            ".a.esp.sorlent-x1-0", ".sorlent-" + std::to_string(gone_) + "-0" };
    }

    /// The entries of the folder that are not in `names`.
    [[nodiscard]] std::vector<std::string> Removed(const std::vector<std::string>& names) const
    {
        const auto left = test::FolderEntries(folder_.Path());
        std::vector<std::string> removed;
        for (const auto& name : names) {
            if (std::find(left.begin(), left.end(), name) == left.end())
                removed.push_back(name);
        }
        return removed;
    }

    test::TempDir folder_;
    const ::pid_t gone_ = test::GoneProcessId();
};

TEST_F(StaleStagedFiles, aWriteRemovesItsTargetsStagedFilesOfProcessesThatAreGone)
{
    ASSERT_EQ(WriteFileSafely(folder_ / "a.esp", "new content").Error, 0);
    EXPECT_EQ(test::ReadText(folder_ / "a.esp"), "new content");
    EXPECT_EQ(Removed(AllNames()),
        (std::vector<std::string> { StagedName("a.esp", gone_, 0), StagedName("a.esp", gone_, 17) }))
        << "those of running processes (this one, its parent) and of another target stay";
    EXPECT_TRUE(fs::is_directory(folder_ / StagedName("dir.esp", gone_)));
    EXPECT_TRUE(fs::is_symlink(folder_ / StagedName("link.esp", gone_)));
}

TEST_F(StaleStagedFiles, aSweepOfTheFolderRemovesThoseOfEveryTarget)
{
    RemoveStaleStagedFilesIn(folder_.Path());
    EXPECT_EQ(Removed(AllNames()),
        (std::vector<std::string> {
            StagedName("a.esp", gone_, 0), StagedName("a.esp", gone_, 17), StagedName("b.esp", gone_) }));
    EXPECT_TRUE(fs::is_directory(folder_ / StagedName("dir.esp", gone_)));
    EXPECT_TRUE(fs::is_symlink(folder_ / StagedName("link.esp", gone_)));
    EXPECT_TRUE(fs::is_regular_file(folder_ / "a.esp")) << "the link's file";

    RemoveStaleStagedFilesIn(folder_ / "missing folder");
}

} // namespace
} // namespace sorlent
