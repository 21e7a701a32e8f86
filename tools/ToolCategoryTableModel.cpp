/*
 * Shows a ToolCategoryList to a Qt view as a one-column table and turns the view's edits into list
 * calls. The list does the work and reports where a row ended up. The model then sends the
 * matching Qt notices, such as row inserts, removals, and dataChanged over the span between the
 * old and new place, so views stay in step. The blank row after the last category exists only
 * while the list offers adding. Reload must follow any change made to the list outside the model,
 * such as a load.
 */
#include "tools/ToolCategoryTableModel.h"

#include "app/ShellText.h"

#include <algorithm>

namespace sorlent {

ToolCategoryTableModel::ToolCategoryTableModel(ToolCategoryList& list, QObject* parent)
    : QAbstractTableModel(parent)
    , list_(list)
{ }

void ToolCategoryTableModel::Reload()
{
    // An empty reset pair makes every view drop what it holds and ask for all rows again.
    beginResetModel();
    endResetModel();
}

bool ToolCategoryTableModel::IsNewEntryRow(int row) const
{
    // The blank row exists only while adding is offered; otherwise no row number matches.
    return list_.AddingRows() && row == static_cast<int>(list_.Rows().size());
}

int ToolCategoryTableModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return static_cast<int>(list_.Rows().size()) + (list_.AddingRows() ? 1 : 0);
}

int ToolCategoryTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant ToolCategoryTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const auto row = static_cast<std::size_t>(index.row());
    // The blank row shows empty text.
    if (row >= list_.Rows().size())
        return QString();
    return ShellText(list_.Rows()[row].Name);
}

QVariant ToolCategoryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section == 0 && role == Qt::DisplayRole)
        return QStringLiteral("Category");
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags ToolCategoryTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // IsRootRow is false for a place past the rows, so the blank row is editable too.
    if (!list_.IsRootRow(static_cast<std::size_t>(index.row())))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool ToolCategoryTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const QString typed = value.toString();
    const std::string name = typed.toStdString();
    // Only "," and "=" are reported through NameRefused; an add refused for an empty name or
    // because adding is off returns false without a signal.
    if (!ToolCategoryList::AcceptableName(name)) {
        emit NameRefused(typed);
        return false;
    }
    const int row = index.row();
    if (!IsNewEntryRow(row)) {
        if (!list_.Rename(static_cast<std::size_t>(row), name))
            return false;
        emit dataChanged(index, index);
        return true;
    }

    // The blank row's place equals the category count before the add.
    const int blankBefore = row;
    const auto added = list_.AddRow(name);
    if (!added)
        return false;
    // The blank row became the new category; a new blank row follows it while adding is still offered.
    if (list_.AddingRows()) {
        // The row inserted after the old blank place is the new blank row; the old blank place now
        // holds a category and is shown again below.
        beginInsertRows({}, blankBefore + 1, blankBefore + 1);
        endInsertRows();
    } else {
        // With adding turned off there is no new blank row, and the row count stays the same: n
        // categories plus a blank become n + 1 categories.
        emit dataChanged(index, index);
    }
    const int place = static_cast<int>(*added);
    // For example, with the blank row at 5 and the new category sorted to 2, rows 2 through 5 are
    // shown again, because everything from 2 on moved down one place.
    RowsChanged(std::min(place, blankBefore), std::max(place, blankBefore));
    emit RowAdded(place);
    return true;
}

bool ToolCategoryTableModel::DeleteRow(int row)
{
    // Neither the blank row nor the Root row can be deleted.
    if (row < 0 || row >= static_cast<int>(list_.Rows().size())
        || list_.IsRootRow(static_cast<std::size_t>(row)))
        return false;
    // The begin and end calls around the removal let views drop the row while the list changes.
    beginRemoveRows({}, row, row);
    (void)list_.Delete(static_cast<std::size_t>(row));
    endRemoveRows();
    return true;
}

int ToolCategoryTableModel::MoveUp(int current)
{
    return Move(current, &ToolCategoryList::MoveUp);
}

int ToolCategoryTableModel::MoveDown(int current)
{
    return Move(current, &ToolCategoryList::MoveDown);
}

int ToolCategoryTableModel::Move(int current, MoveStep step)
{
    // Any negative place, not only -1, is passed as no current row.
    const auto place = (list_.*step)(current < 0 ? std::nullopt : std::optional<std::size_t>(current));
    if (!place)
        return -1;
    const int moved = static_cast<int>(*place);
    // For example, row 3 moving up to 2 shows rows 2 and 3 again.
    RowsChanged(std::min(current, moved), std::max(current, moved));
    return moved;
}

void ToolCategoryTableModel::RowsChanged(int first, int last)
{
    emit dataChanged(index(first, 0), index(last, 0));
}

} // namespace sorlent
