/*
 * Starts real scripts through DesktopToolStarter. One, started in a given folder, writes its
 * working folder to a file. The other has a missing interpreter and must fail with a reason.
 */
#include "tools/DesktopToolStarter.h"
#include "ToolFixtures.h"

#include "support/TempDir.h"

#include <QDeadlineTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace sorlent::test {
namespace {

namespace fs = std::filesystem;

// The first line of the file, or an empty string when it cannot be read.
std::string ReadLine(const fs::path& file)
{
    std::string line;
    std::getline(std::ifstream(file), line);
    return line;
}

TEST(DesktopToolStarterTest, AStartedProgramRunsInItsFolderWithoutMovingTheEditor)
{
    TempDir folder;
    const fs::path tools = folder.Path() / "my tools";
    fs::create_directories(tools);
    const fs::path script = tools / "where.sh";
    const fs::path written = folder.Path() / "where.txt";
    // Written to a temporary name and renamed, so that the test never reads a half-written file.
    WriteToolFile(script, "#!/bin/sh\npwd > \"$1.part\" && mv \"$1.part\" \"$1\"\n", true);
    const fs::path currentFolder = fs::current_path();

    DesktopToolStarter starter;
    // An empty reason means the start succeeded. The script runs on its own, hence the wait below.
    ASSERT_EQ(starter.StartProgram(script, { written.string() }, tools), "");

    // Polls every 20 ms for up to 10 seconds. If the file never appears, ReadLine gives an empty
    // line and the check fails.
    const QDeadlineTimer deadline(10000);
    while (!fs::exists(written) && !deadline.hasExpired())
        QThread::msleep(20);
    EXPECT_EQ(ReadLine(written), tools.string());
    // Starting the script in another folder must leave the test process's own working folder as it
    // was.
    EXPECT_EQ(fs::current_path(), currentFolder);
}

TEST(DesktopToolStarterTest, AStartThatFailsGivesItsReason)
{
    TempDir folder;
    const fs::path script = folder.Path() / "broken.sh";
    WriteToolFile(script, "#!/no/such/interpreter\n", true);

    DesktopToolStarter starter;
    const std::string reason = starter.StartProgram(script, {}, folder.Path());

    // The reason must name the script that failed to start.
    EXPECT_NE(reason.find(script.string()), std::string::npos) << reason;
}

} // namespace
} // namespace sorlent::test
