#pragma once

#include <cstdint>
#include <optional>

namespace sorlent {

/// Where the bytes sit in the byte grid's table: one row per ten bytes; column 0 holds the row's first
/// offset, columns 1-10 the row's bytes in decimal and columns 11-20 the same bytes as characters, so
/// that both renderings of a byte share one row and one scroll position.
class ByteGridGeometry
{
public:
    static constexpr int BytesPerRow = 10;
    static constexpr int OffsetColumn = 0;
    static constexpr int FirstByteColumn = 1;
    static constexpr int FirstCharacterColumn = FirstByteColumn + BytesPerRow;
    static constexpr int ColumnCount = FirstCharacterColumn + BytesPerRow;

    /// The three kinds of column.
    enum class Side
    {
        Offset,
        Byte,
        Character
    };

    struct Cell
    {
        int Row = 0;
        int Column = 0;
        bool operator==(const Cell&) const = default;
    };

    /// Rows needed for `byteCount` bytes: the last row may be partial.
    [[nodiscard]] static int RowCount(std::int64_t byteCount) noexcept
    {
        return static_cast<int>((byteCount + BytesPerRow - 1) / BytesPerRow);
    }

    [[nodiscard]] static Side SideOf(int column) noexcept
    {
        if (column < FirstByteColumn)
            return Side::Offset;
        return column < FirstCharacterColumn ? Side::Byte : Side::Character;
    }

    /// The first offset of a row, shown in its offset column.
    [[nodiscard]] static std::int64_t RowOffset(int row) noexcept
    {
        return static_cast<std::int64_t>(row) * BytesPerRow;
    }

    /// The offset a byte or character cell stands for, also past the last byte; none for the offset
    /// column.
    [[nodiscard]] static std::optional<std::int64_t> OffsetAt(Cell cell) noexcept
    {
        switch (SideOf(cell.Column)) {
        case Side::Byte:
            return RowOffset(cell.Row) + (cell.Column - FirstByteColumn);
        case Side::Character:
            return RowOffset(cell.Row) + (cell.Column - FirstCharacterColumn);
        case Side::Offset:
            break;
        }
        return std::nullopt;
    }

    /// The cell of `offset` on the byte or the character side.
    [[nodiscard]] static Cell CellOf(std::int64_t offset, Side side) noexcept
    {
        const int first = side == Side::Character ? FirstCharacterColumn : FirstByteColumn;
        return { static_cast<int>(offset / BytesPerRow), first + static_cast<int>(offset % BytesPerRow) };
    }

    /// The other rendering of the same byte: the character cell of a byte cell and the other way round;
    /// none for the offset column.
    [[nodiscard]] static std::optional<int> PartnerColumn(int column) noexcept
    {
        switch (SideOf(column)) {
        case Side::Byte:
            return column + BytesPerRow;
        case Side::Character:
            return column - BytesPerRow;
        case Side::Offset:
            break;
        }
        return std::nullopt;
    }
};

} // namespace sorlent
