/*
 * Tests how esFiles releases files through Remove, clear, Shutdown and its destructor, in named
 * stages that each yield to the event loop. Yields are paced by a YieldPacer that reads a
 * TestClock. When time passes at every reading, each unloaded record is announced; when the clock
 * is frozen, only the first is. The StagedRelease fixture installs a yield hook that records
 * ProgAction() at each yield and can run one action during a yield. This lets tests check the
 * stage texts, the order of removal, and that closing other files during a yield does not disturb
 * the current removal.
 */
#include "workspace/esFiles.h"

#include "config/Config.h"
#include "engine/esfile.h"
#include "model/esError.h"
#include "platform/YieldHook.h"
#include "support/Corpus.h"
#include "support/LoadedStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace sorlent {
namespace {

using namespace std::chrono_literals;

/// A steady clock a test drives: frozen, or one release interval later at every reading.
class TestClock
{
public:
    // True advances the clock by a whole interval at every reading, so each pacer check finds the
    // interval passed. False keeps it frozen.
    bool TimePasses = false;

    [[nodiscard]] YieldPacer Pacer()
    {
        // The lambda holds this, so the clock must outlive the pacer. That is why clock_ is
        // declared before files_ below.
        return YieldPacer(Interval, [this] {
            if (TimePasses)
                now_ += Interval;
            return now_;
        });
    }

private:
    static constexpr auto Interval = 5ms;
    YieldPacer::TimePoint now_ {};
};

/// A workspace whose every yield to the event loop records the step text shown at that moment.
class StagedRelease : public testing::Test
{
protected:
    /// Adds a file with the records 0 to `highestIndex`, the first of them holding subrecords, and one mark.
    std::shared_ptr<esfile> Open(
        const std::string& key, const std::string& title, std::int32_t highestIndex, bool clipboard = false)
    {
        auto file = files_.Add(key);
        file->FileTitle = title;
        file->Clipboard = clipboard;
        if (highestIndex >= 0) {
            // An index range of 0 to highestIndex: highestIndex 2 gives records 0, 1 and 2, which
            // are unloaded as 2, 1, 0.
            file->ResizeRecords(highestIndex);
            file->RecordCount = highestIndex;
            tesRecord record;
            record.Key = "TES30";
            record.SubRecords = std::make_shared<esSubRecords>();
            file->ReplaceRecord(0, record);
            // One mark gives the Checked Nodes stage something to release. A file opened with a
            // negative highestIndex has no records and no mark.
            file->CheckedNodes->Add("TES30", 0);
        }
        return file;
    }

    /// The step texts seen since the last call.
    std::vector<std::string> TakeTexts() { return std::exchange(texts_, {}); }

    std::vector<std::string> texts_;
    std::function<void()> duringYield_;
    TestClock clock_;
    esFiles files_ { clock_.Pacer() };
    // Declared last, the hook is constructed after files_ and destroyed before it.
    ScopedYieldHook hook_ { [this] {
        texts_.push_back(files_.ProgAction());
        // Taking the action out before calling it lets it run once only, even when the Remove it
        // performs yields again.
        if (duringYield_)
            std::exchange(duringYield_, nullptr)();
    } };
};

TEST_F(StagedRelease, removeAnnouncesEveryStageAndEveryRecordWhileTimePasses)
{
    clock_.TimePasses = true;
    const auto file = Open("/data/Example.esp", "Example.esp", 2);
    // The key differs from the opened one only in case and still finds the file.
    files_.Remove("/data/example.esp");

    EXPECT_EQ(TakeTexts(),
        (std::vector<std::string> { "Example.esp: Checked Nodes", "Example.esp: Master Files",
            "Example.esp: Record Type Index", "Example.esp: Array Index",
            "Example.esp: Unloading Subrecords for Record 2",
            "Example.esp: Unloading Subrecords for Record 1",
            "Example.esp: Unloading Subrecords for Record 0", "Example.esp: Clearing Records" }));
    EXPECT_EQ(files_.ProgAction(), "Example.esp: Clearing Records");
    EXPECT_EQ(files_.Count(), 0);
    // What the workspace released, also as seen by another holder of the file.
    EXPECT_EQ(file->RecordCount, 0);
    EXPECT_EQ(file->RecordView(0).SubRecords, nullptr);
    EXPECT_EQ(file->CheckedNodes->Count(), 0);
}

TEST_F(StagedRelease, removeOfALargeFileYieldsOnlyAsOftenAsTimeAllows)
{
    // The frozen clock lets only the first unloading, record 20000, be announced. Every stage
    // still yields.
    const auto file = Open("/data/Morrowind.esm", "Morrowind.esm", 20000);
    // A 1-based index: with one file open, 1 is that file, and 0 and 2 are rejected below.
    files_.Remove(1);

    EXPECT_EQ(TakeTexts(),
        (std::vector<std::string> { "Morrowind.esm: Checked Nodes", "Morrowind.esm: Master Files",
            "Morrowind.esm: Record Type Index", "Morrowind.esm: Array Index",
            "Morrowind.esm: Unloading Subrecords for Record 20000", "Morrowind.esm: Clearing Records" }));
    EXPECT_EQ(file->RecordView(0).SubRecords, nullptr) << "every record is released, announced or not";
    EXPECT_EQ(files_.Count(), 0);
}

TEST_F(StagedRelease, removeOfAnEmptyFileHasNoUnloadingStage)
{
    Open("NewFile", "NewFile", -1);
    files_.Remove("NewFile");
    EXPECT_EQ(TakeTexts(),
        (std::vector<std::string> { "NewFile: Checked Nodes", "NewFile: Master Files",
            "NewFile: Record Type Index", "NewFile: Array Index", "NewFile: Clearing Records" }));
}

TEST_F(StagedRelease, removeOfAFileThatIsNotOpenRaisesBeforeReleasingAnything)
{
    const auto file = Open("/data/A.esp", "A.esp", 3);
    // An unknown key or an index out of range throws before any stage yields or anything is
    // released.
    EXPECT_THROW(files_.Remove("/data/B.esp"), esError);
    EXPECT_THROW(files_.Remove(2), esError);
    EXPECT_THROW(files_.Remove(0), esError);
    EXPECT_TRUE(TakeTexts().empty());
    EXPECT_EQ(files_.Count(), 1);
    EXPECT_EQ(file->RecordCount, 3);
    EXPECT_EQ(file->CheckedNodes->Count(), 1);
}

TEST_F(StagedRelease, removeTakesOutItsOwnFileWhenOthersCloseDuringAYield)
{
    Open("<Clipboard>", "Clipboard", -1, true);
    Open("/data/A.esp", "A.esp", -1);
    Open("/data/B.esp", "B.esp", -1);
    // The first yield of B's removal closes A, which moves B from index 3 to 2. The removal still
    // takes B.
    duringYield_ = [this] { files_.Remove("/data/A.esp"); };

    files_.Remove(3);

    EXPECT_EQ(files_.Count(), 1);
    EXPECT_TRUE(files_.Exists("<Clipboard>"));
}

TEST_F(StagedRelease, clearWithoutClipboardRemovesTheOtherFilesFromTheLastDown)
{
    const auto clipboard = Open("<Clipboard>", "Clipboard", 1, true);
    Open("/data/A.esp", "A.esp", -1);
    Open("<Clipboard1>", "Clipboard1", -1, true);
    Open("/data/B.esp", "B.esp", -1);

    // Only non-clipboard files go, B before A, five stage texts each, making 10.
    files_.clear(false);

    EXPECT_EQ(files_.Count(), 2);
    EXPECT_EQ(files_.Item(1), clipboard);
    EXPECT_TRUE(files_.Exists("<Clipboard1>"));
    const auto texts = TakeTexts();
    ASSERT_EQ(texts.size(), 10U);
    EXPECT_EQ(texts[0], "B.esp: Checked Nodes");
    EXPECT_EQ(texts[5], "A.esp: Checked Nodes");
    EXPECT_EQ(clipboard->RecordCount, 1) << "a clipboard file kept open is not released";

    // Only clipboard files remain, so nothing is released or yielded.
    files_.clear(false);
    EXPECT_EQ(files_.Count(), 2);
    EXPECT_TRUE(TakeTexts().empty());

    files_.clear(true);
    EXPECT_EQ(files_.Count(), 0);
    // Clipboard files go too, again from the last one down.
    EXPECT_EQ(TakeTexts().front(), "Clipboard1: Checked Nodes");
}

TEST_F(StagedRelease, shutdownReleasesTheWorkspaceInStagesAndASecondOneOnlyAnnouncesThem)
{
    const auto formatTemplate = std::make_shared<Config>(); // the start-up's, which outlives the workspace
    files_.SetConfig(formatTemplate);
    files_.esTextLookups->Add("NPC_.RNAM.Race", "NPC_", "RNAM", "Race");
    files_.esRelatives->Add("ID", "/data/A.esp", "NPC_1", "");
    files_.CleanCheckedNodes->Add("NPC_1", 0);
    // A weak pointer, so the test can see the clipboard file freed without keeping it alive.
    const std::weak_ptr<esfile> clipboard = Open("<Clipboard>", "Clipboard", 4, true);
    Open("/data/A.esp", "A.esp", -1);

    files_.Shutdown();

    const std::vector<std::string> stages { "Clearing Text Lookups", "Clearing Relative List",
        "Clearing Checked Nodes", "Clearing Configuration File", "Clearing File Collection" };
    auto expected = stages;
    for (const char* stage :
        { ": Checked Nodes", ": Master Files", ": Record Type Index", ": Array Index", ": Clearing Records" })
        expected.push_back(std::string("A.esp") + stage);
    // The five workspace stages come first, then A's five. The clipboard file announces no stages
    // of its own.
    EXPECT_EQ(TakeTexts(), expected);
    EXPECT_EQ(files_.ProgAction(), "A.esp: Clearing Records");
    EXPECT_EQ(files_.Count(), 0);
    EXPECT_TRUE(clipboard.expired()) << "the clipboard file goes with the collection";
    EXPECT_EQ(files_.Config(), nullptr);
    EXPECT_FALSE(files_.esTextLookups.IsHeld());
    EXPECT_FALSE(files_.esRelatives.IsHeld());
    EXPECT_FALSE(files_.CleanCheckedNodes.IsHeld());
    // After Shutdown, Add returns null instead of opening a file.
    EXPECT_EQ(files_.Add("/data/Late.esp"), nullptr) << "the collection is gone";

    files_.Shutdown();
    // The second Shutdown still yields at each workspace stage, with nothing left to release.
    EXPECT_EQ(TakeTexts(), stages);
    EXPECT_EQ(files_.ProgAction(), "Clearing File Collection");
    EXPECT_EQ(files_.esRelatives->Count(), 0) << "read again, an object is made afresh";
}

TEST(esFilesRelease, destroyingTheWorkspaceReleasesWhatShutdownDidNot)
{
    std::weak_ptr<esfile> plugin;
    std::vector<std::string> texts;
    // Created before the workspace, so the destructor's yields are recorded.
    ScopedYieldHook hook([&] { texts.push_back("yield"); });
    {
        esFiles files;
        files.Add("<Clipboard>")->Clipboard = true;
        plugin = files.Add("/data/A.esp");
    }
    EXPECT_TRUE(plugin.expired());
    // The clipboard file announces no stages here either.
    EXPECT_EQ(texts.size(), 10U) << "five workspace stages and five of the file";
}

TEST(esFilesRelease, removingARealFileEmptiesItsStoreAndIndices)
{
    SORLENT_REQUIRE_CORPUS();
    const auto path = test::CorpusFolder() / "goldfiction_persuasive_speech.esp";
    ASSERT_TRUE(std::filesystem::exists(path)) << "the corpus lacks " << path;

    // A frozen clock keeps the count of yields fixed however many records the file has.
    TestClock frozen;
    esFiles files(frozen.Pacer());
    const auto file = files.Add(path.string());
    test::FillStoreAsLoaded(*file, path);
    file->FileTitle = path.filename().string();
    ASSERT_GT(file->RecordCount, 100);
    // A master file gives the Master Files stage something to release.
    file->esMasterFiles->Add("Morrowind.esm", 79837557);
    std::int32_t yields = 0;
    // Installed after loading, so only the removal's yields are counted.
    ScopedYieldHook hook([&] { ++yields; });

    files.Remove(path.string());

    // Four stages, one announced unloading, and Clearing Records.
    EXPECT_EQ(yields, 6);
    EXPECT_EQ(file->RecordCount, 0);
    EXPECT_EQ(file->esRecArrayIndex->Count(), 0);
    EXPECT_EQ(file->esRecArrayCatIndex->Count(), 0);
    EXPECT_FALSE(file->esMasterFiles.IsHeld());
    EXPECT_FALSE(files.IsOpen(path.string()));
}

} // namespace
} // namespace sorlent
