/*
 * Tests moving around the record tree window: GotoRecord through the Goto helper, Back and Forward
 * over the navigation history, UpLevel, and how showing a file or raising the popup menu sets
 * command states and captions. Two plug-ins are open with Plugin.esp shown, and form_->Calls is
 * cleared after setup so each test sees only its own form calls. Several tests check afterwards
 * that GotoInProgress is false and MainFormLockCount is zero, showing that the window is released
 * on success, on a missing key and when the form throws.
 */
#include "editor/tree/BrowsingFixture.h"

#include <stdexcept>

namespace sorlent::test {
namespace {

class Navigation : public BrowsingTest
{
protected:
    void SetUp() override
    {
        plugin_ = OpenPlugin();
        other_ = OpenPlugin("/data/Other.esp", "Other.esp");
        ASSERT_TRUE(Show("/data/Plugin.esp"));
        form_->Calls.clear();
    }

    // Passes false as GotoRecord's last argument; the defaults ask for the shown file, no
    // subrecord, one history step and no forced reopening.
    bool Goto(const std::string& type, const std::string& record, const std::string& file = "",
        const std::string& subrecord = "", bool addtohistory = true, bool force = false)
    {
        return window_->Navigation().GotoRecord(type, record, file, subrecord, addtohistory, force, false);
    }

    // The current history entry as text of the form "file|type|record|subrecord", or empty when
    // there is no entry.
    [[nodiscard]] std::string Current() const
    {
        const auto item = window_->NavHistory->CurrentItem();
        return item ? EntryText(*item) : "";
    }
    // Gives text such as "Back -" that shows in one comparison which of the two history commands
    // are on.
    [[nodiscard]] std::string NavButtons() const
    {
        return std::string(host_->On(CommandId::Back) ? "Back" : "-") + " "
            + (host_->On(CommandId::Forward) ? "Forward" : "-");
    }

    std::shared_ptr<esfile> plugin_;
    std::shared_ptr<esfile> other_;
};

TEST_F(Navigation, gotoRecordOpensEachLevelAsClicksWouldWithOneHistoryStepAndOneForm)
{
    const auto before = window_->NavHistory->Count();
    ASSERT_TRUE(Goto("BOOK", "BOOK4", "", "ITEM"));

    EXPECT_EQ(SelectedKey(), "ITEM");
    EXPECT_FALSE(plugin_->RecordView("BOOK4").Packed);
    EXPECT_EQ(window_->NavHistory->Count(), before + 1);
    EXPECT_EQ(Current(), "/data/Plugin.esp|BOOK|BOOK4|ITEM");
    // One ClearForm commit for each level clicked on the way (BOOK, BOOK4, ITEM), then a single
    // BuildForm.
    EXPECT_EQ(form_->Calls,
        (std::vector<std::string> {
            "ClearForm commit", "ClearForm commit", "ClearForm commit", "BuildForm 1" }))
        << "the clicks build no form; GotoRecord builds it once";
    EXPECT_EQ(plugin_->CurrentCatKey(), "") << "the clicks leave the file's current keys";
    EXPECT_FALSE(window_->GotoInProgress);
    EXPECT_EQ(state_.MainFormLockCount, 0);
}

TEST_F(Navigation, gotoRecordGivesTheFormTheNodeItStartedFromAndClosingTheNodesForgetsIt)
{
    Click("BOOK");
    Click("BOOK4");
    // Cleared so the test sees only what GotoRecord itself stores, namely the node selected when
    // it started.
    window_->FormNode.Clear();
    ASSERT_TRUE(Goto("BOOK", "BOOK5"));
    EXPECT_EQ(window_->FormNode.Key, "BOOK4") << "the form compares the node it ends on with this one";

    window_->CloseOpenNodes();
    EXPECT_FALSE(window_->FormNode.Set) << "the next form is built afresh";
}

TEST_F(Navigation, gotoRecordReachesARecordOfAnotherOpenFileThroughItsFileButton)
{
    // Other.esp is not the shown file, so reaching GMST3 there goes through that file's button
    // first.
    ASSERT_TRUE(Goto("GMST", "GMST3", "/data/Other.esp"));
    EXPECT_EQ(host_->ClickedFileButtons, std::vector<std::string> { "/data/Other.esp" });
    EXPECT_EQ(window_->CurrentFile, other_);
    EXPECT_EQ(SelectedKey(), "GMST3");
    EXPECT_EQ(Current(), "/data/Other.esp|GMST|GMST3|");

    // Back to the first file's place, through its button again.
    ASSERT_TRUE(Goto("BOOK", "BOOK5", "/data/Plugin.esp"));
    EXPECT_EQ(window_->CurrentFile, plugin_);
    // The history entry carries its file, so going back switches the window to Other.esp again.
    window_->Back();
    EXPECT_EQ(window_->CurrentFile, other_);
    EXPECT_EQ(SelectedKey(), "GMST3");
    EXPECT_EQ(window_->ShownFileKey, "/data/Other.esp");
}

TEST_F(Navigation, gotoRecordToAFileTheWindowCannotShowGoesNowhere)
{
    Click("GMST");
    const auto history = window_->NavHistory->Count();
    // Closed.esp was never opened by the fixture, so the call must fail and leave the shown file
    // and its selection.
    EXPECT_FALSE(Goto("GMST", "GMST3", "/data/Closed.esp"));
    EXPECT_EQ(window_->CurrentFile, plugin_);
    EXPECT_EQ(SelectedKey(), "GMST") << "the shown file's record of the same key is not opened instead";
    EXPECT_EQ(window_->NavHistory->Count(), history);
    EXPECT_EQ(state_.MainFormLockCount, 0);
}

TEST_F(Navigation, aKeyWithoutNodeEndsGotoRecordWithTheLevelsBeforeItOpen)
{
    const auto history = window_->NavHistory->Count();
    // BOOK99 has no node, so the walk stops after expanding BOOK, adds no history step and builds
    // no form.
    EXPECT_FALSE(Goto("BOOK", "BOOK99"));
    EXPECT_TRUE(Expanded("BOOK"));
    EXPECT_EQ(window_->NavHistory->Count(), history);
    EXPECT_EQ(std::count(form_->Calls.begin(), form_->Calls.end(), "BuildForm 1"), 0);
    EXPECT_FALSE(window_->GotoInProgress);
    EXPECT_EQ(state_.MainFormLockCount, 0);
}

TEST_F(Navigation, aFailureThatIsNotTheProgramsOwnGoesOnFromGotoRecordWithTheWindowReleased)
{
    // Any exception thrown while the form is built, which GotoRecord lets through to the caller.
    form_->OnBuild = [] { throw std::logic_error("The form broke"); };
    EXPECT_THROW(Goto("BOOK", "BOOK4"), std::logic_error);
    EXPECT_EQ(SelectedKey(), "BOOK4") << "the levels opened before the failure stay open";
    EXPECT_FALSE(window_->GotoInProgress);
    EXPECT_EQ(state_.MainFormLockCount, 0);
}

TEST_F(Navigation, aGotoRecordStartedDuringAnotherIsRefused)
{
    // Simulates a goto already running; the refused call must open nothing and leave the flag set
    // for the one that holds it.
    window_->GotoInProgress = true;
    EXPECT_FALSE(Goto("BOOK", "BOOK4"));
    EXPECT_TRUE(NodeOf("BOOK")->Children.empty());
    EXPECT_TRUE(window_->GotoInProgress) << "the running one still holds it";
    EXPECT_EQ(state_.MainFormLockCount, 0);
}

TEST_F(Navigation, anOpenLevelIsClickedAgainOnlyWhenForced)
{
    ASSERT_TRUE(Goto("BOOK", "BOOK4"));
    // Marks the first child so the test can tell whether BOOK4 was clicked again, since that
    // rebuilds its children.
    NodeOf("BOOK4")->Children.front()->Data.Text = "touched";
    ASSERT_TRUE(Goto("BOOK", "BOOK4"));
    EXPECT_EQ(NodeOf("BOOK4")->Children.front()->Data.Text, "touched") << "an expanded level stays";
    // The last argument is force, which clicks the open level again and so restores the child's
    // text to NAME.
    ASSERT_TRUE(Goto("BOOK", "BOOK4", "", "", true, true));
    EXPECT_EQ(NodeOf("BOOK4")->Children.front()->Data.Text, "NAME");
}

TEST_F(Navigation, gotoRecordFromASelectedSubrecordToAnotherRecordClosesTheOpenOne)
{
    Click("BOOK");
    Click("BOOK4");
    Click("ITEM");
    ASSERT_TRUE(Goto("BOOK", "BOOK5", "", "CNT_"));
    // Going to BOOK5 packs BOOK4 again and drops its child nodes, so only the target record stays
    // open.
    EXPECT_TRUE(plugin_->RecordView("BOOK4").Packed);
    EXPECT_TRUE(NodeOf("BOOK4")->Children.empty());
    EXPECT_EQ(ChildKeys("BOOK5"), (std::vector<std::string> { "NAME", "CNT_" }));
    EXPECT_EQ(window_->SelectedRecord, "BOOK5");
    EXPECT_EQ(SelectedKey(), "CNT_");
}

TEST_F(Navigation, backAndForwardAreEnabledByTheHistoryPositionAndNeverInTheMarkedView)
{
    // Showing the file added its first entry.
    EXPECT_EQ(NavButtons(), "- -");
    // Two clicks give the history three entries in all: the shown file, GMST and BOOK.
    Click("GMST");
    Click("BOOK");
    EXPECT_EQ(NavButtons(), "Back -");

    window_->Back();
    EXPECT_EQ(Current(), "/data/Plugin.esp|GMST||");
    EXPECT_EQ(SelectedKey(), "GMST");
    EXPECT_EQ(NavButtons(), "Back Forward");
    window_->Back();
    EXPECT_EQ(NavButtons(), "- Forward");
    // Already at the first entry, so this Back must not move and the index stays at 1.
    window_->Back();
    EXPECT_EQ(window_->NavHistory->CurrentItemIndex(), 1) << "Back stops at the first entry";

    window_->Forward();
    window_->Forward();
    EXPECT_EQ(SelectedKey(), "BOOK");
    EXPECT_EQ(NavButtons(), "Back -");

    // In the marked view both buttons are off whatever the history position.
    plugin_->SetShowMarked(true);
    window_->Back();
    EXPECT_EQ(NavButtons(), "- -");
}

TEST_F(Navigation, backAndForwardReleaseTheMainWindowWhateverLocksWereLeft)
{
    Click("GMST");
    // Two locks are taken, so Back must clear all of them rather than just one.
    state_.DisableMainForm();
    state_.DisableMainForm();
    window_->Back();
    EXPECT_EQ(state_.MainFormLockCount, 0);
    state_.DisableMainForm();
    // With no history Forward has nowhere to go, yet it must still release the lock.
    window_->NavHistory = nullptr;
    window_->Forward();
    EXPECT_EQ(state_.MainFormLockCount, 0) << "also when the history leads nowhere";
}

TEST_F(Navigation, upLevelCollapsesAnOpenNodeClicksTheParentOfAClosedOneAndStopsAtTheCategories)
{
    ASSERT_TRUE(Goto("BOOK", "BOOK4", "", "ITEM"));
    // From a selected subrecord UpLevel clicks the parent record, which adds a history step like
    // any click.
    window_->UpLevel();
    EXPECT_EQ(SelectedKey(), "BOOK4");
    EXPECT_EQ(window_->LastSelectedNode.Key, "BOOK4");
    EXPECT_EQ(Current(), "/data/Plugin.esp|BOOK|BOOK4|") << "a click, with its history step";

    // BOOK4 is now selected and expanded, so UpLevel only collapses it and keeps the selection.
    window_->UpLevel();
    EXPECT_FALSE(window_->Tree1()->isExpanded(IndexOf("BOOK4")));
    EXPECT_EQ(SelectedKey(), "BOOK4");

    window_->UpLevel();
    EXPECT_EQ(SelectedKey(), "BOOK");
    window_->UpLevel();
    EXPECT_FALSE(Expanded("BOOK"));
    ASSERT_TRUE(host_->On(CommandId::UpLevel));
    // The closed category has no parent level, so this UpLevel turns its own command off.
    window_->UpLevel();
    EXPECT_FALSE(host_->On(CommandId::UpLevel));
}

TEST_F(Navigation, showingAFileSetsEveryCommandForItsKindAndItsPlace)
{
    // Sets the file's current entry so that showing the file fills the captions with that record's
    // type and id.
    plugin_->SetCurrentEntry("GMST", "GMST2", "");
    ASSERT_TRUE(Show("/data/Plugin.esp"));
    EXPECT_EQ(host_->Captions[CommandId::mnuEditFindRefs], "Browse references for GMST sAlpha");
    EXPECT_EQ(host_->Captions[CommandId::mnuEditSortSubrecords], "Sort subrecords of GMST sAlpha");
    EXPECT_EQ(host_->Captions[CommandId::mnuEditCopy], "&Copy");
    EXPECT_TRUE(host_->On(CommandId::mnuFileSave));
    EXPECT_TRUE(host_->On(CommandId::mnuEditCopy));
    EXPECT_EQ(host_->CoolBar, std::optional<bool>(true));

    // The clipboard cannot be saved in place or closed, only saved under a name, and the
    // find-references caption has no record to name.
    ASSERT_TRUE(Show("<Clipboard>"));
    EXPECT_FALSE(host_->On(CommandId::mnuFileSave));
    EXPECT_FALSE(host_->On(CommandId::mnuFileClose));
    EXPECT_TRUE(host_->On(CommandId::mnuFileSaveAs));
    EXPECT_EQ(host_->Captions[CommandId::mnuEditFindRefs], "Browse Record References");
}

TEST_F(Navigation, thePopupMenuNamesTheSelectedRecord)
{
    Click("GMST");
    Click("GMST3");
    // Cleared so that the check on the Edit menu caption sees only what the right click set.
    host_->Captions.clear();
    window_->Tree1_MouseUp(Qt::RightButton);
    EXPECT_EQ(host_->Popups, 1);
    EXPECT_EQ(host_->Captions[CommandId::mnuLLFindReferences], "Browse references for GMST sMid");
    EXPECT_EQ(host_->Captions[CommandId::mnuLLSortSubrecords], "Sort subrecords of GMST sMid");
    EXPECT_FALSE(host_->Captions.contains(CommandId::mnuEditFindRefs)) << "the Edit menu keeps its captions";
    // Releasing the left button raises no popup, so the count stays at one.
    window_->Tree1_MouseUp(Qt::LeftButton);
    EXPECT_EQ(host_->Popups, 1);
}

TEST_F(Navigation, theWindowOptionsReachTheTreeAndThePane)
{
    state_.Options.HotTracking = true;
    window_->SetHotTracking();
    EXPECT_TRUE(window_->Tree1()->HotTracking());

    // An 8 by 6 picture saved under the test folder, so the size read back proves that this file
    // was loaded.
    QPixmap picture(8, 6);
    picture.fill(Qt::red);
    const auto path = folder_ / "back.png";
    ASSERT_TRUE(picture.save(QString::fromStdString(path.string())));
    state_.Options.BackGroundImage = path.string();
    window_->LoadbgImage();
    EXPECT_EQ(window_->EditPicture().size(), QSize(8, 6));

    // No file by this name is written.
    state_.Options.BackGroundImage = (folder_ / "missing.png").string();
    window_->LoadbgImage();
    EXPECT_EQ(window_->EditPicture().size(), QSize(8, 6)) << "a picture that cannot be read changes nothing";
    // An empty path takes the picture away.
    state_.Options.BackGroundImage.clear();
    window_->LoadbgImage();
    EXPECT_TRUE(window_->EditPicture().isNull());
}

} // namespace
} // namespace sorlent::test
