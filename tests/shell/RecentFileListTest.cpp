/*
 * Tests a recent-file list that is kept newest first, holds at most five entries, and round-trips
 * through a Config group named "RecentFiles". The helpers read the list back either as full paths
 * or as menu captions of the form "&N. title". Add files every name under "/data/". Saving writes
 * the entries oldest first and leaves none of the group's earlier variables. Loading reads the
 * first five variables and adds each in turn, so the last one read ends up on top.
 */
#include "shell/RecentFileList.h"
#include "config/Config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sorlent::test {
namespace {

std::vector<std::string> Paths(const RecentFileList& list)
{
    std::vector<std::string> paths;
    for (const auto& entry : list.Entries())
        paths.push_back(entry.FileName);
    return paths;
}

std::vector<std::string> Captions(const RecentFileList& list)
{
    std::vector<std::string> captions;
    // Caption positions are 1-based, so the loop runs from 1 up to and including Count.
    for (std::int32_t position = 1; position <= list.Count(); ++position)
        captions.push_back(list.Caption(position));
    return captions;
}

void Add(RecentFileList& list, const std::string& name)
{
    // The title is the bare name and the path is "/data/" plus that name, so Paths results read
    // "/data/a.esp" and so on.
    list.AddRecentFile(name, "/data/" + name);
}

TEST(RecentFileList, holdsFiveFilesAndASixthPushesTheOldestOut)
{
    RecentFileList list;
    for (const char* name : { "a.esp", "b.esp", "c.esp", "d.esp", "e.esp" })
        Add(list, name);
    EXPECT_EQ(Captions(list),
        (std::vector<std::string> { "&1. e.esp", "&2. d.esp", "&3. c.esp", "&4. b.esp", "&5. a.esp" }));

    // The sixth add drops a.esp, the oldest entry, leaving f.esp first and b.esp last.
    Add(list, "f.esp");
    EXPECT_EQ(Paths(list),
        (std::vector<std::string> {
            "/data/f.esp", "/data/e.esp", "/data/d.esp", "/data/c.esp", "/data/b.esp" }));
}

TEST(RecentFileList, aListedFileMovesToTheTopAndPathsDifferingInCaseAreDifferentFiles)
{
    RecentFileList list;
    for (const char* name : { "a.esp", "b.esp", "c.esp" })
        Add(list, name);
    // Re-adding "/data/a.esp" moves it from third place to first instead of adding a fourth entry.
    Add(list, "a.esp");
    EXPECT_EQ(Paths(list), (std::vector<std::string> { "/data/a.esp", "/data/c.esp", "/data/b.esp" }));

    // "B.esp" matches "/data/b.esp" only when case is ignored, yet it counts as a new file, so the
    // list grows to four.
    list.AddRecentFile("B.esp", "/data/B.esp");
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(list.Caption(1), "&1. B.esp");
}

TEST(RecentFileList, onlyTheFirstEntryShortensALongTitle)
{
    const std::string longTitle = "Balmora Mages Guild Expansion 1.esp"; // 35 characters
    const std::string thirty(30, 'x');
    RecentFileList list;
    list.AddRecentFile(thirty, "/data/thirty");
    // A title of 30 characters is shown whole.
    EXPECT_EQ(list.Caption(1), "&1. " + thirty);

    list.AddRecentFile(longTitle, "/data/long.esp");
    // The 35-character title becomes its first 27 characters plus "...", 30 characters in all,
    // matching the longest title shown whole.
    EXPECT_EQ(list.Caption(1), "&1. Balmora Mages Guild Expansi...");
    EXPECT_EQ(list.Entries().front().FileTitle, longTitle) << "the title itself stays whole";

    Add(list, "next.esp");
    // Moved to position 2, the same title is no longer shortened.
    EXPECT_EQ(list.Caption(2), "&2. " + longTitle);
}

TEST(RecentFileList, theSettingsKeepTheListOldestFirstAndTheOlderOfTwoEqualTitles)
{
    RecentFileList list;
    list.AddRecentFile("Same.esp", "/old/Same.esp");
    Add(list, "a.esp");
    list.AddRecentFile("Same.esp", "/new/Same.esp");

    Config settings;
    (void)settings.SetVar("RecentFiles", "Stale.esp", "/gone/Stale.esp");
    // Saving writes the old Same.esp before the new one, and only the older path survives under
    // the shared name; Stale.esp is gone afterwards.
    list.SaveRecentFiles(settings);
    std::vector<std::string> saved;
    for (const auto& variable : settings.Groups().Item("RecentFiles")->Variables())
        saved.push_back(variable->Name + "=" + variable->Value);
    EXPECT_EQ(saved, (std::vector<std::string> { "Same.esp=/old/Same.esp", "a.esp=/data/a.esp" }));

    RecentFileList read;
    read.LoadRecentFiles(settings);
    // Loading adds the saved entries oldest first, so a.esp, read last, ends on top.
    EXPECT_EQ(Paths(read), (std::vector<std::string> { "/data/a.esp", "/old/Same.esp" }));
}

TEST(RecentFileList, readingTakesTheFirstFiveVariablesAndNothingWithoutTheGroup)
{
    Config settings;
    RecentFileList none;
    // Without a RecentFiles group the list stays empty.
    none.LoadRecentFiles(settings);
    EXPECT_EQ(none.Count(), 0);

    for (int n = 1; n <= 7; ++n)
        (void)settings.SetVar(
            "RecentFiles", "f" + std::to_string(n) + ".esp", "/data/f" + std::to_string(n) + ".esp");
    RecentFileList list;
    list.LoadRecentFiles(settings);
    // Only f1 to f5 are read and f6 and f7 are ignored; f5, added last, is on top.
    EXPECT_EQ(Paths(list),
        (std::vector<std::string> {
            "/data/f5.esp", "/data/f4.esp", "/data/f3.esp", "/data/f2.esp", "/data/f1.esp" }));
}

} // namespace
} // namespace sorlent::test
