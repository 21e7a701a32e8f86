/*
 * Tests the insert-record and insert-subrecord commands of the record tree window. The fixture
 * loads a small layout template into both the plug-in and the shared state. Each insert dialog is
 * answered through a ModalDriver given a lambda that either picks a type with Choose or rejects
 * the dialog, and Acted() == 1 is read as the dialog having come. The tests check the record
 * count, the selection, the tree's children, history steps, the file's changed flag, the order of
 * form calls and the message shown for a refused insert.
 */
#include "controls/frmInsertRecord.h"
#include "controls/frmInsertSubrecord.h"
#include "editor/tree/BrowsingFixture.h"
#include "support/ModalDriver.h"

#include <QListWidget>
#include <QPushButton>

namespace sorlent::test {
namespace {

/// One header per file and one NAME per book; game settings come with a required NAME.
const char* const InsertLayouts = "[TES3]\n@Unique = True\n"
                                  "[GMST]\n[GMST.NAME]\n@Requirement = 2\nName = STRING,0\n"
                                  "[BOOK]\n[BOOK.NAME]\n@Requirement = 2\n@Unique = True\nID = STRING,0\n"
                                  "[BOOK.CNT_]\nCount = LONG,4\n";

/// Picks `type` in the insert dialog `Dialog` (its list `list`) and presses OK.
template <class Dialog> void Choose(Dialog& dialog, const char* list, const std::string& type)
{
    // The template keyword is needed because findChild is a member template called through the
    // dependent type Dialog.
    auto* types = dialog.template findChild<QListWidget*>(QString::fromLatin1(list));
    const auto found = types->findItems(QString::fromStdString(type), Qt::MatchExactly);
    // ASSERT_EQ only returns from Choose, so when the type is not listed exactly once the OK
    // button is never pressed.
    ASSERT_EQ(found.size(), 1) << type;
    types->setCurrentItem(found.front());
    // OK is pressed by clicking the button found by its object name, as a user would.
    dialog.template findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
}

class InsertCommandsTest : public BooksListedTest
{
protected:
    void SetUp() override
    {
        BooksListedTest::SetUp();
        auto layouts = TemplateFromText(InsertLayouts);
        plugin_->FormatTemplate = layouts;
        state_.FormatTemplate = layouts;
    }

    /// Runs AddRecord and chooses `type` in its dialog; returns whether the dialog came.
    bool AddRecord(const std::string& type)
    {
        ModalDriver<frmInsertRecord> driver(
            [&](frmInsertRecord& dialog) { Choose(dialog, "lstRecord", type); });
        window_->AddRecord();
        // Zero means the dialog never opened, as the busy and category tests use it.
        return driver.Acted() == 1;
    }
    bool AddSubrecord(const std::string& type)
    {
        ModalDriver<frmInsertSubrecord> driver(
            [&](frmInsertSubrecord& dialog) { Choose(dialog, "lstSubrecord", type); });
        window_->AddSubrecord();
        return driver.Acted() == 1;
    }

    [[nodiscard]] std::string ParentOfSelected() const
    {
        const RecordTreeModel::Node* node = window_->SelectedNode();
        return node && node->Parent ? node->Parent->Data.Key : std::string();
    }
};

TEST_F(InsertCommandsTest, aNewRecordIsSelectedWithItsRequiredSubrecordsAndTheFileIsFlagged)
{
    const auto steps = window_->NavHistory->Count();
    form_->Calls.clear();
    ASSERT_TRUE(AddRecord("BOOK"));
    // The fixture holds five records, so one more makes six, and the new book takes the key BOOK6.
    EXPECT_EQ(plugin_->RecordCount, 6);
    EXPECT_EQ(SelectedKey(), "BOOK6");
    EXPECT_EQ(ParentOfSelected(), "BOOK");
    EXPECT_EQ(ChildTexts("BOOK6"), std::vector<std::string> { "NAME" });
    EXPECT_EQ(window_->NavHistory->Count(), steps + 1);
    EXPECT_TRUE(plugin_->Changed());
    ASSERT_FALSE(form_->Calls.empty());
    EXPECT_EQ(form_->Calls.front(), "ClearForm commit") << "pending edits go in before the tree is rebuilt";
    EXPECT_TRUE(messages_.Messages.empty());
}

TEST_F(InsertCommandsTest, aSecondRecordOfATypeAllowedOnceIsRefusedAndNothingChanges)
{
    const auto steps = window_->NavHistory->Count();
    form_->Calls.clear();
    ASSERT_TRUE(AddRecord("TES3"));
    ASSERT_EQ(messages_.Messages.size(), 1U);
    EXPECT_EQ(messages_.Messages[0].Text,
        "The Record could not be added because there is already a TES3 record in the file.\n\n"
        "Only one TES3 record is allowed per file.");
    EXPECT_EQ(messages_.Messages[0].Buttons, MsgButtons::OK);
    EXPECT_EQ(plugin_->RecordCount, 5);
    EXPECT_FALSE(plugin_->Changed());
    EXPECT_EQ(SelectedKey(), "BOOK");
    EXPECT_EQ(window_->NavHistory->Count(), steps);
    EXPECT_TRUE(form_->Calls.empty()) << "the form stays as it was";
}

TEST_F(InsertCommandsTest, aNewSubrecordGoesIntoTheSelectedRecordAndIsSelected)
{
    struct Case
    {
        const char* Name;
        std::function<void()> Select;
        const char* Record;
        const char* NewKey;
    };
    // The cases run in order over the same fixture, so the second insert into BOOK4 gets CNT_6
    // because the first already made CNT_5.
    const Case cases[] = {
        { "a subrecord of the record",
            [this] {
                Click("BOOK4");
                Click("CNT_3");
            },
            "BOOK4", "CNT_5" },
        { "the record itself", [this] { Click("BOOK4"); }, "BOOK4", "CNT_6" },
        { "a record never opened", [this] { window_->SelectNode(NodeOf("BOOK5")); }, "BOOK5", "CNT_2" },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        // Clears the changed flag left by the previous case, so Changed() reflects only this
        // case's insert.
        plugin_->MarkSaved();
        test.Select();
        const auto steps = window_->NavHistory->Count();
        ASSERT_TRUE(AddSubrecord("CNT_"));
        // The dialog must be opened for the selected record, or for the record of the selected
        // subrecord, even one whose node was never expanded.
        EXPECT_EQ(state_.DlgRecordKey, test.Record);
        EXPECT_EQ(SelectedKey(), test.NewKey);
        EXPECT_EQ(ParentOfSelected(), test.Record);
        EXPECT_EQ(window_->NavHistory->Count(), steps + 1);
        EXPECT_TRUE(plugin_->Changed());
        EXPECT_TRUE(messages_.Messages.empty());
    }
}

TEST_F(InsertCommandsTest, aSecondSubrecordOfATypeAllowedOnceIsRefusedAndTheFormComesBack)
{
    Click("BOOK4");
    Click("CNT_3");
    const auto children = ChildKeys("BOOK4");
    const auto steps = window_->NavHistory->Count();
    form_->Calls.clear();
    ASSERT_TRUE(AddSubrecord("NAME"));
    ASSERT_EQ(messages_.Messages.size(), 1U);
    EXPECT_EQ(messages_.Messages[0].Text,
        "The subrecord could not be added because there is already a NAME subrecord in the selected "
        "record.\n\nOnly one NAME subrecord is allowed in a BOOK record.");
    EXPECT_EQ(ChildKeys("BOOK4"), children);
    EXPECT_EQ(SelectedKey(), "CNT_3") << "the selection stays";
    EXPECT_EQ(window_->NavHistory->Count(), steps) << "no history step";
    // A refused subrecord still clears the form with a commit and builds it once again, unlike a
    // refused record, which leaves the form untouched.
    EXPECT_EQ(form_->Calls, (std::vector<std::string> { "ClearForm commit", "BuildForm 1" }));
    EXPECT_FALSE(plugin_->Changed());
}

TEST_F(InsertCommandsTest, aSelectedCategoryTurnsTheInsertSubrecordCommandOffWithoutADialog)
{
    // The command starts on so the test can see AddSubrecord turn it off; the rejecting driver is
    // there only to count a dialog that must not open.
    host_->Commands[CommandId::mnuInsertSubRecord] = true;
    ModalDriver<frmInsertSubrecord> driver([](frmInsertSubrecord& dialog) { dialog.reject(); });
    window_->AddSubrecord();
    EXPECT_EQ(driver.Acted(), 0);
    EXPECT_FALSE(host_->On(CommandId::mnuInsertSubRecord));
}

TEST_F(InsertCommandsTest, nothingHappensWhileTheWindowIsBusyOrWhenTheDialogIsCancelled)
{
    Click("BOOK4");
    const auto children = ChildKeys("BOOK4");
    const auto steps = window_->NavHistory->Count();
    // Both passes must leave everything as it was: a busy window opens neither dialog, while an
    // idle one opens both and has them cancelled, giving 2.
    for (const bool busy : { true, false }) {
        SCOPED_TRACE(busy ? "busy" : "cancelled");
        form_->Building = busy;
        form_->Calls.clear();
        ModalDriver<frmInsertRecord> record([](frmInsertRecord& dialog) { dialog.reject(); });
        window_->AddRecord();
        ModalDriver<frmInsertSubrecord> subrecord([](frmInsertSubrecord& dialog) { dialog.reject(); });
        window_->AddSubrecord();
        EXPECT_EQ(record.Acted() + subrecord.Acted(), busy ? 0 : 2);
        EXPECT_EQ(plugin_->RecordCount, 5);
        EXPECT_EQ(ChildKeys("BOOK4"), children);
        EXPECT_FALSE(plugin_->Changed());
        EXPECT_EQ(SelectedKey(), "BOOK4");
        EXPECT_EQ(window_->NavHistory->Count(), steps);
        EXPECT_TRUE(form_->Calls.empty());
        EXPECT_TRUE(messages_.Messages.empty());
    }
}

} // namespace
} // namespace sorlent::test
