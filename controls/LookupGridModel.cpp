/*
 * Shows the look-up rows as a flat two-column Qt table. SetRows swaps the whole list inside a
 * model reset, so views drop their old indices; data and headerData map IdColumn to the ID and the
 * other column to the file title.
 */
#include "controls/LookupGridModel.h"

#include "app/ShellText.h"

namespace sorlent {

void LookupGridModel::SetRows(std::vector<LookupRow> rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int LookupGridModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: only the invisible root has children, so any valid parent has none.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int LookupGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant LookupGridModel::data(const QModelIndex& index, int role) const
{
    // A tooltip shows the same text as the cell; every other role gets an empty value.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    const auto& row = rows_.at(static_cast<std::size_t>(index.row()));
    return ShellText(index.column() == IdColumn ? row.ID : row.File);
}

QVariant LookupGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The row headings stay empty: they only mark the current row.
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    return section == IdColumn ? QStringLiteral("ID") : QStringLiteral("File");
}

} // namespace sorlent
