#include "editor/tree/BrowsingFixture.h"

namespace sorlent::test {
namespace {

/// The plug-in with BOOK4's second count selected.
class HousekeepingCommandsTest : public BooksListedTest
{
protected:
    void SetUp() override
    {
        BooksListedTest::SetUp();
        Click("BOOK4");
        Click("CNT_3");
    }

    [[nodiscard]] std::string ParentOfSelected() const
    {
        const RecordTreeModel::Node* node = window_->SelectedNode();
        return node && node->Parent ? node->Parent->Data.Key : std::string();
    }
};

TEST_F(HousekeepingCommandsTest, refreshAndTheSupportFilesComeBackToTheSameSelectionInTheSameFile)
{
    int dialogs = 0;
    state_.ShowSupportFiles = [&] {
        ++dialogs;
        EXPECT_EQ(form_->Calls.back(), "CommitFormEntries") << "pending edits go in before the dialog";
    };
    const std::pair<const char*, void (frmLowLevelEdit::*)()> commands[]
        = { { "RefreshForm", &frmLowLevelEdit::RefreshForm },
              { "UpdateSupportFiles", &frmLowLevelEdit::UpdateSupportFiles } };
    for (const auto& [name, command] : commands) {
        SCOPED_TRACE(name);
        form_->Calls.clear();
        ((*window_).*command)();
        EXPECT_EQ(SelectedKey(), "CNT_3");
        EXPECT_EQ(ParentOfSelected(), "BOOK4");
        EXPECT_EQ(window_->ShownFileKey, "/data/Plugin.esp");
        EXPECT_EQ(form_->Calls.back(), "BuildForm 1") << "the form is built anew";
    }
    EXPECT_EQ(dialogs, 1);
}

TEST_F(HousekeepingCommandsTest, theDumpIsShownAfterThePendingEditsWentIntoTheRecords)
{
    int dialogs = 0;
    state_.ShowDump = [&] {
        ++dialogs;
        EXPECT_EQ(form_->Calls, std::vector<std::string> { "CommitFormEntries" });
    };
    form_->Calls.clear();
    window_->Dump();
    EXPECT_EQ(dialogs, 1);
}

TEST_F(HousekeepingCommandsTest, refreshWaitsWhileTheWindowIsBusy)
{
    form_->Building = true;
    const auto steps = window_->NavHistory->Count();
    window_->RefreshForm();
    EXPECT_EQ(window_->NavHistory->Count(), steps);
}

} // namespace
} // namespace sorlent::test
