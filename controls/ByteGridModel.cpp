/*
 * Presents ByteGridBytes as a Qt table laid out by ByteGridGeometry. data() renders each cell for
 * each role, and flags() lets only cells that hold a byte be edited. setData() and StoreZero()
 * hand edits to ByteGridBytes, and every stored commit passes through Stored(), which redraws both
 * renderings of the byte and emits ByteStored. The cursor and its partner are kept as persistent
 * indexes for the background role, and SetCursor() and Reload() keep them current.
 */
#include "controls/ByteGridModel.h"

#include "platform/qt/Windows1252.h"

#include <array>

namespace sorlent {

namespace {

using Side = ByteGridGeometry::Side;

/// The character of every byte value, taken once from the code-page helper.
const std::array<QChar, 256>& CharacterOfByte()
{
    // Built once on first use: each byte value is converted alone as a one-byte string and the
    // first character of the result is kept, so data() never converts while painting.
    static const auto table = [] {
        std::array<QChar, 256> characters;
        for (int code = 0; code < 256; ++code) {
            const char byte = static_cast<char>(code);
            characters[static_cast<std::size_t>(code)] = FromWindows1252(std::string_view(&byte, 1)).at(0);
        }
        return characters;
    }();
    return table;
}

// Does not check validity; callers check the index first.
ByteGridGeometry::Cell CellAt(const QModelIndex& index)
{
    return { index.row(), index.column() };
}

} // namespace

ByteGridModel::ByteGridModel(ByteGridBytes& bytes, QObject* parent)
    : QAbstractTableModel(parent)
    , bytes_(bytes)
{ }

void ByteGridModel::Reload()
{
    beginResetModel();
    // After the reset no cell keeps the cursor colour; the view's next current change marks the
    // cursor again through SetCursor.
    cursor_ = partner_ = QModelIndex();
    endResetModel();
}

void ByteGridModel::SetAllowEdit(bool allow)
{
    // Editability lives in flags(), which a view reads before it opens an editor.
    allowEdit_ = allow;
}

void ByteGridModel::SetBackColor(const QColor& colour)
{
    backColor_ = colour;
    // An empty table has no cells to repaint, and index(-1, -1) would be invalid.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), { Qt::BackgroundRole });
}

void ByteGridModel::SetCursor(const QModelIndex& current)
{
    // The old cells are copied before they are overwritten, so both the old pair and the new pair
    // are repainted. Example: moving to row 2, column 3 (offset 22) marks column 13 as the
    // partner.
    const QModelIndex oldCells[] = { cursor_, partner_ };
    const auto column = current.isValid() ? ByteGridGeometry::PartnerColumn(current.column()) : std::nullopt;
    cursor_ = current;
    partner_ = column ? current.siblingAtColumn(*column) : QModelIndex();
    for (const QModelIndex& cell :
        { oldCells[0], oldCells[1], QModelIndex(cursor_), QModelIndex(partner_) }) {
        if (cell.isValid())
            emit dataChanged(cell, cell, { Qt::BackgroundRole });
    }
}

std::optional<std::int64_t> ByteGridModel::OffsetOf(const QModelIndex& cell) const
{
    if (!cell.isValid())
        return std::nullopt;
    return ByteGridGeometry::OffsetAt(CellAt(cell));
}

QModelIndex ByteGridModel::CellOf(std::int64_t offset, Side side) const
{
    // A negative offset would reach a wrong column: -1 on the byte side gives row 0, column 0, the
    // offset column. A row past the table gives an invalid index from index().
    if (offset < 0)
        return {};
    const auto cell = ByteGridGeometry::CellOf(offset, side);
    return index(cell.Row, cell.Column);
}

bool ByteGridModel::HoldsByte(const QModelIndex& cell) const
{
    const auto offset = OffsetOf(cell);
    return offset && bytes_.Holds(*offset);
}

bool ByteGridModel::StoreZero(const QModelIndex& cell)
{
    // An editable cell always holds a byte, so the offset dereferenced below is present.
    if (!(flags(cell) & Qt::ItemIsEditable))
        return false;
    return Stored(cell, bytes_.StoreZero(*OffsetOf(cell)));
}

bool ByteGridModel::Stored(const QModelIndex& cell, const ByteCommit& commit)
{
    if (!commit.Stored())
        return false;
    // Only editable byte or character cells reach this point, so the partner column exists; both
    // renderings show the same byte and are redrawn together.
    const auto partner = cell.siblingAtColumn(*ByteGridGeometry::PartnerColumn(cell.column()));
    emit dataChanged(cell, cell, { Qt::DisplayRole, Qt::EditRole });
    emit dataChanged(partner, partner, { Qt::DisplayRole, Qt::EditRole });
    emit ByteStored(static_cast<int>(*OffsetOf(cell)), commit.Value);
    return true;
}

int ByteGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : bytes_.RowCount();
}

int ByteGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ByteGridGeometry::ColumnCount;
}

QVariant ByteGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const auto side = ByteGridGeometry::SideOf(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        // Row 3 shows as 0000030: the row's first offset, padded with zeros to seven digits.
        if (side == Side::Offset)
            return QStringLiteral("%1").arg(
                ByteGridGeometry::RowOffset(index.row()), 7, 10, QLatin1Char('0'));
        if (!HoldsByte(index))
            return {};
        // Indexing Current() by the offset relies on the HoldsByte check above.
        const auto byte = bytes_.Current()[static_cast<std::size_t>(*OffsetOf(index))];
        if (side == Side::Byte)
            return QString::number(byte);
        // A zero byte shows as a blank but edits as empty text, so that an untouched editor commits 0.
        if (role == Qt::EditRole && byte == 0)
            return QString();
        return QString(CharacterOfByte()[ByteGridBytes::ShownCode(byte)]);
    }
    case Qt::BackgroundRole:
        if (side == Side::Offset || !HoldsByte(index))
            return GreyBack;
        // Grey also marks cells past the last byte, which can still hold the cursor.
        return index == cursor_ || index == partner_ ? CursorBack : backColor_;
    case Qt::TextAlignmentRole:
        return side == Side::Byte ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant(Qt::AlignCenter);
    default:
        return {};
    }
}

bool ByteGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // A wrong role or a read-only cell returns before OffsetOf, so the dereference below only sees
    // cells that hold a byte.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const auto offset = *OffsetOf(index);
    const QString text = value.toString();
    if (ByteGridGeometry::SideOf(index.column()) == Side::Byte)
        return Stored(index, bytes_.CommitDecimal(offset, text.toStdString()));
    // The first character (one or two UTF-16 units) is the one typed.
    const qsizetype units = !text.isEmpty() && text.at(0).isHighSurrogate() ? 2 : 1;
    // Text that has no windows-1252 encoding is passed to CommitCharacter as nullopt.
    const auto encoded = ToWindows1252Checked(text.left(units));
    return Stored(index,
        bytes_.CommitCharacter(offset, encoded ? std::optional<std::string_view>(*encoded) : std::nullopt));
}

Qt::ItemFlags ByteGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Every valid cell, including offset cells and cells past the end, is selectable so the cursor
    // can rest there; only editing is gated.
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (allowEdit_ && HoldsByte(index))
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant ByteGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (ByteGridGeometry::SideOf(section)) {
    case Side::Offset:
        return QStringLiteral("Offset");
    case Side::Byte:
        // Byte columns are headed 000 to 009 and character columns 0 to 9; section 4 is byte
        // column 003.
        return QStringLiteral("%1").arg(section - ByteGridGeometry::FirstByteColumn, 3, 10, QLatin1Char('0'));
    case Side::Character:
        return QString::number(section - ByteGridGeometry::FirstCharacterColumn);
    }
    return {};
}

} // namespace sorlent
