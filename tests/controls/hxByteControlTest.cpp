/*
 * Tests the byte grid control. It shows up to MaxBytes bytes in rows of ten, each byte as a
 * decimal cell and a Windows-1252 character cell, with an offset column and headings that start
 * hidden, and has Expand, Headings and Undo buttons. The fixture shows a control and finds its
 * grid and buttons by name. The tests load bytes with SetByteArray and drive the control through
 * its model, key clicks and mouse clicks, watching the ByteChanged, RowChange, RowColChange,
 * Expand and UndoAll signals. The groups cover loading, typing into cells, cursor reports, the
 * buttons and the host properties.
 */
#include "controls/hxByteControl.h"

#include "controls/ByteGridGeometry.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>

namespace sorlent::test {
namespace {

using Side = ByteGridGeometry::Side;

// Values run from 1 to 200 and repeat, never reaching zero, so storing zero always changes a byte;
// offset 200 holds 1 again.
std::vector<std::uint8_t> Counting(std::size_t count)
{
    std::vector<std::uint8_t> bytes(count);
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<std::uint8_t>(i % 200 + 1);
    return bytes;
}

/// A shown control with its grid and buttons, driven by keys and clicks.
class ByteControl : public testing::Test
{
protected:
    void SetUp() override
    {
        // The control is shown first, so cells can be clicked and opened editors become visible.
        control_.show();
        grid_ = control_.findChild<QTableView*>(QStringLiteral("sggByte"));
        expand_ = control_.findChild<QPushButton*>(QStringLiteral("cmdExpand"));
        headings_ = control_.findChild<QPushButton*>(QStringLiteral("cmdHeadings"));
        undo_ = control_.findChild<QPushButton*>(QStringLiteral("cmdUndo"));
        ASSERT_NE(grid_, nullptr);
        ASSERT_NE(expand_, nullptr);
        ASSERT_NE(headings_, nullptr);
        ASSERT_NE(undo_, nullptr);
    }

    QModelIndex Cell(std::int64_t offset, Side side) const
    {
        const auto cell = ByteGridGeometry::CellOf(offset, side);
        return grid_->model()->index(cell.Row, cell.Column);
    }
    QString Text(std::int64_t offset, Side side) const { return Cell(offset, side).data().toString(); }
    /// Puts the cursor on a cell with a mouse click.
    void ClickCell(std::int64_t offset, Side side)
    {
        const QModelIndex cell = Cell(offset, side);
        // Scrolls first because a cell outside the visible rows has no point to click; the assert
        // confirms the click landed on it.
        grid_->scrollTo(cell);
        QTest::mouseClick(grid_->viewport(), Qt::LeftButton, {}, grid_->visualRect(cell).center());
        ASSERT_EQ(grid_->currentIndex(), cell);
    }
    /// Types keys where a user's keys go: into the open cell editor, else into the grid.
    void Type(const QString& keys)
    {
        // Target is looked up for every key, so the first digit can open an editor and the
        // following digits go into it.
        for (const QChar key : keys)
            QTest::keyClick(Target(), key.toLatin1());
    }
    /// Presses a key and lets the grid finish what it queues (an editor commits Enter after the key).
    void Press(Qt::Key key)
    {
        QTest::keyClick(Target(), key);
        QApplication::processEvents();
    }
    QWidget* Target() const
    {
        // An open editor is found as a visible QLineEdit under the grid; hidden ones are skipped.
        for (auto* editor : grid_->findChildren<QLineEdit*>()) {
            if (editor->isVisible())
                return editor;
        }
        return grid_;
    }
    std::int64_t CursorOffset() const
    {
        const auto offset
            = ByteGridGeometry::OffsetAt({ grid_->currentIndex().row(), grid_->currentIndex().column() });
        // Gives -1 when the current cell has no offset, such as a cell in the offset column.
        return offset.value_or(-1);
    }

    hxByteControl control_;
    QTableView* grid_ = nullptr;
    QPushButton* expand_ = nullptr;
    QPushButton* headings_ = nullptr;
    QPushButton* undo_ = nullptr;
};

// ---- Loading ----------------------------------------------------------------------------------------------

struct ShownRow
{
    // Given is the number of bytes loaded, Rows the row count expected for them, and ExpandEnabled
    // whether Expand is usable, which the cases expect only when there is more than one row.
    std::size_t Given;
    int Rows;
    bool ExpandEnabled;
};

class ByteControlLoad : public ByteControl, public testing::WithParamInterface<ShownRow>
{ };

TEST_P(ByteControlLoad, showsRowsOfTenWithGreyReadOnlyCellsPastTheEnd)
{
    const ShownRow& row = GetParam();
    control_.SetByteArray(Counting(row.Given));
    EXPECT_EQ(grid_->model()->rowCount(), row.Rows);
    EXPECT_EQ(expand_->isEnabled(), row.ExpandEnabled);
    const std::int64_t shown
        = std::min<std::int64_t>(static_cast<std::int64_t>(row.Given), hxByteControl::MaxBytes);
    // Checks from three bytes before the shown end through the last row. Cells holding a byte are
    // editable and have text; cells past the end are grey E0E0E0, read-only and blank. With 11
    // bytes this covers offsets 8 to 19.
    for (std::int64_t offset = std::max<std::int64_t>(shown - 3, 0); offset < row.Rows * 10; ++offset) {
        for (const Side side : { Side::Byte, Side::Character }) {
            const QModelIndex cell = Cell(offset, side);
            const bool holds = offset < shown;
            EXPECT_EQ(bool(cell.flags() & Qt::ItemIsEditable), holds) << offset;
            EXPECT_EQ(cell.data(Qt::BackgroundRole).value<QColor>() == QColor(0xE0, 0xE0, 0xE0), !holds)
                << offset;
            EXPECT_EQ(cell.data().toString().isEmpty(), !holds) << offset;
        }
    }
}

// 65537 bytes are cut to MaxBytes, 65536, which need 6554 rows, the last holding six bytes; zero
// bytes give zero rows.
INSTANTIATE_TEST_SUITE_P(Counts, ByteControlLoad,
    testing::Values(ShownRow { 0, 0, false }, ShownRow { 1, 1, false }, ShownRow { 10, 1, false },
        ShownRow { 11, 2, true }, ShownRow { 65537, 6554, true }));

TEST_F(ByteControl, showsOffsetsBytesAndWindows1252Characters)
{
    std::vector<std::uint8_t> bytes(0x20);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(0x80 + i);
    // Byte 3 becomes zero, 4 a comma and 5 'A'; the rest run upward from 0x80.
    bytes[3] = 0;
    bytes[4] = 44;
    bytes[5] = 'A';
    control_.SetByteArray(bytes);

    // Row 2 begins at offset 20, shown in seven digits in the offset column.
    EXPECT_EQ(grid_->model()->index(2, ByteGridGeometry::OffsetColumn).data().toString(), "0000020");
    EXPECT_EQ(Text(0, Side::Byte), "128");
    EXPECT_EQ(Text(0, Side::Character), QString(QChar(0x20AC))) << "0x80 is the euro sign";
    EXPECT_EQ(Text(3, Side::Byte), "0");
    EXPECT_EQ(Text(3, Side::Character), " ") << "a zero byte shows blank";
    EXPECT_EQ(Text(4, Side::Character), ",");
    EXPECT_EQ(Text(5, Side::Character), "A") << "the character after a comma keeps its own cell";
    EXPECT_EQ(grid_->model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "000");
    EXPECT_EQ(grid_->model()->headerData(20, Qt::Horizontal, Qt::DisplayRole).toString(), "9");
}

TEST_F(ByteControl, charactersOfEveryByteFrom0x80To0x9FAndTheEuroSignRoundTrip)
{
    control_.SetByteArray(std::vector<std::uint8_t>(0x20, 0));
    QAbstractItemModel& model = *grid_->model();
    // Store each byte through the decimal side, read its character and commit that character elsewhere.
    for (int i = 0; i < 0x20; ++i) {
        // Each byte from 0x80 to 0x9F is stored as a number to read the character shown, reset to
        // zero so the next store is a real change, then stored back through the character side,
        // where the byte must return.
        ASSERT_TRUE(model.setData(Cell(i, Side::Byte), QString::number(0x80 + i)));
        const QString character = Text(i, Side::Character);
        ASSERT_TRUE(model.setData(Cell(i, Side::Byte), "0"));
        ASSERT_TRUE(model.setData(Cell(i, Side::Character), character)) << i;
        EXPECT_EQ(control_.CurrentBytes()[static_cast<std::size_t>(i)], 0x80 + i) << i;
    }
    // The euro sign maps back to 0x80.
    ASSERT_TRUE(model.setData(Cell(0, Side::Character), QString(QChar(0x20AC))));
    EXPECT_EQ(control_.CurrentBytes()[0], 0x80);
}

TEST_F(ByteControl, aCharacterOutsideTheCodePageIsRefused)
{
    control_.SetByteArray({ 7 });
    QSignalSpy changed(&control_, &hxByteControl::ByteChanged);
    // A character outside the code page and a decimal that is not a number are both refused, with
    // no signal and no change.
    EXPECT_FALSE(grid_->model()->setData(Cell(0, Side::Character), QString(QChar(0x3A9))));
    EXPECT_FALSE(grid_->model()->setData(Cell(0, Side::Byte), "7x"));
    EXPECT_EQ(control_.CurrentBytes(), std::vector<std::uint8_t> { 7 });
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(ByteControl, aLoadReportsNoCursorMoveAndKeepsTheLayoutStates)
{
    // A cursor and toggled layout are set up before the reload, which must not report a move or
    // reset the button captions.
    control_.SetByteArray(Counting(30));
    ClickCell(12, Side::Byte);
    control_.ToggleExpand();
    control_.ToggleHeadings();
    QSignalSpy rows(&control_, &hxByteControl::RowChange);
    QSignalSpy cells(&control_, &hxByteControl::RowColChange);
    control_.SetByteArray(Counting(25));
    EXPECT_EQ(rows.count(), 0);
    EXPECT_EQ(cells.count(), 0);
    EXPECT_EQ(expand_->text(), "Contract");
    EXPECT_EQ(headings_->text(), "Hide Headings");
}

TEST_F(ByteControl, loadingTheMostBytesIsQuick)
{
    // Only the row count is asserted; the time is printed for reading, not checked.
    const auto bytes = Counting(hxByteControl::MaxBytes);
    const auto start = std::chrono::steady_clock::now();
    control_.SetByteArray(bytes);
    QApplication::processEvents();
    const auto elapsed = std::chrono::steady_clock::now() - start;
    std::cout << "SetByteArray of 65,536 bytes until shown: "
              << std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count() / 1000.0 << " ms\n";
    EXPECT_EQ(grid_->model()->rowCount(), 6554);
}

// ---- Typing ----------------------------------------------------------------------------------------------

TEST_F(ByteControl, threeDigitsCommitOnceCutTo255AndMoveToTheNextByte)
{
    control_.SetByteArray(Counting(20));
    ClickCell(0, Side::Byte);
    QSignalSpy changed(&control_, &hxByteControl::ByteChanged);
    QSignalSpy cells(&control_, &hxByteControl::RowColChange);
    // "300" commits on its third key without Enter; 300 is more than a byte holds, so 255 (0xFF)
    // is stored, and the cursor moves to offset 1 with one RowColChange.
    Type("300");
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toInt(), 0);
    EXPECT_EQ(changed[0][1].value<std::uint8_t>(), 255);
    EXPECT_EQ(Text(0, Side::Byte), "255");
    EXPECT_EQ(Text(0, Side::Character), QString(QChar(0xFF)));
    EXPECT_EQ(CursorOffset(), 1);
    ASSERT_EQ(cells.count(), 1);
    EXPECT_EQ(cells[0][0].toInt(), 1);
}

TEST_F(ByteControl, fewerDigitsCommitOnEnterAndStay)
{
    control_.SetByteArray(Counting(20));
    ClickCell(4, Side::Byte);
    QSignalSpy changed(&control_, &hxByteControl::ByteChanged);
    // One digit leaves the editor open; Return commits it, and the cursor stays at offset 4.
    Type("7");
    Press(Qt::Key_Return);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(control_.CurrentBytes()[4], 7);
    EXPECT_EQ(CursorOffset(), 4);
}

TEST_F(ByteControl, aFullEntryInTheLastByteColumnMovesToTheNextRow)
{
    control_.SetByteArray(Counting(20));
    // Offset 9 is the last byte column of row 0, so a full entry moves the cursor to offset 10, at
    // the start of row 1.
    ClickCell(9, Side::Byte);
    Type("123");
    EXPECT_EQ(control_.CurrentBytes()[9], 123);
    EXPECT_EQ(grid_->currentIndex(), Cell(10, Side::Byte));
}

TEST_F(ByteControl, aTypedCharacterStoresItsCodeAndMovesOn)
{
    control_.SetByteArray(Counting(20));
    ClickCell(9, Side::Character);
    QSignalSpy changed(&control_, &hxByteControl::ByteChanged);
    // A character cell commits on one key and stores its code, 107 for 'k', moving from offset 9
    // to 10 on the character side.
    Type("k");
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toInt(), 9);
    EXPECT_EQ(changed[0][1].value<std::uint8_t>(), 'k');
    EXPECT_EQ(Text(9, Side::Byte), "107");
    EXPECT_EQ(grid_->currentIndex(), Cell(10, Side::Character));
}

TEST_F(ByteControl, leavingAnUntouchedEditorStoresNothing)
{
    // Byte 0 is zero and shows blank. On each side F2 opens an editor and Return leaves it
    // unedited, and neither may store anything.
    std::vector<std::uint8_t> bytes { 0, 5 };
    control_.SetByteArray(bytes);
    QSignalSpy changed(&control_, &hxByteControl::ByteChanged);
    for (const Side side : { Side::Character, Side::Byte }) {
        ClickCell(0, side);
        Press(Qt::Key_F2);
        ASSERT_NE(Target(), grid_) << "an editor is open";
        Press(Qt::Key_Return);
    }
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(control_.CurrentBytes(), bytes) << "the blank of a zero byte is not stored as a space";
}

// From is the offset clicked and To the offset the cursor should be on after the key, both on the
// side OnSide.
struct ZeroKeyRow
{
    const char* Name;
    Side OnSide;
    Qt::Key Key;
    std::int64_t From;
    std::int64_t To;
};

// Gives each case its Name, which PrintToStringParamName uses for the test names and failure
// output.
std::ostream& operator<<(std::ostream& out, const ZeroKeyRow& row)
{
    return out << row.Name;
}

class ByteControlZeroKeys : public ByteControl, public testing::WithParamInterface<ZeroKeyRow>
{ };

TEST_P(ByteControlZeroKeys, storeZeroReportItAndMove)
{
    const ZeroKeyRow& row = GetParam();
    control_.SetByteArray(Counting(20));
    ClickCell(row.From, row.OnSide);
    QSignalSpy changed(&control_, &hxByteControl::ByteChanged);
    Press(row.Key);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toInt(), row.From);
    EXPECT_EQ(changed[0][1].value<std::uint8_t>(), 0);
    EXPECT_EQ(control_.CurrentBytes()[static_cast<std::size_t>(row.From)], 0);
    EXPECT_EQ(Text(row.From, Side::Byte), "0");
    EXPECT_EQ(Text(row.From, Side::Character), " ");
    EXPECT_EQ(grid_->currentIndex(), Cell(row.To, row.OnSide));
}

// Backspace stores zero and moves back one, across rows from 10 to 9, and stays put on offset 0;
// Delete stores zero and moves forward, from 9 to the next row's 10.
INSTANTIATE_TEST_SUITE_P(Keys, ByteControlZeroKeys,
    testing::Values(ZeroKeyRow { "backspaceOnAByte", Side::Byte, Qt::Key_Backspace, 5, 4 },
        ZeroKeyRow { "backspaceOnTheFirstByteColumn", Side::Byte, Qt::Key_Backspace, 10, 9 },
        ZeroKeyRow { "deleteOnTheLastByteColumn", Side::Byte, Qt::Key_Delete, 9, 10 },
        ZeroKeyRow { "backspaceOnACharacter", Side::Character, Qt::Key_Backspace, 10, 9 },
        ZeroKeyRow { "deleteOnACharacter", Side::Character, Qt::Key_Delete, 3, 4 },
        ZeroKeyRow { "backspaceOnTheFirstByteStays", Side::Byte, Qt::Key_Backspace, 0, 0 }),
    testing::PrintToStringParamName());

TEST_F(ByteControl, withoutAllowEditNoKeyChangesAByte)
{
    const auto bytes = Counting(20);
    control_.SetByteArray(bytes);
    // With editing off, digits, characters, Backspace and Delete on both sides leave the bytes and
    // the signals untouched.
    control_.SetAllowEdit(false);
    QSignalSpy changed(&control_, &hxByteControl::ByteChanged);
    ClickCell(3, Side::Byte);
    Type("123");
    Press(Qt::Key_Backspace);
    Press(Qt::Key_Delete);
    ClickCell(3, Side::Character);
    Type("x");
    Press(Qt::Key_Delete);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(control_.CurrentBytes(), bytes);
}

// ---- Cursor ----------------------------------------------------------------------------------------------

TEST_F(ByteControl, aCursorMoveReportsTheRowTopThenTheOffsetAndMarksItsPartnerCell)
{
    control_.SetByteArray(Counting(15));
    // Expanded so that the second row, holding offset 13, is shown and can be clicked.
    control_.ToggleExpand();
    QSignalSpy rows(&control_, &hxByteControl::RowChange);
    QSignalSpy cells(&control_, &hxByteControl::RowColChange);
    ClickCell(13, Side::Character);
    ASSERT_EQ(rows.count(), 1);
    ASSERT_EQ(cells.count(), 1);
    EXPECT_EQ(cells[0][0].toInt(), 13);
    const QRect cell = grid_->visualRect(Cell(13, Side::Character));
    // RowChange carries the y of the cursor cell's top in the control's own coordinates.
    EXPECT_EQ(rows[0][0].toInt(), grid_->viewport()->mapTo(&control_, cell.topLeft()).y());
    EXPECT_GT(rows[0][0].toInt(), grid_->y()) << "the second row lies below the grid's top";
    const QColor cursorGrey(0xC0, 0xC0, 0xC0);
    // The cursor cell and its partner on the other side both turn grey C0C0C0; moving on returns
    // the old partner to white.
    EXPECT_EQ(Cell(13, Side::Character).data(Qt::BackgroundRole).value<QColor>(), cursorGrey);
    EXPECT_EQ(Cell(13, Side::Byte).data(Qt::BackgroundRole).value<QColor>(), cursorGrey) << "the partner";

    // Right from character 13 moves to 14, and RowColChange reports it.
    Press(Qt::Key_Right);
    EXPECT_EQ(cells.count(), 2);
    EXPECT_EQ(cells[1][0].toInt(), 14);
    EXPECT_EQ(Cell(13, Side::Byte).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
    Press(Qt::Key_Right);
    EXPECT_EQ(cells[2][0].toInt(), 15) << "a grey cell past the end reports its offset";
}

TEST_F(ByteControl, theOffsetColumnReportsNothing)
{
    control_.SetByteArray(Counting(15));
    // Headings are shown so the offset column can be clicked; a cursor there reports no offset.
    control_.ToggleHeadings();
    QSignalSpy cells(&control_, &hxByteControl::RowColChange);
    const QModelIndex offsetCell = grid_->model()->index(1, ByteGridGeometry::OffsetColumn);
    QTest::mouseClick(grid_->viewport(), Qt::LeftButton, {}, grid_->visualRect(offsetCell).center());
    ASSERT_EQ(grid_->currentIndex(), offsetCell);
    EXPECT_EQ(cells.count(), 0);
}

// ---- Buttons ---------------------------------------------------------------------------------------------

TEST_F(ByteControl, theTogglesChangeCaptionsAndTheRowsShown)
{
    control_.SetByteArray(Counting(45));
    EXPECT_EQ(expand_->text(), "Expand");
    EXPECT_EQ(headings_->text(), "Show Headings");
    EXPECT_EQ(undo_->text(), "Undo Changes to Byte Field");
    EXPECT_TRUE(grid_->horizontalHeader()->isHidden());
    EXPECT_TRUE(grid_->isColumnHidden(ByteGridGeometry::OffsetColumn));
    // Contracted shows one row; expanding 45 bytes shows all five, four row heights taller.
    // Showing the headings adds height again, and the two toggles each emit Expand.
    const int rowHeight = grid_->rowHeight(0);
    const int contracted = control_.sizeHint().height();

    QSignalSpy expanded(&control_, &hxByteControl::Expand);
    QTest::mouseClick(expand_, Qt::LeftButton);
    EXPECT_EQ(expand_->text(), "Contract");
    EXPECT_EQ(control_.sizeHint().height(), contracted + 4 * rowHeight) << "all five rows";
    QTest::mouseClick(headings_, Qt::LeftButton);
    EXPECT_EQ(headings_->text(), "Hide Headings");
    EXPECT_FALSE(grid_->horizontalHeader()->isHidden());
    EXPECT_FALSE(grid_->isColumnHidden(ByteGridGeometry::OffsetColumn));
    EXPECT_GT(control_.sizeHint().height(), contracted + 4 * rowHeight);
    EXPECT_EQ(expanded.count(), 2);

    control_.ToggleExpand();
    control_.ToggleHeadings();
    EXPECT_EQ(expand_->text(), "Expand");
    EXPECT_EQ(headings_->text(), "Show Headings");
    EXPECT_EQ(control_.sizeHint().height(), contracted);
    EXPECT_EQ(expanded.count(), 4);
}

TEST_F(ByteControl, aHostThatCapsTheHeightGetsAGridThatScrolls)
{
    // 2000 bytes make 200 rows. The control is sized to only three rows above its minimum, so the
    // grid must scroll, and Ctrl+End to row 199 must bring the cursor into view.
    control_.SetByteArray(Counting(2000));
    control_.ToggleExpand();
    const int capped = control_.minimumSizeHint().height() + 3 * grid_->rowHeight(0);
    ASSERT_LT(capped, control_.sizeHint().height());
    control_.resize(control_.sizeHint().width(), capped);
    QApplication::processEvents();
    EXPECT_GT(grid_->verticalScrollBar()->maximum(), 0);
    ClickCell(20, Side::Byte);
    QTest::keyClick(grid_, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(grid_->currentIndex().row(), 199);
    EXPECT_TRUE(grid_->viewport()->rect().contains(grid_->visualRect(grid_->currentIndex()).center()))
        << "the cursor scrolls into view";
}

TEST_F(ByteControl, aDoubleClickOnAButtonActsOnce)
{
    control_.SetByteArray(Counting(45));
    QSignalSpy expanded(&control_, &hxByteControl::Expand);
    // A double click arrives as a click, then a press with a double-click event, then a release.
    QTest::mouseClick(expand_, Qt::LeftButton);
    // The press and the double-click event after the first click must not toggle again, so Expand
    // fires once.
    QTest::mousePress(expand_, Qt::LeftButton);
    QTest::mouseDClick(expand_, Qt::LeftButton);
    QTest::mouseRelease(expand_, Qt::LeftButton);
    EXPECT_EQ(expanded.count(), 1);
    EXPECT_EQ(expand_->text(), "Contract");
}

TEST_F(ByteControl, undoRestoresTheLoadedBytesAndSaysSo)
{
    // 65537 bytes load as 65536; after two edits, Undo restores that cut copy, emits UndoAll once
    // and reports no cursor move.
    auto bytes = Counting(65537);
    control_.SetByteArray(bytes);
    ClickCell(2, Side::Byte);
    Type("9");
    Press(Qt::Key_Return);
    // Return left the cursor on offset 2, so Delete zeroes the same byte.
    Press(Qt::Key_Delete);
    ASSERT_NE(control_.CurrentBytes()[2], bytes[2]);
    QSignalSpy undone(&control_, &hxByteControl::UndoAll);
    QSignalSpy cells(&control_, &hxByteControl::RowColChange);
    QTest::mouseClick(undo_, Qt::LeftButton);
    EXPECT_EQ(undone.count(), 1);
    EXPECT_EQ(cells.count(), 0);
    bytes.resize(hxByteControl::MaxBytes);
    EXPECT_EQ(control_.CurrentBytes(), bytes);
    EXPECT_EQ(Text(2, Side::Byte), QString::number(bytes[2]));
    EXPECT_EQ(grid_->model()->rowCount(), 6554);
}

TEST_F(ByteControl, hostPropertiesReachTheGrid)
{
    control_.SetByteArray(Counting(3));
    // The back colour reaches cells holding bytes; offset 5, past the three loaded, keeps the grey
    // of empty cells.
    control_.SetBackColor(QColor(0xF0, 0xF0, 0xF0));
    EXPECT_EQ(control_.BackColor(), QColor(0xF0, 0xF0, 0xF0));
    EXPECT_EQ(Cell(1, Side::Byte).data(Qt::BackgroundRole).value<QColor>(), QColor(0xF0, 0xF0, 0xF0));
    EXPECT_EQ(Cell(5, Side::Byte).data(Qt::BackgroundRole).value<QColor>(), QColor(0xE0, 0xE0, 0xE0));
    // Disabling the control disables its grid as well.
    control_.SetEnabled(false);
    EXPECT_FALSE(control_.Enabled());
    EXPECT_FALSE(grid_->isEnabled());
    EXPECT_EQ(hxByteControl::MaxBytes, 65536);
}

} // namespace
} // namespace sorlent::test
