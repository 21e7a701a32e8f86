#include "config/StagedFile.h"
#include "config/ConfigTestFiles.h"
#include "config/SafeWrite.h"
#include "support/GoneProcess.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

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

/// What a write through a link does: the link stays and the file it leads to is written, or the write is
/// refused and nothing changes.
TEST(StagedFileTargets, aLinkIsKeptWhetherItsFileExistsOrNotAndALoopIsRefused)
{
    struct Case
    {
        const char* Name;
        std::vector<std::pair<std::string, std::string>> Links; ///< name, where it leads
        std::string Written; ///< the file that gets the bytes; empty when the write is refused
    };
    const Case cases[] = {
        { "live link", { { "link.esp", "real.esp" } }, "real.esp" },
        { "dangling link", { { "link.esp", "missing.esp" } }, "missing.esp" },
        { "dangling link into a subfolder", { { "link.esp", "sub/new.esp" } }, "sub/new.esp" },
        { "chain of links", { { "link.esp", "middle.esp" }, { "middle.esp", "missing.esp" } },
            "missing.esp" },
        { "link to itself", { { "link.esp", "link.esp" } }, "" },
        { "loop of two", { { "link.esp", "other.esp" }, { "other.esp", "link.esp" } }, "" },
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.Name);
        test::TempDir folder;
        fs::create_directory(folder / "sub");
        test::WriteText(folder, "real.esp", "old");
        for (const auto& [name, destination] : each.Links)
            fs::create_symlink(destination, folder / name);

        const auto result = WriteFileSafely(folder / "link.esp", "new");

        EXPECT_TRUE(fs::is_symlink(folder / "link.esp")) << "the link is never replaced by a file";
        if (each.Written.empty()) {
            EXPECT_EQ(result.Error, ELOOP);
            EXPECT_EQ(test::ReadText(folder / "real.esp"), "old");
        } else {
            EXPECT_EQ(result.Error, 0) << result.Step;
            EXPECT_EQ(test::ReadText(folder / each.Written), "new");
        }
        std::vector<std::string> left = test::FolderEntries(folder.Path());
        EXPECT_EQ(std::count_if(left.begin(), left.end(),
                      [](const std::string& name) { return name.starts_with("."); }),
            0)
            << "no staged file is left";
    }
}

TEST(StagedFileTargets, aNameOfUpTo255BytesCanBeWrittenAndItsStaleStagedFilesFound)
{
    test::TempDir folder;
    for (const std::size_t length : { 200U, 224U, 225U, 240U, 255U }) {
        SCOPED_TRACE(length);
        const std::string name = std::string(length - 4, 'n') + ".esp";
        const auto result = WriteFileSafely(folder / name, "bytes");
        EXPECT_EQ(result.Error, 0) << result.Step;
        EXPECT_EQ(test::ReadText(folder / name), "bytes");
    }

    // The staged files of a long name carry its first part only; a write still finds its stale ones.
    const ::pid_t gone = test::GoneProcessId();
    const std::string longName = std::string(251, 'a') + ".esp";
    const std::string staged = "." + longName.substr(0, 224) + ".sorlent-" + std::to_string(gone) + "-3";
    test::WriteText(folder, staged, "left by a crash");
    ASSERT_EQ(WriteFileSafely(folder / longName, "bytes").Error, 0);
    EXPECT_FALSE(fs::exists(folder / staged));
}

} // namespace
} // namespace sorlent
