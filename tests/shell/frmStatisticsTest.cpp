/*
 * Tests the statistics dialog for the current file: name, size, type, record count, the per-type
 * record table and the master list, along with focus order and the rule that ShowStatistics keeps
 * one dialog open at a time. The Statistics fixture builds files with DataFileBuilder and makes
 * them current; the last test opens the dialog through the main window's command instead.
 */
#include "shell/frmStatistics.h"
#include "shell/MainWindowFixture.h"
#include "shell/StatisticsAndDumpFixture.h"
#include "support/KeyboardPath.h"

#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace sorlent::test {
namespace {

class Statistics : public CurrentFileTest
{
protected:
    // Fixes the locale to US English so sizes group with commas, as in 1,234,567, and restores the
    // system locale afterwards.
    Statistics() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    ~Statistics() override { QLocale::setDefault(QLocale::system()); }

    QString Text(const frmStatistics& dialog, const char* name) const
    {
        return dialog.findChild<QLabel*>(QString::fromLatin1(name))->text();
    }
    // Reads grid sggStats0 or sggStats1 as one comma-joined string per row.
    static QStringList Rows(const frmStatistics& dialog, int grid)
    {
        const auto* table = dialog.findChild<QTableWidget*>(QStringLiteral("sggStats%1").arg(grid));
        QStringList rows;
        for (int row = 0; row < table->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < table->columnCount(); ++column)
                cells << table->item(row, column)->text();
            rows << cells.join(u',');
        }
        return rows;
    }
};

TEST_F(Statistics, summarisesTheCurrentFileWithGroupedFigures)
{
    DataFileBuilder builder;
    builder.Header();
    // Three GMST, one BOOK and then a fourth GMST, so the table must count GMST 4 and still list
    // it before BOOK.
    for (int n = 0; n < 3; ++n)
        builder.Record("GMST").SubZ("NAME", "s" + std::to_string(n));
    builder.Record("BOOK").SubZ("NAME", "bk");
    builder.Record("GMST").SubZ("NAME", "late");
    auto file = MakeCurrent(builder);
    file->FileSize = 1234567;
    file->esMasterFiles->Add("Morrowind.esm", 1);
    file->esMasterFiles->Add("Tribunal.esm", 2);

    frmStatistics dialog(state_, &owner_);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Statistics"));
    EXPECT_EQ(Text(dialog, "lblFileName"), QStringLiteral(" Plugin.esp"));
    EXPECT_EQ(Text(dialog, "lblFileSize"), QStringLiteral(" 1,234,567 bytes"));
    // Five records plus the header give 6.
    EXPECT_EQ(Text(dialog, "lblTotalRecords"), QStringLiteral(" 6")) << "the header counts";
    EXPECT_EQ(Rows(dialog, 0), (QStringList { "TES3,1", "GMST,4", "BOOK,1" })) << "in the order first met";
    EXPECT_EQ(Rows(dialog, 1), (QStringList { "Morrowind.esm", "Tribunal.esm" }));
}

TEST_F(Statistics, tabGoesFromGridToGridToOkAndTheArrowsMoveWithinAGrid)
{
    DataFileBuilder builder;
    builder.Header();
    builder.Record("GMST").SubZ("NAME", "s");
    builder.Record("BOOK").SubZ("NAME", "bk");
    MakeCurrent(builder)->esMasterFiles->Add("Morrowind.esm", 1);
    frmStatistics dialog(state_, &owner_);
    auto* types = dialog.findChild<QTableWidget*>(QStringLiteral("sggStats0"));
    auto* masters = dialog.findChild<QTableWidget*>(QStringLiteral("sggStats1"));
    ASSERT_TRUE(FocusIn(dialog, *types));
    types->setCurrentCell(0, 0);

    // Down moves within the types grid rather than leaving it.
    QTest::keyClick(types, Qt::Key_Down);
    EXPECT_EQ(types->currentRow(), 1);
    // The next two Tab stops must be the masters grid and then OK.
    EXPECT_EQ(FocusPath(2),
        (std::vector<QWidget*> { masters, dialog.findChild<QPushButton*>(QStringLiteral("cmdOK")) }));
}

TEST_F(Statistics, aHeaderOnlyFileHasOneRecordAndNoDependencies)
{
    MakeCurrent(DataFileBuilder().Header(1), "Master.esm");
    frmStatistics dialog(state_, &owner_);
    EXPECT_EQ(Text(dialog, "lblTotalRecords"), QStringLiteral(" 1"));
    EXPECT_TRUE(Rows(dialog, 1).isEmpty());
    EXPECT_TRUE(messages_.Messages.empty());
}

TEST_F(Statistics, theFileTypeIsNamedAndAFileWithoutAHeaderIsIndeterminate)
{
    MakeCurrent(DataFileBuilder().Record("GMST").SubZ("NAME", "sAlone"));
    frmStatistics dialog(state_, &owner_);
    EXPECT_EQ(Text(dialog, "lblFileType"), QStringLiteral(" Indeterminate (no header information)"));
    // Codes 0, 1 and 2 each name a type; any other code, such as 7, reads as indeterminate.
    EXPECT_EQ(frmStatistics::FileTypeText(0), QStringLiteral(" Master file"));
    EXPECT_EQ(frmStatistics::FileTypeText(1), QStringLiteral(" Plugin file"));
    EXPECT_EQ(frmStatistics::FileTypeText(2), QStringLiteral(" Saved game file"));
    EXPECT_EQ(frmStatistics::FileTypeText(7), QStringLiteral(" Indeterminate (no header information)"));
}

TEST_F(Statistics, oneDialogKeepsTheFiguresOfItsLoadUntilItCloses)
{
    auto file = MakeCurrent(DataFileBuilder().Header());
    owner_.show();
    QPointer<frmStatistics> first = frmStatistics::ShowStatistics(state_, &owner_);
    // A size changed while the dialog is open must not reach it: the second call returns the same
    // dialog, still showing the old figure.
    file->FileSize = 2000;
    EXPECT_EQ(frmStatistics::ShowStatistics(state_, &owner_), first);
    EXPECT_NE(Text(*first, "lblFileSize"), QStringLiteral(" 2,000 bytes"));

    // Escape closes the dialog, and sending deferred deletes at once destroys it so the pointer
    // becomes null.
    QTest::keyClick(first, Qt::Key_Escape);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    QPointer<frmStatistics> second = frmStatistics::ShowStatistics(state_, &owner_);
    // A new dialog reads the current size.
    EXPECT_EQ(Text(*second, "lblFileSize"), QStringLiteral(" 2,000 bytes"));
    second->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(second.isNull());
}

TEST_F(MainWindowTest, theStatisticsCommandShowsTheDialogOwnedByTheMainWindow)
{
    Open("/data/Plugin.esp", "Plugin.esp");
    Start();
    window_->ClickFileButton("/data/Plugin.esp");
    QAction* statistics = Command(CommandId::mnuFileStatistics);
    ASSERT_TRUE(statistics->isEnabled());
    statistics->trigger();
    // The dialog is found among the main window's children, which shows the window owns it.
    auto* dialog = window_->findChild<frmStatistics*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(
        dialog->findChild<QLabel*>(QStringLiteral("lblFileName"))->text(), QStringLiteral(" Plugin.esp"));
    EXPECT_TRUE(messages_.Messages.empty());
}

} // namespace
} // namespace sorlent::test
