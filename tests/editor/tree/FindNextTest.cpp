/*
 * Tests the editor window's find and find-next: where a search starts, how it wraps within a file,
 * how it crosses the open files in workspace order, and how cancelling stops it. The fixture puts
 * one game setting named "other" in the clipboard and opens A.esp and B.esp after it. It shows A
 * and calls Find, which resets the search state, before each test. Selected reports where a hit
 * landed. ScannedFiles rebuilds the order of files visited from the progress messages the host
 * records.
 */
#include "editor/tree/BrowsingFixture.h"
#include "platform/YieldHook.h"

namespace sorlent::test {
namespace {

/// Text fields for the plug-in of BrowsingTest: the settings' and books' names and the book's item; the
/// counts are numbers.
const char* const FindLayouts = "[GMST.NAME]\nName = STRING,0\n[BOOK.NAME]\nID = STRING,0\n"
                                "[BOOK.ITEM]\nItem = STRING,0\n[BOOK.CNT_]\nCount = LONG,4\n";

/// The plug-in A.esp shown, B.esp (the same records) open after it, and a clipboard holding one game
/// setting named "other" before both in the workspace.
class FindNextTest : public BrowsingTest
{
protected:
    // Everything here runs before each test, so every test starts from a fresh Find in A.esp.
    void SetUp() override
    {
        const auto clipboard = files_->Item("<Clipboard>");
        clipboard->FormatTemplate = TemplateFromText(FindLayouts);
        // The TES3 header goes in first so the setting is the clipboard's second record.
        ASSERT_GE(clipboard->AddRecord("TES3", false, true), 0);
        const auto setting = clipboard->AddRecord("GMST", false, true);
        ASSERT_GE(setting, 0);
        // AddSubrecord returns the key of the new subrecord, which the later calls use.
        const std::string name = clipboard->AddSubrecord(setting, "NAME");
        // The subrecord must be unpacked before its Name property can be written.
        ASSERT_TRUE(clipboard->UnpackSubRecord(setting, name));
        clipboard->RecordView(setting).SubRecords->Item(name)->Properties()->Item("Name")->Data
            = std::string("other");
        // Packing writes the edited name back into the subrecord's bytes, where the search reads
        // it.
        clipboard->PackSubRecord(setting, name);
        clipboardSetting_ = "<Clipboard>|" + clipboard->RecordView(setting).Key + "|" + name;
        // Opened after the clipboard, A and B follow it in workspace order, which decides where a
        // search through every file goes next.
        a_ = OpenFile("/data/A.esp", "A.esp");
        b_ = OpenFile("/data/B.esp", "B.esp");
        ASSERT_TRUE(Show("/data/A.esp"));
        // Resets the search position and indexes to the shown file, A.esp.
        window_->Find();
    }

    // Gives the plug-in the same text layouts as the clipboard so NAME and ITEM values are
    // compared as text.
    std::shared_ptr<esfile> OpenFile(const std::string& key, const std::string& name)
    {
        auto file = OpenPlugin(key, name);
        file->FormatTemplate = TemplateFromText(FindLayouts);
        return file;
    }

    // Only the text is given; the last flag extends the search to every open file.
    void FindText(const std::string& text, bool inFiles = false)
    {
        window_->FindCallback("", "", text, false, false, inFiles);
    }

    /// The selection as "file|record|subrecord".
    [[nodiscard]] std::string Selected() const
    {
        const RecordTreeModel::Node* node = window_->SelectedNode();
        if (!node)
            return {};
        // A subrecord node is written with its parent record's key, e.g. "/data/A.esp|BOOK4|NAME";
        // a record or category node is written without it.
        const bool subrecord = window_->TreeModel().LevelOf(*node) == RecordTreeModel::NodeLevel::Subrecord;
        return window_->ShownFileKey + "|" + (subrecord ? node->Parent->Data.Key + "|" : "") + node->Data.Key;
    }

    /// The files the scans named, in order, each once per run of scans.
    [[nodiscard]] std::vector<std::string> ScannedFiles() const
    {
        std::vector<std::string> files;
        for (const auto& call : host_->Calls.Calls) {
            const std::string prefix = "Scanning File ";
            if (!call.Action.starts_with(prefix))
                continue;
            // For an action like "Scanning File A.esp Record 3" this yields "A.esp"; without "
            // Record " the rest of the text is taken.
            const std::string title
                = call.Action.substr(prefix.size(), call.Action.find(" Record ") - prefix.size());
            // Repeated messages for one file collapse into one entry, but a file scanned again
            // later is listed again.
            if (files.empty() || files.back() != title)
                files.push_back(title);
        }
        return files;
    }

    std::shared_ptr<esfile> a_;
    std::shared_ptr<esfile> b_;
    /// The clipboard's setting as Selected names it.
    std::string clipboardSetting_;
};

TEST_F(FindNextTest, findStartsAFreshSearchInTheShownFileAndShowsTheDialog)
{
    // Stale values from an earlier search that Find must clear before showing the dialog.
    window_->FindPosition = { 4, 3 };
    window_->FindCancelled = true;
    window_->FindFileIndex = window_->FindStartFileIndex = 3;
    window_->LastFindText = "box";
    FindTarget* shownFor = nullptr;
    state_.ShowFind = [&](FindTarget& target) {
        shownFor = &target;
        EXPECT_EQ(window_->FindPosition, SearchPosition {});
        EXPECT_FALSE(window_->FindCancelled);
        // Because the clipboard comes first, A.esp's index is 2.
        EXPECT_EQ(window_->FindFileIndex, 2) << "A.esp comes after the clipboard";
        EXPECT_EQ(window_->FindStartFileIndex, 2);
        EXPECT_EQ(window_->LastFindText, "");
    };
    window_->Find();
    EXPECT_EQ(shownFor, window_.get());
}

TEST_F(FindNextTest, aRecordTypeAloneOpensItsCategoryWithoutMovingThePosition)
{
    window_->FindPosition = { 4, 2 };
    const auto steps = window_->NavHistory->Count();
    // A record type alone selects the BOOK category and adds one history step but scans nothing.
    window_->FindCallback("BOOK", "", "", false, false, false);
    EXPECT_EQ(Selected(), "/data/A.esp|BOOK");
    EXPECT_EQ(window_->NavHistory->Count(), steps + 1);
    EXPECT_EQ(window_->FindPosition, (SearchPosition { 4, 2 }));
    EXPECT_TRUE(ScannedFiles().empty());
}

TEST_F(FindNextTest, emptyCriteriaSearchNothing)
{
    const auto steps = window_->NavHistory->Count();
    // With record type, subrecord type and text all empty, nothing is selected, scanned or
    // reported, whatever the flags.
    window_->FindCallback("", "", "", true, true, true);
    EXPECT_EQ(window_->NavHistory->Count(), steps);
    EXPECT_TRUE(host_->Calls.Calls.empty());
}

TEST_F(FindNextTest, aSubrecordTypeAloneFindsOneSubrecordAfterTheOtherAndStartsAgainAtTheEnd)
{
    const auto steps = window_->NavHistory->Count();
    const int statusTexts = host_->StatusTexts;
    std::vector<std::string> found;
    // Three CNT_ subrecords exist in A, so the fourth press wraps around to the first.
    for (int press = 0; press < 4; ++press) {
        window_->FindCallback("", "CNT_", "", false, false, false);
        found.push_back(Selected());
    }
    EXPECT_EQ(found,
        (std::vector<std::string> { "/data/A.esp|BOOK4|CNT_", "/data/A.esp|BOOK4|CNT_3",
            "/data/A.esp|BOOK5|CNT_", "/data/A.esp|BOOK4|CNT_" }));
    EXPECT_EQ(window_->NavHistory->Count(), steps + 4);
    EXPECT_EQ(host_->StatusTexts, statusTexts + 4) << "each hit names the file in the status bar";
}

TEST_F(FindNextTest, aSearchFromTheMiddleGoesOnFromTheStartUpToWhereItBegan)
{
    // "b" is the name of GMST2 and part of the name of BOOK4; nothing after BOOK5's first subrecord holds it.
    window_->FindPosition = { 5, 1 };
    // Starting at {5, 1}, the search finds nothing in the rest of A and wraps to GMST2 near the
    // start.
    FindText("b");
    EXPECT_EQ(Selected(), "/data/A.esp|GMST2|NAME");
    FindText("b");
    EXPECT_EQ(Selected(), "/data/A.esp|BOOK4|NAME");
    FindText("b");
    EXPECT_EQ(Selected(), "/data/A.esp|GMST2|NAME");
    EXPECT_TRUE(host_->ClickedFileButtons.empty());
}

TEST_F(FindNextTest, inEveryOpenFileTheSearchGoesOnInWorkspaceOrderAndEndsWithTheStartingFile)
{
    FindText("other", true);
    EXPECT_EQ(Selected(), "/data/A.esp|BOOK5|NAME");
    FindText("other", true);
    EXPECT_EQ(Selected(), "/data/B.esp|BOOK5|NAME") << "the next file";
    EXPECT_EQ(host_->ClickedFileButtons, std::vector<std::string> { "/data/B.esp" });
    FindText("other", true);
    EXPECT_EQ(Selected(), clipboardSetting_) << "after the last file comes the first";
    FindText("other", true);
    EXPECT_EQ(Selected(), "/data/A.esp|BOOK5|NAME") << "the starting file again";

    // Cleared so ScannedFiles sees only the failed search below.
    host_->Calls.Calls.clear();
    const std::string before = Selected();
    FindText("nowhere", true);
    EXPECT_EQ(Selected(), before);
    // A failed search leaves the selection alone after visiting each file and returning to A.
    EXPECT_EQ(ScannedFiles(), (std::vector<std::string> { "A.esp", "B.esp", "Clipboard", "A.esp" }))
        << "from A's position on, the others from their start, A from its start last";
}

TEST_F(FindNextTest, withoutTheOptionTheShownFileIsSearchedWhereverTheLastSearchEnded)
{
    FindText("other", true);
    FindText("other", true);
    // The previous search ended in B, so B is now the shown file.
    ASSERT_EQ(Selected(), "/data/B.esp|BOOK5|NAME");
    host_->Calls.Calls.clear();
    FindText("box");
    EXPECT_EQ(Selected(), "/data/B.esp|BOOK4|NAME");
    // Without the all-files flag only the shown file is scanned, from the position where the last
    // search stopped.
    EXPECT_EQ(ScannedFiles(), std::vector<std::string> { "B.esp" });
}

TEST_F(FindNextTest, theSearchThroughEveryFileEndsAlsoWhenTheStartingFileWasClosed)
{
    // The search begins in B, the last file; B closes, which leaves its position past the end.
    ASSERT_TRUE(Show("/data/B.esp"));
    window_->Find();
    ASSERT_TRUE(Show("/data/A.esp"));
    // Removing B leaves the starting index past the last file, yet the scan still ends after A.
    files_->Remove("/data/B.esp");
    FindText("nowhere", true);
    EXPECT_EQ(ScannedFiles(), (std::vector<std::string> { "Clipboard", "A.esp" }));
}

TEST_F(FindNextTest, aCancelStopsTheSearchAndEveryLaterOneUntilTheNextFind)
{
    const auto steps = window_->NavHistory->Count();
    {
        // The hook runs while the search yields, so the cancel arrives in the middle of the scan.
        const ScopedYieldHook cancel([this] { window_->FindCallbackCancel(); });
        FindText("box");
    }
    EXPECT_EQ(window_->NavHistory->Count(), steps) << "nothing was selected";
    FindText("box", true);
    EXPECT_EQ(window_->NavHistory->Count(), steps) << "still cancelled";
    // Only a new Find clears the cancelled flag.
    window_->Find();
    FindText("box");
    EXPECT_EQ(Selected(), "/data/A.esp|BOOK4|NAME");
}

TEST_F(FindNextTest, theLockOfTheMainWindowHeldAroundTheSearchStaysHeld)
{
    // The lock taken here must survive the search; the count returns to 0 only through
    // EnableMainForm.
    state_.DisableMainForm();
    FindText("box");
    EXPECT_EQ(Selected(), "/data/A.esp|BOOK4|NAME");
    EXPECT_EQ(state_.MainFormLockCount, 1);
    state_.EnableMainForm();
    FindText("box");
    EXPECT_EQ(state_.MainFormLockCount, 0);
}

} // namespace
} // namespace sorlent::test
