#pragma once

#include "controls/ByteGridBytes.h"
#include "controls/ByteGridGeometry.h"

#include <QAbstractTableModel>
#include <QColor>

#include <cstdint>
#include <optional>

namespace sorlent {

/// The byte grid's table as a Qt model over ByteGridBytes (layout in ByteGridGeometry): offsets, bytes
/// in decimal and bytes as windows-1252 characters. Cells past the last byte are grey and read-only;
/// the cursor cell and its partner (the other rendering of its byte) are drawn in the cursor colour.
class ByteGridModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    /// Offset cells, heading cells and cells past the last byte.
    static inline const QColor GreyBack { 0xE0, 0xE0, 0xE0 };
    /// The cursor cell and its partner.
    static inline const QColor CursorBack { 0xC0, 0xC0, 0xC0 };

    explicit ByteGridModel(ByteGridBytes& bytes, QObject* parent = nullptr);

    /// Shows the bytes anew after a load or an undo.
    void Reload();

    [[nodiscard]] bool AllowEdit() const noexcept { return allowEdit_; }
    void SetAllowEdit(bool allow);
    /// The back colour of the cells that hold a byte.
    [[nodiscard]] QColor BackColor() const { return backColor_; }
    void SetBackColor(const QColor& colour);
    /// Marks the cursor cell `current` and its partner (an offset cell has none).
    void SetCursor(const QModelIndex& current);

    /// The offset a cell stands for (also past the last byte); none for an offset cell.
    [[nodiscard]] std::optional<std::int64_t> OffsetOf(const QModelIndex& cell) const;
    /// The cell of `offset` on a side; invalid when the table has no such row.
    [[nodiscard]] QModelIndex CellOf(std::int64_t offset, ByteGridGeometry::Side side) const;
    /// Stores 0 in the byte of an editable cell (Backspace, Delete); false when nothing was stored.
    bool StoreZero(const QModelIndex& cell);

    // ---- QAbstractItemModel ------------------------------------------------------------------------------

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    /// The commit of an edited byte or character cell; true only when a byte was stored.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    /// A byte was stored; emitted once for every stored edit.
    void ByteStored(int offset, std::uint8_t value);

private:
    [[nodiscard]] bool HoldsByte(const QModelIndex& cell) const;
    /// Emits ByteStored and redraws both renderings of the byte.
    bool Stored(const QModelIndex& cell, const ByteCommit& commit);

    ByteGridBytes& bytes_;
    bool allowEdit_ = true;
    QColor backColor_ { Qt::white };
    QPersistentModelIndex cursor_;
    QPersistentModelIndex partner_;
};

} // namespace sorlent
