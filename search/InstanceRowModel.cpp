/*
 * Serves the Find All Instances rows to Qt views as a flat table. Rows handed to Add wait in a
 * pending list until Flush moves them all into the shown list under a single insert notification,
 * and Clear empties both lists with one model reset. Captions and widths come from one fixed table
 * indexed by the Column enum. The icon column answers with the record type's picture, and with the
 * type as text for tooltips and screen readers; every other column shows one string field of the
 * row.
 */
#include "search/InstanceRowModel.h"

#include "app/RecordTypeIcons.h"
#include "app/ShellText.h"

#include <array>
#include <iterator>

namespace sorlent {

namespace {

// One column's header caption and designed width.
struct ColumnSpec
{
    const char* Caption;
    int WidthTwips;
};

// Indexed by Column value, so the entries must stay in the enum's order.
constexpr std::array<ColumnSpec, InstanceRowModel::ColumnCount> Columns = { {
    { "Recordkey", 1200 },
    { "Icon", 495 },
    { "Record Type", 795 },
    { "Record ID", 1995 },
    { "Subrecord", 1305 },
    { "Property", 1305 },
    { "Subrecord Key", 1200 },
    { "File Name", 1995 },
    { "FilePath", 1200 },
} };

// The icon column and any column outside the enum get the empty static string, so the returned
// reference is always valid. The file name column shows the file's title, not its path.
const std::string& Field(const InstanceRow& row, int column)
{
    static const std::string none;
    switch (column) {
    case InstanceRowModel::RecordKey:
        return row.RecordKey;
    case InstanceRowModel::RecordType:
        return row.RecordType;
    case InstanceRowModel::RecordID:
        return row.RecordID;
    case InstanceRowModel::SubRecordType:
        return row.SubRecordType;
    case InstanceRowModel::Property:
        return row.Property;
    case InstanceRowModel::SubrecordKey:
        return row.SubrecordKey;
    case InstanceRowModel::Filename:
        return row.FileTitle;
    case InstanceRowModel::FilePath:
        return row.FilePath;
    default:
        return none;
    }
}

} // namespace

InstanceRowModel::InstanceRowModel(QObject* parent)
    : QAbstractTableModel(parent)
{ }

const char* InstanceRowModel::Caption(int column)
{
    // at() throws std::out_of_range for a column outside 0 to ColumnCount - 1 instead of reading
    // past the table.
    return Columns.at(static_cast<std::size_t>(column)).Caption;
}

int InstanceRowModel::WidthTwips(int column)
{
    return Columns.at(static_cast<std::size_t>(column)).WidthTwips;
}

void InstanceRowModel::Add(InstanceRow row)
{
    pending_.push_back(std::move(row));
}

void InstanceRowModel::Flush()
{
    // Without this return an empty batch would announce an inverted range, such as rows 10 to 9.
    if (pending_.empty())
        return;
    // With 10 rows shown and 3 pending, the views are told of rows 10 to 12, appended after the
    // existing ones.
    const int first = static_cast<int>(rows_.size());
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(pending_.size()) - 1);
    rows_.insert(
        rows_.end(), std::make_move_iterator(pending_.begin()), std::make_move_iterator(pending_.end()));
    pending_.clear();
    endInsertRows();
}

void InstanceRowModel::Clear()
{
    // A reset rather than a removal, because the pending rows go too and the views have never been
    // told of them.
    beginResetModel();
    rows_.clear();
    pending_.clear();
    endResetModel();
}

int InstanceRowModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int InstanceRowModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant InstanceRowModel::data(const QModelIndex& index, int role) const
{
    // Rejecting rows at or past the shown count keeps Row's at() from throwing for a stale index.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const InstanceRow& row = Row(index.row());
    if (index.column() == RecordTypePic) {
        if (role == Qt::DecorationRole)
            return RecordTypeIcons::Shared().Icon(row.RecordType);
        // The picture stands for the record type: a screen reader reads the type.
        if (role == Qt::AccessibleTextRole || role == Qt::ToolTipRole)
            return ShellText(row.RecordType);
        return {};
    }
    if (role == Qt::DisplayRole)
        return ShellText(Field(row, index.column()));
    return {};
}

QVariant InstanceRowModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ColumnCount)
        return QString::fromLatin1(Caption(section));
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace sorlent
