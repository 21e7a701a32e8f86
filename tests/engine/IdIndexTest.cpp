/*
 * Tests the ID index file that BuildIndex writes and IdIndexReaders reads. The file holds the
 * category count and names first. Then comes a block for each category: its ID count, the block's
 * length, and its IDs, each written as a length-prefixed string. The readers find an index file by
 * name inside the index folder without regard to case, and never resolve a name outside it.
 * MainWindowCalls records every progress and status call in order, so the reports of a search can
 * be compared as one list. Truncated and damaged files are checked to give only what their whole
 * parts hold.
 */
#include "engine/IdIndexReaders.h"
#include "engine/esfile.h"

#include "IndexFileBytes.h"
#include "config/Config.h"
#include "config/ConfigTestFiles.h"
#include "support/Corpus.h"
#include "support/LoadedStore.h"
#include "support/RecordingProgress.h"
#include "support/ScriptedMessageService.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace sorlent {
namespace {

using namespace std::string_literals;

using test::FolderEntries;

/// The main window as the readers see it: every call, in order.
class MainWindowCalls final : public ProgressCallback, public StatusTextCallback
{
public:
    // Each report is kept as the percent and the action joined by a space, e.g. "-1 Checking
    // Indices: Master.esm MISC(2 entries)".
    void Waiting(std::int32_t Percent, const std::string& Action) override
    {
        Calls.push_back(std::to_string(Percent) + " " + Action);
    }
    void DoneWaiting() override { Calls.push_back("DoneWaiting"); }
    void SetStatusText() override { Calls.push_back("SetStatusText"); }

    // Calls from both callback roles go into this one list, keeping their order relative to each
    // other.
    std::vector<std::string> Calls;
};

/// The index of a file whose records fall into MISC (IDs AB and C) and STAT (none).
const std::string TwoCategories = "\1\0\0\0"s
                                  "2"
                                  "\4\0\0\0"
                                  "MISC"
                                  "\4\0\0\0"
                                  "STAT"
                                  "\4\0\0\0"
                                  "MISC"
                                  "\1\0\0\0"
                                  "2"
                                  "\2\0\0\0"
                                  "11"
                                  "\2\0\0\0"
                                  "AB"
                                  "\1\0\0\0"
                                  "C"
                                  "\4\0\0\0"
                                  "STAT"
                                  "\1\0\0\0"
                                  "0"
                                  "\1\0\0\0"
                                  "0"s;

class IdIndex : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The folder must exist before BuildIndex writes into it; the title makes the index file
        // Master.esm.idx.
        std::filesystem::create_directory(indices);
        file.IndexFolder = indices;
        file.FileTitle = "Master.esm";
    }

    /// Puts the IDs into the category `key` of the file's category index.
    void Category(const std::string& key, const std::vector<std::string>& ids)
    {
        // The category is made first, because the IDs are then added to its own ID index, found by
        // the same key.
        file.esRecArrayCatIndex->Add(key);
        for (const auto& id : ids)
            (void)file.esRecArrayCatIndex->Item(key)->esRecIDIndex->Add(id, 0, "", key);
    }

    std::string Build(ProgressCallback* progress = nullptr)
    {
        // A failed build fails the test and names the step that failed; the written bytes are
        // returned either way.
        const auto result = file.BuildIndex(progress);
        EXPECT_EQ(result.Error, 0) << result.Step;
        return test::ReadBytes(indices / "Master.esm.idx");
    }

    // Members are set up in the order declared, so folder exists before indices is derived from
    // it.
    test::TempDir folder;
    std::filesystem::path indices = folder / "Indices";
    test::ScriptedMessageService messages;
    esfile file;
};

// --- The writer ------------------------------------------------------------------------------------------

TEST_F(IdIndex, listsTheCategoriesThenEachCategoryWithItsCountBlockLengthAndIds)
{
    // MISC with two IDs and an empty STAT gives exactly the bytes of TwoCategories.
    Category("MISC", { "AB", "C" });
    Category("STAT", {});
    EXPECT_EQ(Build(), TwoCategories);
}

TEST_F(IdIndex, aFileWithoutCategoriesGivesTheSingleStringZero)
{
    // With no category, the index holds only the count, written as the string "0".
    EXPECT_EQ(Build(),
        "\1\0\0\0"s
        "0");
}

TEST_F(IdIndex, theFirstCategoryReportsAndThenOnceEvery31Steps)
{
    // 40 IDs in MISC plus a STAT with one ID make enough steps for a report after the first.
    std::vector<std::string> ids;
    for (int i = 1; i <= 40; ++i)
        ids.push_back("id" + std::to_string(i));
    Category("MISC", ids);
    Category("STAT", { "x" });
    test::RecordingProgress progress;
    (void)Build(&progress);

    // Two reports are expected: the first category's with percent -1, then the one at id31. The
    // progress is ended once.
    ASSERT_EQ(progress.Calls.size(), 2u);
    EXPECT_EQ(progress.Calls[0].Percent, -1);
    EXPECT_EQ(progress.Calls[0].Action, "Indexing Category MISC");
    EXPECT_EQ(progress.Calls[1].Action, "Indexing ID id31");
    EXPECT_EQ(progress.DoneCount, 1);
}

TEST_F(IdIndex, aTitleThatCannotNameAFileInTheFolderWritesNothing)
{
    Category("MISC", { "AB" });
    // The empty title, "..", a title with a forward slash and one with a backslash are each
    // refused with EINVAL.
    for (const std::string title : { "", "..", "../Outside.esm", "a\\b.esm" }) {
        file.FileTitle = title;
        EXPECT_EQ(file.BuildIndex(nullptr).Error, EINVAL) << "title " << title;
    }
    // No file is written inside the folder or one level above it.
    EXPECT_TRUE(FolderEntries(indices).empty());
    EXPECT_FALSE(std::filesystem::exists(folder / "Outside.esm.idx"));
}

TEST_F(IdIndex, anIndexOfTheSameNameInAnotherCaseIsReplacedNotDoubled)
{
    // A lower-case index of the same name is already present with other content.
    test::WriteBytes(indices / "master.esm.idx", "old");
    Category("MISC", { "AB", "C" });
    Category("STAT", {});
    ASSERT_EQ(file.BuildIndex(nullptr).Error, 0);
    // The old file is overwritten in place and keeps its lower-case name, rather than a second
    // Master.esm.idx appearing beside it.
    EXPECT_EQ(FolderEntries(indices), std::vector<std::string> { "master.esm.idx" });
    EXPECT_EQ(test::ReadBytes(indices / "master.esm.idx"), TwoCategories);
}

// --- The readers -----------------------------------------------------------------------------------------

class IdIndexReading : public IdIndex
{
protected:
    void SetUp() override
    {
        IdIndex::SetUp();
        // Each reading test starts from TwoCategories stored as Master.esm.idx.
        test::WriteBytes(indices / "Master.esm.idx", TwoCategories);
    }

    MainWindowCalls window;
    // The one window serves as both the progress callback and the status callback.
    IdIndexReaders readers { indices, &window, &window };
    // The list is shared across the calls of a test, so each load must replace what the previous
    // one left.
    esCheckedEntries list;
};

TEST_F(IdIndexReading, namesAreFoundWithoutRegardToCaseAndNeverOutsideTheFolder)
{
    // A real index sits one level above the folder, so a name that escaped the folder would find
    // it.
    test::WriteBytes(folder / "Outside.esm.idx", TwoCategories);
    EXPECT_TRUE(readers.IndexFileExists("Master.esm"));
    EXPECT_TRUE(readers.IndexFileExists("MASTER.ESM"));
    EXPECT_FALSE(readers.IndexFileExists("Other.esm"));
    // Relative parts, either separator, ".." and the empty name find nothing, whichever reader is
    // asked.
    for (const std::string name :
        { "../Outside.esm", "..\\Outside.esm", "..", "", "Indices/../Outside.esm" }) {
        EXPECT_FALSE(readers.IndexFileExists(name)) << name;
        EXPECT_FALSE(readers.IndexListContains(name, "MISC")) << name;
        EXPECT_FALSE(readers.LoadIndexCategory(name, "MISC", list)) << name;
    }
}

TEST_F(IdIndexReading, theCategoryListIsSearchedWithoutRegardToCase)
{
    // Category names compare without regard to case, and a missing index file is simply not found.
    EXPECT_TRUE(readers.IndexListContains("Master.esm", "stat"));
    EXPECT_TRUE(readers.IndexListContains("Master.esm", "MISC"));
    EXPECT_FALSE(readers.IndexListContains("Master.esm", "NPC_"));
    EXPECT_FALSE(readers.IndexListContains("Missing.esm", "MISC"));
    // Searching only the category list makes no window calls.
    EXPECT_TRUE(window.Calls.empty());
}

TEST_F(IdIndexReading, anIdIsFoundOnlyInItsOwnCategoryInAnyCase)
{
    // The ID must be listed under the category named and match whole: "A" does not match "AB".
    EXPECT_TRUE(readers.IndexCategoryContains("Master.esm", "misc", "ab"));
    EXPECT_TRUE(readers.IndexCategoryContains("Master.esm", "MISC", "C"));
    EXPECT_FALSE(readers.IndexCategoryContains("Master.esm", "STAT", "AB"));
    EXPECT_FALSE(readers.IndexCategoryContains("Master.esm", "MISC", "A"));
}

TEST_F(IdIndexReading, aCategorySearchReportsEachBlockItReachesThenEndsItsReports)
{
    // A search reports each category block it reads along with its entry count. An unknown
    // category makes it read every block. Each search then ends with DoneWaiting followed by
    // SetStatusText.
    EXPECT_FALSE(readers.IndexCategoryContains("Master.esm", "NPC_", "AB"));
    EXPECT_EQ(window.Calls,
        (std::vector<std::string> { "-1 Checking Indices: Master.esm MISC(2 entries)",
            "-1 Checking Indices: Master.esm STAT(0 entries)", "DoneWaiting", "SetStatusText" }));

    window.Calls.clear();
    // Finding AB in MISC stops after the MISC block, so STAT is never reported.
    EXPECT_TRUE(readers.IndexCategoryContains("Master.esm", "MISC", "AB"));
    EXPECT_EQ(window.Calls,
        (std::vector<std::string> {
            "-1 Checking Indices: Master.esm MISC(2 entries)", "DoneWaiting", "SetStatusText" }));
}

TEST_F(IdIndexReading, loadingACategoryReplacesTheListWithItsIds)
{
    (void)list.Add("left over", 0);
    // The load clears the list first. Each entry takes the ID as both Key and ID, Action -1, and
    // the file title as FileKey.
    EXPECT_TRUE(readers.LoadIndexCategory("Master.esm", "misc", list));
    ASSERT_EQ(list.Count(), 2);
    for (const auto& [position, id] : std::vector<std::pair<int, std::string>> { { 1, "AB" }, { 2, "C" } }) {
        const auto entry = list.Item(position);
        EXPECT_EQ(entry->Key, id);
        EXPECT_EQ(entry->ID, id);
        EXPECT_EQ(entry->Action, -1);
        EXPECT_EQ(entry->FileKey, "Master.esm");
    }
    EXPECT_EQ(window.Calls.back(), "SetStatusText");

    EXPECT_TRUE(readers.LoadIndexCategory("Master.esm", "STAT", list));
    EXPECT_EQ(list.Count(), 0);
    (void)list.Add("left over", 0);
    // An unknown category still clears the list and returns false.
    EXPECT_FALSE(readers.LoadIndexCategory("Master.esm", "NPC_", list));
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(IdIndexReading, anIdListedTwiceInAHandMadeIndexIsLoadedOnce)
{
    // The hand-made file declares one MISC block holding three IDs, two of which differ only in
    // case.
    test::WriteBytes(indices / "Hand.esm.idx",
        test::IndexString("1") + test::IndexString("MISC") + test::IndexString("MISC")
            + test::IndexString("3") + test::IndexString("15") + test::IndexString("AB")
            + test::IndexString("ab") + test::IndexString("C"));
    EXPECT_TRUE(readers.LoadIndexCategory("Hand.esm", "MISC", list));
    // The first spelling of a duplicate is kept, and the order is preserved.
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Item(1)->ID, "AB");
    EXPECT_EQ(list.Item(2)->ID, "C");
}

TEST_F(IdIndexReading, aTruncatedIndexGivesWhatItsWholePartHoldsAndNoMore)
{
    // Byte offsets in TwoCategories: the category list ends at 21, the MISC block at 51, the STAT block
    // at 69 (the end).
    for (std::size_t length = 0; length <= TwoCategories.size(); ++length) {
        // Each cut length gives a file that holds only the first part of TwoCategories.
        test::WriteBytes(indices / "Cut.esm.idx", TwoCategories.substr(0, length));
        // A reader succeeds only once the part it needs is whole: the category list for list
        // searches, the MISC block for MISC, the whole file for STAT.
        EXPECT_EQ(readers.IndexListContains("Cut.esm", "STAT"), length >= 21) << length;
        EXPECT_EQ(readers.IndexCategoryContains("Cut.esm", "MISC", "C"), length >= 51) << length;
        EXPECT_EQ(readers.LoadIndexCategory("Cut.esm", "MISC", list), length >= 51) << length;
        EXPECT_EQ(list.Count(), length >= 51 ? 2 : 0) << length;
        EXPECT_EQ(readers.LoadIndexCategory("Cut.esm", "STAT", list), length >= 69) << length;
    }
    // A cut-off file is treated as incomplete and shows no message.
    EXPECT_TRUE(messages.Messages.empty());
}

TEST_F(IdIndexReading, impossibleCountsAndLengthsEndTheReading)
{
    const std::string statBlock = test::IndexString("STAT") + test::IndexString("0") + test::IndexString("0");
    // Each file declares a count or length that is negative or larger than what the file holds,
    // beginning at the category count, a string's own length, a block length, or an ID count.
    const std::vector<std::pair<std::string, std::string>> damaged = {
        { "a huge category count", test::IndexString("2000000000") + test::IndexString("MISC") },
        { "a string longer than the file",
            "\xFF\xFF\xFF\x7F"s
            "MISC" },
        { "a negative string length",
            "\xF0\xFF\xFF\xFF"s
            "MISC" },
        { "a negative block length",
            test::IndexString("2") + test::IndexString("MISC") + test::IndexString("STAT")
                + test::IndexString("MISC") + test::IndexString("1") + test::IndexString("-6")
                + test::IndexString("AB") + statBlock },
        { "a block length beyond the file",
            test::IndexString("2") + test::IndexString("MISC") + test::IndexString("STAT")
                + test::IndexString("MISC") + test::IndexString("1") + test::IndexString("999999")
                + test::IndexString("AB") + statBlock },
        { "a huge ID count",
            test::IndexString("1") + test::IndexString("STAT") + test::IndexString("STAT")
                + test::IndexString("2000000000") + test::IndexString("4") },
    };
    for (const auto& [what, bytes] : damaged) {
        test::WriteBytes(indices / "Bad.esm.idx", bytes);
        EXPECT_FALSE(readers.IndexListContains("Bad.esm", "NPC_")) << what;
        EXPECT_FALSE(readers.IndexCategoryContains("Bad.esm", "STAT", "x")) << what;
        EXPECT_FALSE(readers.LoadIndexCategory("Bad.esm", "STAT", list)) << what;
        // A failed load leaves the list empty.
        EXPECT_EQ(list.Count(), 0) << what;
    }
}

TEST_F(IdIndexReading, readersWithoutAWindowMakeNoCalls)
{
    // Readers made from the folder alone still answer, but have nowhere to report to.
    const IdIndexReaders quiet(indices);
    EXPECT_TRUE(quiet.IndexCategoryContains("Master.esm", "MISC", "AB"));
    EXPECT_TRUE(quiet.LoadIndexCategory("Master.esm", "MISC", list));
    EXPECT_TRUE(window.Calls.empty());
}

TEST(IdIndexOfRealFiles, readersGiveBackEveryCategoryWithItsIdsInOrder)
{
    // This test runs against the real data files of the corpus.
    SORLENT_REQUIRE_CORPUS();
    test::ScriptedMessageService messages;
    auto formatTemplate = std::make_shared<Config>();
    ASSERT_EQ(formatTemplate->OpenFile(
                  (std::filesystem::path(SORLENT_SOURCE_DIR) / "data" / "ESTemplate.ini").string()),
        0);
    test::TempDir indices;
    const IdIndexReaders readers(indices.Path());
    std::size_t ids = 0;
    for (const auto& path : test::CorpusFiles()) {
        esfile file;
        try {
            test::FillStoreAsLoaded(file, path);
        } catch (const std::runtime_error& error) {
            // The corpus is expected to be made entirely of whole records, so a load that throws
            // fails the test for that file.
            FAIL() << path << ": " << error.what(); // every corpus file is made of whole records
        }
        file.FormatTemplate = formatTemplate;
        file.FileTitle = path.filename().string();
        file.IndexFolder = indices.Path();
        // Every record is entered in the ID index under its own ID before the build, so the
        // categories cover the whole file.
        for (std::int32_t index = 1; index <= file.RecordCount; ++index)
            file.EnterInIDIndex(index, file.GetID(index), "");
        ASSERT_EQ(file.BuildIndex(nullptr).Error, 0) << path;

        ASSERT_TRUE(readers.IndexFileExists(file.FileTitle)) << path;
        for (const auto& category : *file.esRecArrayCatIndex) {
            EXPECT_TRUE(readers.IndexListContains(file.FileTitle, category->Key)) << path;
            esCheckedEntries list;
            ASSERT_TRUE(readers.LoadIndexCategory(file.FileTitle, category->Key, list)) << path;
            std::vector<std::string> expected, loaded;
            for (const auto& id : *category->esRecIDIndex)
                expected.push_back(id->ID());
            for (const auto& entry : list)
                loaded.push_back(entry->ID);
            EXPECT_EQ(loaded, expected) << path << " " << category->Key;
            // Only a category that has IDs offers one to search for; the last ID is used.
            if (!expected.empty()) {
                EXPECT_TRUE(readers.IndexCategoryContains(file.FileTitle, category->Key, expected.back()));
            }
            ids += expected.size();
        }
    }
    // A corpus that yields no IDs would otherwise pass without checking anything.
    EXPECT_GT(ids, 0u);
    // No message may be shown while building or reading any of the files.
    EXPECT_EQ(messages.Texts(), std::vector<std::string> {});
}

} // namespace
} // namespace sorlent
