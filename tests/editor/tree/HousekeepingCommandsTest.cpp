/*
 * Tests the housekeeping commands of the record tree window with BOOK4's CNT_3 subrecord selected:
 * refresh, updating the support files, the dump dialog and the debug hook that describes a
 * subrecord. The dialogs are replaced through callbacks in state_ that read form_->Calls, so a
 * test can see that pending form edits were committed before a dialog opened. The debug tests
 * compare the subrecord's bytes and packed state before and after each call to show that
 * describing it changes nothing.
 */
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

    // Returns the key of the selected node's parent, or an empty string when nothing is selected
    // or the node has no parent.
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
    // Each pair is a trace label and a member function pointer, so both commands go through the
    // same checks; the count of one after the loop shows that only one of the two opens the
    // support-files dialog.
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

TEST_F(HousekeepingCommandsTest, theDebugHookDescribesTheSubrecordInDebugModeOnlyAndLeavesItAsItWas)
{
    esfile& file = *window_->CurrentFile;
    const auto subrecord = FindSubRecord(file.RecordView("BOOK4"), "CNT_3");
    ASSERT_TRUE(subrecord && subrecord->Packed());
    // These four bytes are compared again after each call to show that the hook leaves the data as
    // it was.
    const Bytes bytes { 2, 0, 0, 0 };
    ASSERT_EQ(Bytes(subrecord->Data().begin(), subrecord->Data().end()), bytes);

    EXPECT_EQ(window_->DebugSubRecord("BOOK4", "CNT_3"), "") << "outside debug mode";
    state_.DebugMode = true;
    std::string text = window_->DebugSubRecord("BOOK4", "CNT_3");
    for (const char* part : { "Record Name:BOOK", "\n\tSUBRECORD Name:CNT_ Size:4", "\n\t\tPROPERTY " })
        EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
    // The expected tail is built with an explicit length of 7 because it holds zero bytes that
    // would end a plain literal early.
    EXPECT_TRUE(text.ends_with(std::string("\n\t\t\x02\0\0\0", 7))) << "the raw bytes come last";
    EXPECT_TRUE(subrecord->Packed());
    EXPECT_EQ(Bytes(subrecord->Data().begin(), subrecord->Data().end()), bytes);

    // A subrecord held unpacked (as the form holds the one it shows) keeps its fields.
    ASSERT_TRUE(file.UnpackSubRecord("BOOK4", "CNT_3"));
    // Fields read while the subrecord is unpacked, compared after the hook to show that they
    // survive it.
    const auto fields = subrecord->Properties();
    text = window_->DebugSubRecord("BOOK4", "CNT_3");
    EXPECT_NE(text.find("PROPERTY "), std::string::npos) << text;
    EXPECT_FALSE(subrecord->Packed());
    EXPECT_EQ(subrecord->Properties(), fields);
    EXPECT_EQ(window_->DebugSubRecord("BOOK4", "GONE"), "");

    // The click on a subrecord node runs the hook and goes on as ever.
    file.PackSubRecord("BOOK4", "CNT_3");
    Click("NAME");
    EXPECT_EQ(SelectedKey(), "NAME");
    EXPECT_TRUE(FindSubRecord(file.RecordView("BOOK4"), "NAME")->Packed());
    EXPECT_EQ(form_->Calls.back(), "BuildForm 1");
}

TEST_F(HousekeepingCommandsTest, refreshWaitsWhileTheWindowIsBusy)
{
    // Marks the form as busy building, so RefreshForm must return without adding a history step.
    form_->Building = true;
    const auto steps = window_->NavHistory->Count();
    window_->RefreshForm();
    EXPECT_EQ(window_->NavHistory->Count(), steps);
}

TEST_F(HousekeepingCommandsTest, theDebugHookPassesOverARecordTheFileDoesNotHold)
{
    state_.DebugMode = true;
    std::string text = "not asked";
    // BOOK99 is not in the file; the hook must return an empty string without throwing and without
    // showing a message.
    EXPECT_NO_THROW(text = window_->DebugSubRecord("BOOK99", "CNT_3"));
    EXPECT_EQ(text, "");
    EXPECT_TRUE(messages_.Messages.empty());
}

} // namespace
} // namespace sorlent::test
