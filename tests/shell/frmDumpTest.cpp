/*
 * Tests the dump dialog on a current data file of forty "ZZZZ" records that the fixture builds,
 * reaching each control by its object name. Each test clicks options or calls the dialog's slots
 * directly. It then checks the chosen options, the progress bar and status text, the file written
 * under the Dumps folder and the text shown after the dump. Some tests install a yield hook, which
 * lets the test run code while a dump is in progress; this is how closing mid-dump and the refresh
 * rate are checked. Focus tests wait for the window to become active before they press any keys.
 */
#include "shell/frmDump.h"
#include "app/ProgressStrip.h"
#include "app/TextLinesView.h"
#include "platform/YieldHook.h"
#include "shell/StatisticsAndDumpFixture.h"
#include "support/KeyPanelChecks.h"
#include "support/QtPrinting.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace sorlent::test {
namespace {

// Makes a forty-record file the current one and opens the dialog on it. Tests that need other
// content build their own file and their own frmDump on the stack.
class DumpDialog : public CurrentFileTest
{
protected:
    DumpDialog()
    {
        DataFileBuilder builder;
        builder.Header();
        for (int n = 0; n < 40; ++n)
            builder.Record("ZZZZ").SubZ("NAME", "odd" + std::to_string(n));
        // The dialog is built only after MakeCurrent, so it opens on this file; the title test
        // expects its name, Plugin.esp.
        MakeCurrent(builder);
        dialog_ = std::make_unique<frmDump>(state_, &owner_);
    }

    // Searches every descendant of the dialog, not only its direct children. It returns null when
    // no descendant of that type has the name, so callers rely on the names being right.
    template <class Control> Control* Find(const char* name) const
    {
        return dialog_->findChild<Control*>(QString::fromLatin1(name));
    }
    // QAbstractButton::click does nothing on a disabled button, so clicking a disabled box leaves
    // its tick unchanged. On an enabled checkable box it toggles the tick and emits the same
    // signals as a mouse click.
    void Click(const char* name) const { Find<QAbstractButton>(name)->click(); }

    std::unique_ptr<frmDump> dialog_;
};

TEST_F(DumpDialog, opensWithInterpretedTabularDataAndNoRawOptions)
{
    EXPECT_EQ(dialog_->windowTitle(), QStringLiteral("Dump to Text - Plugin.esp"));
    // isVisibleTo checks visibility relative to the dialog, so it works before the dialog is
    // shown.
    EXPECT_FALSE(Find<TextLinesView>("txtText")->isVisibleTo(dialog_.get()));
    EXPECT_FALSE(Find<QCheckBox>("chkByteValues")->isEnabled());
    EXPECT_FALSE(Find<QCheckBox>("chkTrim")->isEnabled());
    // DumpOptions is compared field by field through brace initialisation, so this pins the
    // starting choice and every tick at once.
    EXPECT_EQ(dialog_->ChosenOptions(), (frmDump::DumpOptions { 2, true, false, false, false }));
}

TEST_F(DumpDialog, theStatusBarShowsTheKeyboardStatesBeforeTheStepText)
{
    // The dialog is shown first so the status bar has laid out its panels before their order is
    // checked.
    dialog_->show();
    ExpectKeyPanelsBeforeText(*dialog_, "StatusText");
    ExpectInsertKeyShown(*dialog_);
}

TEST_F(DumpDialog, everyOptionCaptionIsShownWholeInsideTheDialog)
{
    dialog_->show();
    const auto options
        = dialog_->findChildren<QAbstractButton*>(QRegularExpression(QStringLiteral("^(opt|Opt|chk)")));
    ASSERT_EQ(options.size(), 8);
    for (const QAbstractButton* option : options) {
        SCOPED_TRACE(option->objectName().toStdString());
        // A width below the size hint means the caption is drawn cut off.
        EXPECT_GE(option->width(), option->sizeHint().width()) << "the caption is cut";
        // mapTo turns the option's top-left corner into dialog coordinates, so the option's whole
        // rectangle can be tested against the dialog's rect.
        const QRect inDialog(option->mapTo(dialog_.get(), QPoint(0, 0)), option->size());
        EXPECT_TRUE(dialog_->rect().contains(inDialog));
    }
    for (const char* button : { "cmdOK", "cmdCancel" })
        EXPECT_TRUE(dialog_->rect().contains(Find<QWidget>(button)->geometry())) << button;
}

TEST_F(DumpDialog, theOptionRulesEnableTheBoxesAndKeepTheirTicks)
{
    struct Step
    {
        const char* click;
        bool bytesEnabled;
        bool trimEnabled;
    };
    // The steps run in order and each click builds on the state left by the previous one. Trim is
    // enabled whenever byte values is ticked, whatever the dump kind. For example, optDumpAs2
    // disables byte values, but trim stays enabled because byte values is still ticked from the
    // second step.
    const Step steps[] = {
        { "optDumpAs0", true, false },
        { "chkByteValues", true, true },
        { "chkTrim", true, true },
        { "optDumpAs1", true, true },
        { "optDumpAs2", false, true },
        { "OptFormat1", false, true },
        { "chkHeader0", false, true },
    };
    for (const Step& step : steps) {
        Click(step.click);
        EXPECT_EQ(Find<QCheckBox>("chkByteValues")->isEnabled(), step.bytesEnabled) << step.click;
        EXPECT_EQ(Find<QCheckBox>("chkTrim")->isEnabled(), step.trimEnabled) << step.click;
    }
    EXPECT_EQ(dialog_->ChosenOptions(), (frmDump::DumpOptions { 2, false, true, true, true }))
        << "a disabled box passes its tick as it stands";

    // Going back to optDumpAs0 re-enables byte values so that the next click unticks it. Without
    // this, the click would land on a disabled box and change nothing.
    Click("optDumpAs0");
    Click("chkByteValues");
    EXPECT_FALSE(Find<QCheckBox>("chkTrim")->isEnabled()) << "unticking byte values disables trimming";
    // Disabling trim keeps its tick, so the user's choice comes back when trim is enabled again.
    EXPECT_TRUE(Find<QCheckBox>("chkTrim")->isChecked());
}

TEST_F(DumpDialog, waitingSetsTheBarAndStepsItWithoutAMeasure)
{
    auto* bar = Find<ProgressStrip>("Progress1");
    // A percent above 100 is clamped, so 150 shows as 100.
    dialog_->Waiting(150, "Record TES30");
    EXPECT_EQ(bar->value(), 100);
    EXPECT_EQ(Find<QLabel>("StatusText")->text(), QStringLiteral("Record TES30"));
    // A percent of -1 steps the bar on by one with no measure; from 100 it wraps to 1.
    dialog_->Waiting(-1, "");
    EXPECT_EQ(bar->value(), 1);
    EXPECT_EQ(Find<QLabel>("StatusText")->text(), QStringLiteral("Record TES30")) << "an empty step keeps it";
    dialog_->DoneWaiting();
    // DoneWaiting empties the bar back to 0.
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(DumpDialog, aDumpShowsTheWrittenTextAndWhereItWent)
{
    Click("optDumpAs0");
    dialog_->show();
    // cmdOK_Click is called directly and the dump has finished when it returns, so every check
    // below sees the finished state.
    dialog_->cmdOK_Click();
    const auto path = folder_.Path() / "Dumps" / "Plugin.esp.txt";
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_FALSE(Find<QPushButton>("cmdOK")->isVisible());
    EXPECT_TRUE(Find<TextLinesView>("txtText")->isVisible());
    EXPECT_TRUE(Find<TextLinesView>("txtText")->text().contains(QStringLiteral("odd39")));
    // The title shortens the path to its last two parts after a "..." prefix, while lblInfo shows
    // the full path.
    EXPECT_EQ(dialog_->windowTitle(), QStringLiteral("Dumped Text - .../Dumps/Plugin.esp.txt"));
    EXPECT_EQ(Find<QLabel>("lblInfo")->text(),
        QStringLiteral("The dumped text has been saved to \n") + QString::fromStdString(path.string()));
    EXPECT_EQ(Find<QPushButton>("cmdCancel")->text(), QStringLiteral("&OK"));

    // After the dump, cmdCancel is captioned "&OK". Clicking it hides the dialog and empties the
    // text, and no message box is raised.
    Click("cmdCancel");
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_TRUE(Find<TextLinesView>("txtText")->text().isEmpty());
    EXPECT_TRUE(messages_.Messages.empty());
}

TEST_F(DumpDialog, theTextIsShownAsWrittenAndTheKeyboardReachesSelectsAndCopiesIt)
{
    DataFileBuilder builder;
    builder.Header();
    // A byte above 127 and a tab inside a name check that the view shows the file's bytes one to
    // one, without decoding them or expanding tabs.
    builder.Record("ZZZZ").SubZ("NAME", "caf\xe9\tbar");
    builder.Record("ZZZZ").SubZ("NAME", "second");
    MakeCurrent(builder, "Accents.esp");
    frmDump dialog(state_, &owner_);
    dialog.findChild<QAbstractButton*>(QStringLiteral("optDumpAs0"))->click();
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.cmdOK_Click();

    std::ifstream in(folder_.Path() / "Dumps" / "Accents.esp.txt", std::ios::binary);
    // Reads the written file as raw bytes so it can be compared with the view's text.
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto* shown = dialog.findChild<TextLinesView*>(QStringLiteral("txtText"));
    // fromLatin1 maps each byte to the character with the same code, which is what the view is
    // expected to show.
    EXPECT_EQ(shown->text(), QString::fromLatin1(written.data(), static_cast<qsizetype>(written.size())))
        << "every byte shown as its windows-1252 character";
    EXPECT_TRUE(shown->text().contains(QStringLiteral("caf\u00e9\tbar")));
    EXPECT_EQ(shown->lineCount(), 4) << "three lines and the empty one after the last line end";
    EXPECT_EQ(shown->accessibleName(), QStringLiteral("Dumped text"));

    // Tabs at most twelve times, so a text that never takes focus fails the assertion instead of
    // looping forever.
    for (int tab = 0; tab < 12 && QApplication::focusWidget() != shown; ++tab)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), shown) << "Tab reaches the text";
    QTest::keyClick(shown, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(shown, Qt::Key_C, Qt::ControlModifier);
    QString copied = shown->text();
    // The shown text keeps CRLF line ends, but the clipboard is expected to hold LF line ends
    // only.
    copied.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_EQ(QApplication::clipboard()->text(), copied);
}

TEST_F(DumpDialog, afterTheDumpTheKeysReachTheTextAndNoOptionItCovers)
{
    dialog_->show();
    dialog_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog_.get()));
    dialog_->cmdOK_Click();
    auto* ok = Find<QPushButton>("cmdCancel");
    auto* shown = Find<TextLinesView>("txtText");
    // After the dump, focus lands on the relabelled cmdCancel, which is now the OK button.
    ASSERT_EQ(QApplication::focusWidget(), ok);

    QTest::keyClick(ok, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), shown) << "Shift+Tab from OK goes back to the text";
    // Four Tabs must cycle only between the text and OK, never landing on an option now hidden
    // under the text.
    for (int tab = 0; tab < 4; ++tab) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QWidget* focused = QApplication::focusWidget();
        ASSERT_TRUE(focused == ok || focused == shown)
            << "Tab reached the covered "
            << qPrintable(focused ? focused->objectName() : QStringLiteral("nothing"));
    }
}

TEST_F(DumpDialog, enterFromAnOptionDumpsAndTheFocusGoesFromItStraightToOK)
{
    dialog_->show();
    dialog_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog_.get()));
    auto* option = Find<QRadioButton>("optDumpAs2");
    option->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), option);

    // A screen reader names every control the focus passes, the options put away under the text too.
    std::vector<QString> passed;
    // The connection handle is kept so the lambda, which refers to the local vector, can be
    // disconnected right after the key press.
    const auto listening
        = QObject::connect(qApp, &QApplication::focusChanged, [&passed](QWidget*, QWidget* now) {
              // The new widget is null when focus leaves every window of the application.
              passed.push_back(now ? now->objectName() : QStringLiteral("nothing"));
          });
    QTest::keyClick(option, Qt::Key_Return);
    QObject::disconnect(listening);

    ASSERT_TRUE(Find<TextLinesView>("txtText")->isVisible()) << "Enter from an option dumps";
    // Only one focus change is expected: the focus moves straight from the option to cmdCancel,
    // without passing any control on the way.
    EXPECT_EQ(passed, std::vector<QString> { QStringLiteral("cmdCancel") });
}

TEST_F(DumpDialog, aLongDumpRefreshesTheWindowAtIntervalsNotOnEveryLineOrReport)
{
    // A file of many one-line records: the dump yields on every line and reports every record.
    DataFileBuilder builder;
    builder.Header();
    // With 2000 records, a dump that yielded or moved the bar on every record would reach at least
    // 2000; the checks below allow fewer than 1000 of each.
    constexpr int Records = 2000;
    for (int n = 0; n < Records; ++n)
        builder.Record("ZZZZ").SubZ("NAME", "many" + std::to_string(n));
    MakeCurrent(builder, "Many.esp");
    frmDump dialog(state_, &owner_);
    dialog.findChild<QAbstractButton*>(QStringLiteral("optDumpAs0"))->click();
    dialog.show();
    int yields = 0;
    // The hook runs each time the dump yields while the hook is in scope, so counting the calls
    // measures how often the window is refreshed.
    const ScopedYieldHook hook([&] { ++yields; });
    // Counts every change of the bar's value during the dump, including the steps with no measure.
    QSignalSpy barSteps(
        dialog.findChild<ProgressStrip*>(QStringLiteral("Progress1")), &QProgressBar::valueChanged);

    dialog.cmdOK_Click();

    EXPECT_GE(yields, 1) << "the window still answers during the dump";
    EXPECT_LT(yields, Records / 2);
    EXPECT_LT(barSteps.count(), Records / 2);
    // The last record's name confirms that the dump ran to the end despite the fewer refreshes.
    EXPECT_TRUE(dialog.findChild<TextLinesView*>(QStringLiteral("txtText"))
                    ->text()
                    .contains(QStringLiteral("many1999")));
}

TEST_F(DumpDialog, closingDuringTheDumpStopsItAndTheDialogGoesWhenItHasReturned)
{
    Click("optDumpAs0");
    dialog_->show();
    int yields = 0;
    bool visibleAtClose = true;
    // On the first yield the dialog is rejected from inside the dump, and the test notes whether
    // it is hidden at once.
    const ScopedYieldHook hook([&] {
        if (++yields == 1) {
            dialog_->reject();
            visibleAtClose = dialog_->isVisible();
        }
    });
    dialog_->cmdOK_Click();
    EXPECT_FALSE(visibleAtClose) << "hidden at once";
    EXPECT_LT(yields, 10) << "the dump stopped at its next check";
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_EQ(dialog_->result(), QDialog::Rejected);
    EXPECT_FALSE(Find<TextLinesView>("txtText")->isVisibleTo(dialog_.get()))
        << "no result steps after a close";
    // The caption is still "&Cancel" because the result steps that relabel it never ran.
    EXPECT_EQ(Find<QPushButton>("cmdCancel")->text(), QStringLiteral("&Cancel"));
}

TEST_F(DumpDialog, theCloseBoxDuringTheDumpIsDeferredToo)
{
    Click("optDumpAs0");
    dialog_->show();
    int yields = 0;
    // close() from the close box goes through the same deferred path as reject. The dump must stop
    // within ten yields and leave the dialog hidden.
    const ScopedYieldHook hook([&] {
        if (++yields == 1)
            dialog_->close();
    });
    dialog_->cmdOK_Click();
    EXPECT_LT(yields, 10);
    EXPECT_FALSE(dialog_->isVisible());
}

} // namespace
} // namespace sorlent::test
