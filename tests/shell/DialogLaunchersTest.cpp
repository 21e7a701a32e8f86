#include "search/frmScanReferences.h"
#include "shell/MainWindowFixture.h"
#include "support/ModalDriver.h"

#include <QPushButton>
#include <QTest>

namespace sorlent::test {
namespace {

TEST_F(MainWindowTest, theMainWindowOffersTheScanReferencesDialogModallyWhileItExists)
{
    Start();
    ASSERT_TRUE(state_.ShowScanReferences);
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
    EXPECT_EQ(state_.SharedEntryList->Count(), 0);

    window_.reset();
    EXPECT_FALSE(state_.ShowScanReferences);
}

} // namespace
} // namespace sorlent::test
