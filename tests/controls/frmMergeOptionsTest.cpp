/*
 * Tests the dialog that asks which clipboard records to merge into the selected record. The first
 * test checks its captions and frames, and that it opens with the same-type option checked and
 * nothing stored yet. The second runs ShowMergeOptions once for each way of leaving. It compares
 * the returned option with the number left in state.PasteMergeChoice: 0 for same type, 1 for all
 * records, and -1 when the dialog is left without OK.
 */
#include "controls/frmMergeOptions.h"
#include "app/ApplicationState.h"
#include "support/ModalDriver.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace sorlent::test {
namespace {

// A missing child marks the test failed, and whatever findChild found, null included, is returned.
template <class Child> Child* Find(QWidget& dialog, const char* name)
{
    auto* child = dialog.findChild<Child*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

TEST(MergeOptionsDialog, opensWithTheSameTypeChosenItsFramesAndTheButtonsCaptions)
{
    ApplicationState state({});
    frmMergeOptions dialog(state);
    EXPECT_EQ(
        dialog.windowTitle(), QStringLiteral("Paste - Merge marked clipboard records into selected record"));
    EXPECT_EQ(Find<QGroupBox>(dialog, "Frame1")->title(),
        QStringLiteral("Select the clipboard records you wish to merge with the selected record"));
    auto* sameType = Find<QRadioButton>(dialog, "Option1");
    EXPECT_EQ(sameType->text(),
        QStringLiteral("Marked records on the clipboard of the same type as the selected record."));
    EXPECT_TRUE(sameType->isChecked());
    EXPECT_FALSE(Find<QRadioButton>(dialog, "Option2")->isChecked());
    // The second frame's explanation is spread over four labels; Label4 holds the part naming the
    // "Item Group" label.
    EXPECT_EQ(Find<QGroupBox>(dialog, "Frame2")->findChildren<QLabel*>().size(), 4);
    EXPECT_TRUE(
        Find<QLabel>(dialog, "Label4")->text().contains(QStringLiteral("the label \"Item Group\" in the")));
    EXPECT_EQ(Find<QPushButton>(dialog, "cmdOK")->text(), QStringLiteral("OK "));
    EXPECT_EQ(Find<QPushButton>(dialog, "cmdCancel")->text(), QStringLiteral("&Cancel"));
    EXPECT_EQ(state.PasteMergeChoice, -1) << "nothing is chosen until OK";
}

/// One way of leaving the dialog and what it gives.
struct LeaveCase
{
    const char* Name;
    std::function<void(frmMergeOptions&)> Leave;
    // The option ShowMergeOptions is expected to return, or empty when the dialog is left without
    // OK.
    std::optional<PasteMergeTypes> Choice;
    // The number expected in PasteMergeChoice afterwards: 0, 1, or -1 for no choice.
    std::int32_t StoredChoice;
};

TEST(MergeOptionsDialog, okGivesTheChosenOptionAndEveryOtherWayOutGivesNothing)
{
    // Builds an action that clicks the named button, so a case can chain a radio click with a
    // button click.
    const auto click = [](const char* name) {
        return [name](frmMergeOptions& dialog) { Find<QPushButton>(dialog, name)->click(); };
    };
    const LeaveCase cases[] = {
        { "OK as opened", click("cmdOK"), SameRecordType, 0 },
        { "OK with all records",
            [&](frmMergeOptions& dialog) {
                Find<QRadioButton>(dialog, "Option2")->click();
                click("cmdOK")(dialog);
            },
            AllRecordTypes, 1 },
        { "Cancel after choosing all records",
            [&](frmMergeOptions& dialog) {
                Find<QRadioButton>(dialog, "Option2")->click();
                click("cmdCancel")(dialog);
            },
            std::nullopt, -1 },
        { "Escape", [](frmMergeOptions& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }, std::nullopt,
            -1 },
        { "the close box", [](frmMergeOptions& dialog) { dialog.close(); }, std::nullopt, -1 },
    };
    for (const LeaveCase& each : cases) {
        // Each case gets a fresh state and driver; the preset 1 would survive unchanged if leaving
        // without OK did not reset it.
        ApplicationState state({});
        // A choice left by an earlier paste must not pass for this one's.
        state.PasteMergeChoice = 1;
        ModalDriver<frmMergeOptions> driver(each.Leave);
        EXPECT_EQ(ShowMergeOptions(state, nullptr), each.Choice) << each.Name;
        EXPECT_EQ(driver.Acted(), 1) << each.Name;
        // Cancel, Escape and the close box all leave -1, even after Option2 was clicked.
        EXPECT_EQ(state.PasteMergeChoice, each.StoredChoice) << each.Name;
    }
}

} // namespace
} // namespace sorlent::test
