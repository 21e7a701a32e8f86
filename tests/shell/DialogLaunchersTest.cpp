/*
 * Checks that the main window sets the ShowScanReferences and ShowScanRelatives hooks in the
 * shared state while it lives. Each hook must open its dialog modally with the window as parent,
 * and both hooks must be empty once the window is destroyed. ModalDriver runs the given callback
 * while the dialog is up and counts its runs in Acted. Each callback closes its dialog with Escape
 * so the modal call returns.
 */
#include "search/frmScanReferences.h"
#include "search/frmScanRelatives.h"
#include "shell/MainWindowFixture.h"
#include "support/ModalDriver.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace sorlent::test {
namespace {

TEST_F(MainWindowTest, theMainWindowOffersTheScanReferencesDialogModallyWhileItExists)
{
    Start();
    ASSERT_TRUE(state_.ShowScanReferences);
    // Two entries are listed, and the heading then reads as the several-records form.
    ASSERT_NE(state_.SharedEntryList->Add("SPEL1", -1), nullptr);
    ASSERT_NE(state_.SharedEntryList->Add("SPEL2", -1), nullptr);
    QString heading;
    ModalDriver<frmScanReferences> driver([&](frmScanReferences& dialog) {
        EXPECT_EQ(dialog.parentWidget(), window_.get());
        EXPECT_TRUE(dialog.isModal());
        heading = dialog.findChild<QPushButton*>(QStringLiteral("cmdRecordHeading"))->text();
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    state_.ShowScanReferences();
    EXPECT_EQ(driver.Acted(), 1);
    EXPECT_EQ(heading, QStringLiteral("Scan References: Multiple Records"));
    // Closing the dialog leaves the shared list empty.
    EXPECT_EQ(state_.SharedEntryList->Count(), 0);

    // Destroying the window must leave the hook empty, since the window it would call no longer
    // exists.
    window_.reset();
    EXPECT_FALSE(state_.ShowScanReferences);
}

TEST_F(MainWindowTest, theMainWindowOffersTheRelatedRecordsWizardModallyWhileItExists)
{
    Start();
    // The wizard works on an open file, whose key is passed to the hook below.
    Open("Empty.esp", "Empty.esp");
    ASSERT_TRUE(state_.ShowScanRelatives);
    QString caption;
    QString heading;
    ModalDriver<frmScanRelatives> driver([&](frmScanRelatives& wizard) {
        EXPECT_EQ(wizard.parentWidget(), window_.get());
        EXPECT_TRUE(wizard.isModal());
        // The wizard's first tab becomes visible only after it opens, so the test waits for it
        // before reading the caption and heading.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return wizard.findChild<QTabWidget*>(QStringLiteral("Tab1"))->isVisible(); }));
        caption = wizard.windowTitle();
        heading = wizard.findChild<QPushButton*>(QStringLiteral("cmdRecordHeading"))->text();
        QTest::keyClick(&wizard, Qt::Key_Escape);
    });
    // EditCopy with false gives the copy caption with safe editing enabled, and the record type
    // SPEL names the heading.
    state_.ShowScanRelatives(EditCopy, false, "Empty.esp", "", "", "SPEL");
    EXPECT_EQ(driver.Acted(), 1);
    EXPECT_EQ(caption, QStringLiteral("Copy Selected Entry (Safe Editing Enabled)"));
    EXPECT_EQ(heading, QStringLiteral("Copy Record Type SPEL"));
    EXPECT_EQ(files_->esRelatives->Count(), 0);
    EXPECT_TRUE(messages_.Messages.empty());

    window_.reset();
    EXPECT_FALSE(state_.ShowScanRelatives);
}

} // namespace
} // namespace sorlent::test
