#pragma once

#include <QTableView>

namespace sorlent {

class ByteGridModel;

/// The byte grid's table: offsets, bytes and characters in one view, so that both sides share one
/// cursor and one scroll position. Its size hint shows a given number of rows without scrolling
/// sideways. Backspace and Delete store 0 in the cursor's byte and move back or on; a full entry moves
/// on to the next byte of the same side.
class ByteGridView final : public QTableView
{
    Q_OBJECT

public:
    explicit ByteGridView(ByteGridModel& model, QWidget* parent = nullptr);

    /// Shows or hides the heading row and the offset column.
    void SetHeadingsShown(bool shown);
    /// The number of rows the size hint makes room for.
    void SetRowsShown(int rows);
    /// Moves the cursor `steps` bytes on (or back) on its side, when the table has that cell.
    void StepCursor(int steps);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    /// Typing never jumps to a cell that starts with the keys typed: keys edit bytes or do nothing.
    void keyboardSearch(const QString&) override { }

signals:
    /// The cursor moved to `current`, after the view scrolled to it.
    void CursorMoved(const QModelIndex& current);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    [[nodiscard]] QSize HintForRows(int rows) const;

    ByteGridModel& model_;
    int rowsShown_ = 1;
};

} // namespace sorlent
