/*
 * Exercises the find-next dialog and ShowFind with real Qt input events. The editor side is a
 * target that logs each FindCallback with its criteria and flags. It runs a test's `During`
 * between that call's two log entries, so events raised inside a press show up before the press
 * returns. The main window logs into the same log, which makes the order of cancel, step and
 * closing one checkable sequence. Each fixture opening builds a fresh non-modal dialog over the
 * chooser template and clears the log, while ShowFind is driven modally through ModalDriver.
 */
#include "search/frmSearch.h"

#include "app/FindTarget.h"
#include "config/Config.h"
#include "engine/TemplateStore.h"
#include "platform/ProgressCallback.h"
#include "platform/StatusTextCallback.h"
#include "search/ChooserTemplate.h"
#include "support/ModalDriver.h"
#include "support/QtPrinting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sorlent::test {
namespace {

using Log = std::vector<std::string>;

/// The editor window's side of the dialog: records each call into the shared log, and runs `During` inside
/// a press, where the real window yields to the event loop.
class RecordingTarget final : public FindTarget
{
public:
    explicit RecordingTarget(Log& log)
        : log_(log)
    { }

    void FindCallback(const std::string& RecordType, const std::string& SubRecordType,
        const std::string& Text, bool MatchCase, bool WholePhrase, bool FindInFiles) override
    {
        // The criteria go in brackets and the flags follow as digits in the order MatchCase,
        // WholePhrase, FindInFiles, so "101" means match case and find in files.
        log_.push_back("Find [" + RecordType + "] [" + SubRecordType + "] [" + Text + "] "
            + std::to_string(MatchCase) + std::to_string(WholePhrase) + std::to_string(FindInFiles));
        // Whatever `During` does lands between the two entries, that is, inside the press.
        if (During)
            During();
        log_.push_back("Find returns");
    }
    void FindCallbackCancel() override { log_.push_back("FindCallbackCancel"); }

    std::function<void()> During;

private:
    Log& log_;
};

/// The main window's side: its status text and its progress bar.
class RecordingMainWindow final : public ProgressCallback, public StatusTextCallback
{
public:
    explicit RecordingMainWindow(Log& log)
        : log_(log)
    { }

    // Logs without passing through the event loop, so no input arrives during Waiting here.
    void Waiting(std::int32_t, const std::string&) override { log_.push_back("Waiting"); }
    void DoneWaiting() override { log_.push_back("DoneWaiting"); }
    void SetStatusText() override { log_.push_back("SetStatusText"); }

private:
    Log& log_;
};

/// A fresh dialog over the test template, shown (not modal), with its controls at hand.
class SearchDialogTest : public testing::Test
{
public:
    SearchDialogTest() { Open(); }
    ~SearchDialogTest() override { delete dialog_.data(); }

    /// Replaces the dialog by a fresh one, as each opening does, with an empty log.
    void Open()
    {
        delete dialog_.data();
        dialog_ = new frmSearch(template_.get(), target_, &main_, &main_);
        dialog_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog_));
        // The log is cleared after the dialog shows, so calls made while opening are not counted.
        log_.clear();
    }

    template <class Control> Control* Find(const char* name)
    {
        auto* control = dialog_->findChild<Control*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    QLineEdit* Text() { return Find<QLineEdit>("txtfind"); }
    QComboBox* RecordType() { return Find<QComboBox>("cmbRecordType"); }
    QComboBox* SubRecordType() { return Find<QComboBox>("cmbSubRecordType"); }
    QPushButton* FindNext() { return Find<QPushButton>("cmdFind"); }
    QPushButton* Cancel() { return Find<QPushButton>("cmdCancel"); }

    /// The six inputs and the Find button, enabled or not, in one text ("1111111").
    std::string InputsEnabled()
    {
        std::string state;
        // Order: text, record type, subrecord type, Match Case, Whole Phrase, Find in Files, then
        // Find; "1111110" means only Find is off.
        for (QWidget* input : std::initializer_list<QWidget*> { Text(), RecordType(), SubRecordType(),
                 Find<QCheckBox>("chkMatchCase"), Find<QCheckBox>("chkWholePhrase"),
                 Find<QCheckBox>("chkFindInFiles"), FindNext() })
            state += input->isEnabled() ? '1' : '0';
        return state;
    }

    /// Types `text` over the text of `box` and moves the focus on with Tab, as a user does.
    void TypeAndLeave(QComboBox* box, const QString& text)
    {
        box->setFocus();
        // Selecting all makes the typed text replace the current text instead of adding to it.
        box->lineEdit()->selectAll();
        // The keys go to the focus widget, which is the combo's line edit once the combo has
        // focus.
        QTest::keyClicks(QApplication::focusWidget(), text);
        // Leaving the chooser is what triggers its normalising and the refilling of the subrecord
        // list.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }

    Log log_;
    RecordingTarget target_ { log_ };
    RecordingMainWindow main_ { log_ };
    std::shared_ptr<Config> template_ = TemplateFromText(ChooserTemplate);
    QPointer<frmSearch> dialog_;
};

TEST_F(SearchDialogTest, OpensEmptyWithFindNextDisabled)
{
    EXPECT_EQ(dialog_->windowTitle(), "Find");
    EXPECT_EQ(FindNext()->text(), " Find Next");
    EXPECT_EQ(Cancel()->text(), "&Cancel");
    EXPECT_TRUE(Text()->text().isEmpty());
    EXPECT_TRUE(RecordType()->currentText().isEmpty());
    EXPECT_EQ(RecordType()->currentIndex(), -1);
    // Both choosers start with two items and no current item.
    EXPECT_EQ(RecordType()->count(), 2);
    EXPECT_EQ(SubRecordType()->count(), 2);
    EXPECT_EQ(InputsEnabled(), "1111110");
    for (const char* option : { "chkMatchCase", "chkWholePhrase", "chkFindInFiles" })
        EXPECT_FALSE(Find<QCheckBox>(option)->isChecked()) << option;
    EXPECT_TRUE(log_.empty());
}

TEST_F(SearchDialogTest, FindNextFollowsTheThreeTexts)
{
    // Spaces alone do not count as text; "   a" does.
    QTest::keyClicks(Text(), "   ");
    EXPECT_FALSE(FindNext()->isEnabled());
    QTest::keyClicks(Text(), "a");
    EXPECT_TRUE(FindNext()->isEnabled());
    Text()->clear();
    EXPECT_FALSE(FindNext()->isEnabled());
    // A record type alone is enough to enable Find Next, and spaces in it count as empty again.
    RecordType()->setCurrentIndex(1);
    EXPECT_TRUE(FindNext()->isEnabled());
    RecordType()->setEditText("  ");
    EXPECT_FALSE(FindNext()->isEnabled());
}

TEST_F(SearchDialogTest, PressPassesTheSixCriteriaTrimmedAtTheirEnd)
{
    // Only the end is trimmed: "  Iron Sword  " reaches the target as "  Iron Sword", and "NAME  "
    // as "NAME".
    QTest::keyClicks(Text(), "  Iron Sword  ");
    TypeAndLeave(RecordType(), "NPC_");
    TypeAndLeave(SubRecordType(), "NAME  ");
    Find<QCheckBox>("chkMatchCase")->setChecked(true);
    Find<QCheckBox>("chkFindInFiles")->setChecked(true);

    QTest::mouseClick(FindNext(), Qt::LeftButton);

    EXPECT_EQ(log_, (Log { "Find [NPC_] [NAME] [  Iron Sword] 101", "Find returns" }));
}

TEST_F(SearchDialogTest, InputsAreDisabledDuringAPressAndEnabledAfterIt)
{
    std::string during;
    target_.During = [&] {
        // Read inside the press: every input and Find are off, while Cancel stays usable.
        during = InputsEnabled();
        EXPECT_TRUE(Cancel()->isEnabled());
    };
    QTest::keyClicks(Text(), "sword");
    QTest::mouseClick(FindNext(), Qt::LeftButton);

    EXPECT_EQ(during, "0000000");
    // All seven come back, Find included, since the text is still there.
    EXPECT_EQ(InputsEnabled(), "1111111");
    EXPECT_TRUE(dialog_->isVisible());
}

TEST_F(SearchDialogTest, EnterNormalisesTheChoosersBeforeThePress)
{
    // The types are typed but never left: Enter presses the default button without moving the focus.
    SubRecordType()->setFocus();
    // The lower-case "name" and "crea" come back upper-case even though the focus never leaves the
    // choosers.
    QTest::keyClicks(SubRecordType(), "name");
    RecordType()->setEditText(QStringLiteral("crea"));
    // Return on the focused chooser presses the default Find Next button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    EXPECT_EQ(log_, (Log { "Find [CREA] [NAME] [] 000", "Find returns" }));
    EXPECT_EQ(RecordType()->currentText(), "CREA");
    EXPECT_EQ(SubRecordType()->currentText(), "NAME");
}

TEST_F(SearchDialogTest, LeavingTheRecordChooserRefillsTheSubrecordList)
{
    // Picking an item changes nothing in the other list until the focus leaves the chooser.
    RecordType()->setFocus();
    RecordType()->setCurrentIndex(RecordType()->findText("CREA"));
    EXPECT_EQ(SubRecordType()->count(), 2);
    // Leaving with Tab refills the subrecord list, here to one item for CREA.
    QTest::keyClick(RecordType(), Qt::Key_Tab);
    EXPECT_EQ(SubRecordType()->count(), 1);

    // A type not in the list is added as a third item, shown upper-case with the data "@INFO", and
    // the subrecord list goes back to two items.
    TypeAndLeave(RecordType(), "info");
    ASSERT_EQ(RecordType()->count(), 3);
    EXPECT_EQ(RecordType()->itemData(2).toString(), "@INFO");
    EXPECT_EQ(RecordType()->currentText(), "INFO");
    EXPECT_EQ(SubRecordType()->count(), 2);
}

TEST_F(SearchDialogTest, CancelAsksTheStepToStopThenCloses)
{
    const struct
    {
        const char* How;
        std::function<void(SearchDialogTest&)> Act;
    } cases[] = {
        { "Cancel button", [](SearchDialogTest& test) { QTest::mouseClick(test.Cancel(), Qt::LeftButton); } },
        { "Esc in the text box",
            [](SearchDialogTest& test) { QTest::keyClick(test.Text(), Qt::Key_Escape); } },
        { "Esc in a chooser",
            [](SearchDialogTest& test) {
                test.SubRecordType()->setFocus();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            } },
    };
    for (const auto& testCase : cases) {
        // Each case gets a fresh dialog and a cleared log.
        Open();
        testCase.Act(*this);
        EXPECT_FALSE(dialog_->isVisible()) << testCase.How;
        EXPECT_EQ(dialog_->result(), QDialog::Rejected) << testCase.How;
        // Each way of cancelling asks the target to stop before the main window is put to rest.
        EXPECT_EQ(log_, (Log { "FindCallbackCancel", "SetStatusText", "DoneWaiting" })) << testCase.How;
    }
}

TEST_F(SearchDialogTest, CloseBoxClosesWithoutCancelling)
{
    // Closing with the close box is not a cancel, so no FindCallbackCancel is logged.
    dialog_->close();
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_EQ(log_, (Log { "SetStatusText", "DoneWaiting" }));
}

TEST_F(SearchDialogTest, CancelDuringAPressHidesAtOnceAndClosesWhenTheStepReturns)
{
    bool hiddenDuringStep = false;
    target_.During = [&] {
        QTest::mouseClick(Cancel(), Qt::LeftButton);
        // Cancel hides the dialog at once, while the press is still running.
        hiddenDuringStep = !dialog_->isVisible();
    };
    QTest::keyClicks(Text(), "sword");
    QTest::mouseClick(FindNext(), Qt::LeftButton);

    EXPECT_TRUE(hiddenDuringStep);
    ASSERT_TRUE(dialog_);
    EXPECT_FALSE(dialog_->isVisible());
    // FindCallbackCancel comes before the step returns, and the closing pair only after it.
    EXPECT_EQ(log_,
        (Log { "Find [] [] [sword] 000", "FindCallbackCancel", "Find returns", "SetStatusText",
            "DoneWaiting" }));
}

TEST_F(SearchDialogTest, CloseBoxDuringAPressLetsTheStepRunOn)
{
    // Closing inside the step asks nothing of the target; the step returns normally and the dialog
    // finishes after it.
    target_.During = [&] { dialog_->close(); };
    QTest::keyClicks(Text(), "sword");
    QTest::mouseClick(FindNext(), Qt::LeftButton);

    ASSERT_TRUE(dialog_);
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_EQ(log_, (Log { "Find [] [] [sword] 000", "Find returns", "SetStatusText", "DoneWaiting" }));
}

TEST(ShowFindTest, ShowsAFreshModalDialogAndReturnsWhenItCloses)
{
    Log log;
    RecordingTarget target(log);
    RecordingMainWindow main(log);
    const auto formatTemplate = TemplateFromText(ChooserTemplate);
    // Runs inside the press on the modal dialog, found as the active modal widget, and presses Esc
    // there.
    target.During = [&] {
        // The dialog's object outlives a close asked for inside the step.
        auto* dialog = qobject_cast<frmSearch*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QTest::keyClick(dialog, Qt::Key_Escape);
    };
    // The driver acts on the frmSearch that ShowFind shows: it types a name and presses Find,
    // which runs the step above.
    ModalDriver<frmSearch> driver([](frmSearch& dialog) {
        dialog.findChild<QLineEdit*>("txtfind")->setText(QStringLiteral("fargoth"));
        QTest::mouseClick(dialog.findChild<QPushButton*>("cmdFind"), Qt::LeftButton);
    });

    // Returns once the modal dialog has closed; formatTemplate keeps the template alive for the
    // whole call.
    ShowFind(formatTemplate.get(), target, &main, &main, nullptr);

    EXPECT_EQ(driver.Acted(), 1);
    // The same order as a Cancel during a press: the cancel inside the step, then the closing pair
    // after it returns.
    EXPECT_EQ(log,
        (Log { "Find [] [] [fargoth] 000", "FindCallbackCancel", "Find returns", "SetStatusText",
            "DoneWaiting" }));
}

} // namespace
} // namespace sorlent::test
