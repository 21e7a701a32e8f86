#pragma once

#include "controls/ByteGridBytes.h"

#include <QColor>
#include <QWidget>

#include <cstdint>

class QPushButton;

namespace sorlent {

class ByteGridModel;
class ByteGridView;

/// A byte array shown ten bytes to a row, in decimal beside the same bytes as windows-1252 characters,
/// edited in either rendering. The control keeps its own copy of the bytes and reports every stored
/// change through ByteChanged; "Undo Changes to Byte Field" puts back the bytes last loaded.
///
/// It starts contracted (one row shown) with the headings hidden. Expanded, its size hint shows every
/// row; a host may cap its height, and the grid then scrolls inside.
class hxByteControl final : public QWidget
{
    Q_OBJECT

public:
    /// The most bytes shown and edited; a longer array is kept whole for Undo.
    static constexpr int MaxBytes = static_cast<int>(ByteGridBytes::MaxBytes);

    explicit hxByteControl(QWidget* parent = nullptr);
    ~hxByteControl() override;

    /// Loads the bytes to show. Keeps the expanded and headings states and reports no cursor move.
    void SetByteArray(Bytes bytes);
    /// The bytes as shown and edited (at most MaxBytes).
    [[nodiscard]] const Bytes& CurrentBytes() const noexcept { return bytes_.Current(); }

    /// As a click on "Expand"/"Contract".
    void ToggleExpand();
    /// As a click on "Show Headings"/"Hide Headings".
    void ToggleHeadings();
    [[nodiscard]] bool Expanded() const noexcept { return expanded_; }
    /// The most rows the expanded grid shows before it scrolls inside; 0 (the default) shows them all.
    void SetMaxRowsShown(int rows);
    /// The height of one row of the grid, in pixels: the band whose top RowChange reports.
    [[nodiscard]] int RowHeight() const;
    [[nodiscard]] bool HeadingsShown() const noexcept { return headingsShown_; }

    /// Whether the grid takes the cursor and input; the buttons stay as they are.
    [[nodiscard]] bool Enabled() const;
    void SetEnabled(bool enabled);
    /// The back colour of the cells that hold a byte (white by default).
    [[nodiscard]] QColor BackColor() const;
    void SetBackColor(const QColor& colour);
    /// Whether typing, Backspace and Delete change bytes.
    [[nodiscard]] bool AllowEdit() const;
    void SetAllowEdit(bool allow);

signals:
    /// "Undo Changes to Byte Field" restored the loaded bytes; the host puts back its own copy.
    void UndoAll();
    /// A byte was stored at 0-based `offset`.
    void ByteChanged(int offset, std::uint8_t value);
    /// The user moved the cursor: `position` is the top of the cursor's row in this control's
    /// coordinates (pixels). Emitted before RowColChange.
    void RowChange(int position);
    /// The control changed its height (expanded, contracted, headings shown or hidden).
    void Expand();
    /// The user moved the cursor to the cell of `offset`, also one past the last byte (hosts check the
    /// range); not emitted for the offset column.
    void RowColChange(int offset);

private:
    /// Lays the grid out for the expanded and headings states and the byte count.
    void DoExpandAndHeadings();
    void ShowBytes();
    void ReportCursor(const QModelIndex& current);
    void Undo();

    ByteGridBytes bytes_;
    ByteGridModel* model_ = nullptr;
    ByteGridView* grid_ = nullptr;
    QPushButton* expandButton_ = nullptr;
    QPushButton* headingsButton_ = nullptr;
    bool expanded_ = false;
    int maxRowsShown_ = 0;
    bool headingsShown_ = false;
    bool loading_ = false;
};

} // namespace sorlent
