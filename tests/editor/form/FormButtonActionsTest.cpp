/*
 * Drives the record form's row buttons end to end. A RecordFormPane draws the controller's
 * entries, and each click goes through the pane's button handler into a FormButtonActions over the
 * window and controller. The tests then read back what the recording form, the clipboard commands,
 * the message service and the plugin saw. AddRow adds the rows, Press draws them and clicks one,
 * and ForgetCalls clears every record before each case, so each expectation covers one press only.
 * ModalDriver callbacks answer the dialogs the buttons open, editing and confirming them or
 * rejecting them.
 */
#include "editor/form/FormButtonActions.h"
#include "controls/frmRawData.h"
#include "controls/frmSortSubrecords.h"
#include "editor/form/RecordFormController.h"
#include "editor/form/RecordFormPane.h"
#include "editor/tree/BrowsingFixture.h"
#include "support/ModalDriver.h"

#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace sorlent::test {
namespace {

using enum FormEntryKind;

/// The books of BooksListedTest with the record form's rows in the window's pane. The rows' buttons do
/// their work through the window, whose form, clipboard commands and main window note every call.
class FormButtonTest : public BooksListedTest
{
protected:
    void SetUp() override
    {
        BooksListedTest::SetUp();
        // Deleting is switched on so the delete buttons are drawn enabled; Press asserts that
        // every pressed button is enabled.
        state_.Options.EnableDelete = true;
        // Each reference request is kept as file|id|type joined into one string, which is how the
        // find case compares it.
        state_.ShowReferences
            = [this](const std::string& file, const std::string& id, const std::string& type) {
                  References.push_back(file + "|" + id + "|" + type);
              };
        RecordFormContext context;
        // The controller's context is given only the window's current file as the shown file.
        context.ShownFile = &window_->CurrentFile;
        controller_ = std::make_unique<RecordFormController>(state_, std::move(context));
        pane_ = std::make_unique<RecordFormPane>(*window_, *controller_);
        // A new FormButtonActions is built for each click, so nothing carries over between presses
        // besides what the window and controller hold.
        pane_->SetButtonHandler([this](FormButton button, std::int32_t position) {
            FormButtonActions(*window_, *controller_).Click(button, position);
        });
        window_->show();
    }

    /// Appends a row of `kind` for the record `record` (and its subrecord `subrecord`).
    void AddRow(FormEntryKind kind, const std::string& record, const std::string& subrecord = {})
    {
        auto entry = controller_->FormEntries.Add();
        entry->FormEntryType = kind;
        entry->RecordKey = record;
        entry->SubRecordKey = subrecord;
        // The record type is the key's first four characters: BOOK5 gives BOOK, and an empty key
        // gives an empty type.
        entry->RecordType = record.substr(0, 4);
        entry->Caption = record;
    }
    /// Two books as the marked view shows them: each record heading followed by one subrecord heading.
    void AddTwoBooks()
    {
        // Entries take positions in the order they are added, starting at 1: BOOK4's heading is 1,
        // its NAME 2, BOOK5's heading 3 and its CNT_ 4. The cases below press buttons by these
        // numbers.
        AddRow(RecordHeadingRow, "BOOK4");
        AddRow(SubrecordHeadingRow, "BOOK4", "NAME");
        AddRow(RecordHeadingRow, "BOOK5");
        AddRow(SubrecordHeadingRow, "BOOK5", "CNT_");
    }

    /// The button `name` of the row of entry `position`, once the rows are drawn.
    [[nodiscard]] QPushButton* ButtonOf(const char* name, std::int32_t position) const
    {
        // A drawn button carries its entry's position as text in its Tag property, so the search
        // matches both name and position. A missing button fails the test and yields null, which
        // Press then skips.
        for (auto* button : window_->picEdit()->findChildren<QPushButton*>(QLatin1String(name)))
            if (button->property("Tag").toString() == QString::number(position))
                return button;
        ADD_FAILURE() << "no " << name << " in row " << position;
        return nullptr;
    }
    /// Draws the rows and clicks the button as a user does; the work runs once the click has ended.
    void Press(const char* name, std::int32_t position)
    {
        pane_->DrawForm(false);
        if (QPushButton* button = ButtonOf(name, position)) {
            ASSERT_TRUE(button->isEnabled()) << name;
            button->click();
        }
        // Without this step the caller would check the records before the click's work had run.
        QApplication::processEvents();
    }
    void ForgetCalls()
    {
        // Clears every record the checks read, so each case of a loop sees only its own press.
        form_->Calls.clear();
        form_->Builds.clear();
        clipboard_->Calls.clear();
        References.clear();
    }

    std::unique_ptr<RecordFormController> controller_;
    std::unique_ptr<RecordFormPane> pane_;
    std::vector<std::string> References;
};

TEST_F(FormButtonTest, eachHeadingButtonHandsOnTheKeysOfItsOwnRow)
{
    AddTwoBooks();
    // Each case names a button, the row it is pressed on and the single clipboard call expected.
    // The number after CopyCutDelete is 0 for delete, 1 for cut and 2 for copy, followed by the
    // row's record and subrecord keys.
    const struct
    {
        const char* Button;
        std::int32_t Row;
        const char* Call;
    } cases[] = {
        { "cmdRecDelete", 3, "CopyCutDelete 0|BOOK5|" },
        { "cmdRecCut", 1, "CopyCutDelete 1|BOOK4|" },
        { "cmdRecCopy", 3, "CopyCutDelete 2|BOOK5|" },
        { "cmdSubDelete", 4, "CopyCutDelete 0|BOOK5|CNT_" },
        { "cmdSubCut", 2, "CopyCutDelete 1|BOOK4|NAME" },
        { "cmdSubCopy", 4, "CopyCutDelete 2|BOOK5|CNT_" },
        { "cmdRecPaste", 3, "Paste merge into|BOOK5" },
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(std::string(each.Button) + " of row " + std::to_string(each.Row));
        ForgetCalls();
        Press(each.Button, each.Row);
        EXPECT_EQ(clipboard_->Calls, std::vector<std::string> { each.Call });
        EXPECT_TRUE(form_->Calls.empty()) << "the clipboard commands commit the form themselves";
        EXPECT_FALSE(plugin_->Changed) << "a command that changed nothing flags nothing";
    }

    // The status-text count is read before Find, so the check below needs exactly one new status
    // text whatever earlier presses did.
    const int statusTexts = host_->StatusTexts;
    ForgetCalls();
    Press("cmdRecFind", 3);
    // Find on BOOK5's heading passes the file, an id and the record type BOOK that AddRow derived
    // from the key.
    EXPECT_EQ(References, std::vector<std::string> { "/data/Plugin.esp|other|BOOK" });
    EXPECT_EQ(host_->StatusTexts, statusTexts + 1);
}

TEST_F(FormButtonTest, theMarkedEntryButtonsActOnEveryMarkAndOnlyDeletingAsksFirst)
{
    // One row of marked actions, at position 1, with an empty record key.
    AddRow(MarkedActionsRow, "");
    // Only ConfirmDelete makes the delete button ask. ConfirmCut makes none of these buttons ask,
    // and cut sends "delete copy" without a question even with both confirmations on. A No answer
    // leaves the clipboard untouched.
    const struct
    {
        const char* Button;
        bool ConfirmDelete;
        bool ConfirmCut;
        MsgAnswer Answer;
        const char* Call; ///< none when nothing happens
        bool Asked;
    } cases[] = {
        { "cmdMarkDelete", false, false, MsgAnswer::No, "CutCopyDeleteMarked delete", false },
        { "cmdMarkDelete", true, false, MsgAnswer::No, nullptr, true },
        { "cmdMarkDelete", true, false, MsgAnswer::Yes, "CutCopyDeleteMarked delete", true },
        { "cmdMarkDelete", false, true, MsgAnswer::No, "CutCopyDeleteMarked delete", false },
        { "cmdMarkCut", true, true, MsgAnswer::No, "CutCopyDeleteMarked delete copy", false },
        { "cmdMarkCopy", true, true, MsgAnswer::No, "CutCopyDeleteMarked copy", false },
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(std::string(each.Button) + (each.ConfirmDelete ? " confirming deletes" : "")
            + (each.ConfirmCut ? " confirming cuts" : ""));
        state_.Options.ConfirmDelete = each.ConfirmDelete;
        state_.Options.ConfirmCut = each.ConfirmCut;
        messages_.Messages.clear();
        // The scripted service gives this case's answer to the one question. Messages is cleared
        // so each case counts only its own questions.
        messages_.Answers = { each.Answer };
        ForgetCalls();
        Press(each.Button, 1);
        EXPECT_EQ(clipboard_->Calls,
            each.Call ? std::vector<std::string> { each.Call } : std::vector<std::string> {});
        EXPECT_TRUE(form_->Calls.empty());
        ASSERT_EQ(messages_.Messages.size(), each.Asked ? 1U : 0U);
        if (each.Asked) {
            EXPECT_EQ(messages_.Messages[0].Text, "Delete marked Records?");
            EXPECT_EQ(messages_.Messages[0].Buttons, MsgButtons::YesNo);
            EXPECT_EQ(messages_.Messages[0].Caption, ProgramTitle);
        }
    }
}

TEST_F(FormButtonTest, theSortButtonSortsItsOwnRowsRecordInEveryView)
{
    // BOOK4 is selected, so row 3 (BOOK5) is a record other than the selection and row 1 (BOOK4)
    // is the selection itself.
    Click("BOOK4");
    AddTwoBooks();
    // The dialog is driven as a user would drive it: one click on cmdDown, then OK, which changes
    // the order of the record's subrecords.
    const auto moveNameDown = [](frmSortSubrecords& dialog) {
        dialog.findChild<QPushButton*>(QStringLiteral("cmdDown"))->click();
        dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    };

    // Another record than the selection (the marked view, then the child-records view): its form is
    // built again, forced, in the same view, and the tree stays where it is.
    for (const bool children : { false, true }) {
        SCOPED_TRACE(children ? "child records" : "marked entries");
        // With children shown, the form lists BOOK4's child records, and a rebuild keeps that view
        // with BOOK4 as the parent.
        controller_->ShowChildren = children;
        controller_->ParentRecordKey = children ? "BOOK4" : "";
        ForgetCalls();
        // The driver answers the dialog that the press opens; Acted counts the dialogs it
        // answered, so 1 means the dialog opened once.
        ModalDriver<frmSortSubrecords> driver(moveNameDown);
        Press("cmdRecSortSubRecs", 3);
        EXPECT_EQ(driver.Acted(), 1);
        EXPECT_EQ(state_.DlgRecordKey, "BOOK5");
        // Both passes sort BOOK5, so the second pass starts from the order the first left, and the
        // expected type at Item(1) differs between the two passes.
        plugin_->UnPackRecord("BOOK5", false);
        EXPECT_EQ(plugin_->Record("BOOK5").SubRecords->Item(1)->SubRecordType, children ? "NAME" : "CNT_");
        // The press commits the form before it does anything else.
        EXPECT_EQ(form_->Calls.front(), "CommitFormEntries");
        // Build strings read offset|force|children|parent, so both passes rebuild from 1, forced,
        // in the view they were in.
        EXPECT_EQ(
            form_->Builds, std::vector<std::string> { children ? "1|force|children|BOOK4" : "1|force||" });
        // Sorting another record leaves the tree's selection on BOOK4.
        EXPECT_EQ(SelectedKey(), "BOOK4");
    }

    // The selected record: its nodes list the subrecords in their new order.
    controller_->ShowChildren = false;
    ForgetCalls();
    ModalDriver<frmSortSubrecords> driver(moveNameDown);
    // Sorting the selected record also reorders the tree, so BOOK4's child nodes now list CNT_
    // before NAME.
    Press("cmdRecSortSubRecs", 1);
    EXPECT_EQ(driver.Acted(), 1);
    EXPECT_EQ(state_.DlgRecordKey, "BOOK4");
    EXPECT_EQ(ChildTexts("BOOK4"), (std::vector<std::string> { "CNT_", "NAME", "ITEM", "CNT_", "MAIN" }));
    EXPECT_EQ(form_->Builds.back(), "1|force||");
}

TEST_F(FormButtonTest, pagingKeepsTheChildRecordsViewAndElsewhereBuildsTheSelectionUnforced)
{
    // A first-page row and a more row, at positions 1 and 2, both for BOOK5.
    AddRow(FirstPageRow, "BOOK5");
    AddRow(MoreRow, "BOOK5");
    // With 7 as the last shown offset, More rebuilds from 8 and Previous from 1.
    controller_->LastShownOffset = 7;
    const struct
    {
        bool Children;
        const char* Button;
        std::int32_t Row;
        // In the child records view the build stays forced with BOOK4 as the parent; in the other
        // view it is neither forced nor a children view.
        const char* Build;
    } cases[] = {
        { true, "cmdPrevious", 1, "1|force|children|BOOK4" },
        { true, "cmdMore", 2, "8|force|children|BOOK4" },
        { false, "cmdPrevious", 1, "1|||" },
        { false, "cmdMore", 2, "8|||" },
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(std::string(each.Button) + (each.Children ? " in the child records" : ""));
        controller_->ShowChildren = each.Children;
        controller_->ParentRecordKey = each.Children ? "BOOK4" : "";
        ForgetCalls();
        Press(each.Button, each.Row);
        ASSERT_FALSE(form_->Calls.empty());
        EXPECT_EQ(form_->Calls.front(), "CommitFormEntries");
        EXPECT_EQ(form_->Builds, std::vector<std::string> { each.Build });
    }
}

TEST_F(FormButtonTest, theViewButtonsShowTheChildRecordsOfTheirRowAndGoBackToTheSelection)
{
    // Show children on row 1 opens BOOK5's child records. Show parent on row 2 returns to a forced
    // build from 1 in the ordinary view. Each press commits the form first.
    AddRow(ShowChildrenRow, "BOOK5");
    AddRow(ShowParentRow, "BOOK5");
    ForgetCalls();
    Press("cmdShowChildren", 1);
    Press("cmdShowParent", 2);
    EXPECT_EQ(form_->Builds, (std::vector<std::string> { "1|force|children|BOOK5", "1|force||" }));
    EXPECT_EQ(form_->Calls,
        (std::vector<std::string> {
            "CommitFormEntries", "BuildForm 1", "CommitFormEntries", "BuildForm 1" }));
}

TEST_F(FormButtonTest, aDoubleClickOnTheRecordCopyButtonCopiesOnce)
{
    AddTwoBooks();
    // The rows are drawn here and clicked with real mouse events rather than through Press, so the
    // click, double click and release arrive as they do from a user.
    pane_->DrawForm(false);
    QPushButton* copy = ButtonOf("cmdRecCopy", 3);
    ASSERT_NE(copy, nullptr);
    QTest::mouseClick(copy, Qt::LeftButton);
    QTest::mouseDClick(copy, Qt::LeftButton);
    QTest::mouseRelease(copy, Qt::LeftButton);
    QApplication::processEvents();
    // A single click followed by a double click still gives exactly one copy call.
    EXPECT_EQ(clipboard_->Calls, std::vector<std::string> { "CopyCutDelete 2|BOOK5|" });
}

TEST_F(FormButtonTest, whileTheReferenceBrowserIsOpenOnlyPagingAndSortingAct)
{
    // A single row that carries both a record key and a subrecord key, for whichever button is
    // pressed on it.
    AddRow(RecordHeadingRow, "BOOK5", "CNT_");
    // Click is called directly for every button value, without drawing the rows or checking
    // whether the button would be enabled.
    const FormButtonActions actions(*window_, *controller_);
    // These four buttons are the only ones expected to act while navigation is locked.
    const std::set<FormButton> actingWhileLocked
        = { FormButton::MarkUndo, FormButton::Previous, FormButton::More, FormButton::RecSortSubRecs };
    for (const bool locked : { true, false }) {
        window_->NavigationLocked = locked;
        for (std::size_t n = 0; n < FormButtonCount; ++n) {
            const auto button = static_cast<FormButton>(n);
            SCOPED_TRACE(std::to_string(n) + (locked ? " locked" : " free"));
            ForgetCalls();
            // Both dialogs are rejected if they open, and an opened dialog counts as the button
            // having acted.
            ModalDriver<frmSortSubrecords> sort([](frmSortSubrecords& dialog) { dialog.reject(); });
            ModalDriver<frmRawData> raw([](frmRawData& window) { window.reject(); });
            actions.Click(button, 1);
            // A button has acted if it reached the clipboard, the form, the reference list or
            // either dialog.
            const bool acted = !clipboard_->Calls.empty() || !form_->Calls.empty() || !References.empty()
                || sort.Acted() + raw.Acted() > 0;
            if (locked) {
                EXPECT_EQ(acted, actingWhileLocked.contains(button));
            } else {
                // With navigation free, every button acts, even with only this one row.
                EXPECT_TRUE(acted);
            }
        }
    }
}

TEST_F(FormButtonTest, afterTheRawDataWindowTheFormShowsTheSelectionFromItsStartWithTheBytesReadAgain)
{
    // BOOK4 is selected, so the form rebuilt after the raw data window shows the selection.
    Click("BOOK4");
    AddRow(RecordHeadingRow, "BOOK4");
    AddRow(SubrecordHeadingRow, "BOOK4", "NAME");
    const struct
    {
        const char* Button;
        std::int32_t Row;
        const char* Subrecord;
    } cases[] = { { "cmdShowRawSubRecord", 2, "NAME" }, { "cmdShowRawRecord", 1, "" } };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Button);
        ForgetCalls();
        // The whole record begins with the type "NAME", the subrecord NAME with "box": either becomes 'X'.
        ModalDriver<frmRawData> driver([](frmRawData& window) {
            auto* grid = window.findChild<QTableView*>(QStringLiteral("sggByte"));
            EXPECT_TRUE(grid->model()->setData(grid->model()->index(0, 1), QStringLiteral("88")));
            window.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        });
        Press(each.Button, each.Row);
        EXPECT_EQ(driver.Acted(), 1);
        EXPECT_EQ(state_.DlgRecordKey, "BOOK4");
        EXPECT_EQ(state_.DlgSubrecordKey, each.Subrecord);
        // Closing the window clears the form with a commit and then builds it once, forced, from 1
        // in the ordinary view.
        EXPECT_EQ(form_->Calls, (std::vector<std::string> { "ClearForm commit", "BuildForm 1" }));
        EXPECT_EQ(form_->Builds, std::vector<std::string> { "1|force||" });
        // After the rebuild the record is unpacked, so its subrecords are read from the edited
        // bytes.
        ASSERT_FALSE(plugin_->RecordView("BOOK4").Packed);
        const auto subrecords = plugin_->Record("BOOK4").SubRecords;
        if (std::string(each.Subrecord).empty()) {
            EXPECT_EQ(subrecords->Item(1)->SubRecordType, "XAME");
        } else {
            plugin_->PackSubRecord("BOOK4", "NAME");
            EXPECT_EQ(Bytes(subrecords->Item("NAME")->Data()), (Bytes { 'X', 'o', 'x', 0 }));
        }
    }
}

TEST_F(FormButtonTest, bytesThatNoLongerDivideIntoSubrecordsAreReportedAndStayPacked)
{
    Click("BOOK4");
    AddRow(RecordHeadingRow, "BOOK4");
    ForgetCalls();
    // The size of the first subrecord, NAME, becomes 255: more than the record holds.
    ModalDriver<frmRawData> driver([](frmRawData& window) {
        auto* grid = window.findChild<QTableView*>(QStringLiteral("sggByte"));
        EXPECT_TRUE(grid->model()->setData(grid->model()->index(0, 5), QStringLiteral("255")));
        window.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    });
    Press("cmdShowRawRecord", 1);
    EXPECT_EQ(driver.Acted(), 1);
    // The raw data window warns of the edit itself; the form's rebuild reports what became of it.
    ASSERT_FALSE(messages_.Messages.empty());
    EXPECT_TRUE(messages_.Messages.back().Text.starts_with(
        "The edited bytes of BOOK4 no longer divide into subrecords"))
        << messages_.Messages.back().Text;
    // The record stays packed and keeps the edited value: byte 4 of its data is now 255.
    EXPECT_TRUE(plugin_->RecordView("BOOK4").Packed);
    EXPECT_EQ(plugin_->RecordView("BOOK4").Data.span()[4], 255);
    EXPECT_EQ(form_->Builds, std::vector<std::string> { "1|force||" }) << "the form shows what it can";
}

} // namespace
} // namespace sorlent::test
