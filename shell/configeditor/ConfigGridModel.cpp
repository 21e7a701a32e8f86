/*
 * Presents ConfigGridRows as a two-level Qt tree: each top-level item is a group in DisplayGroups
 * order, and its children are the table rows of that group, shown in a Variable and a Value
 * column. Sync rebuilds the lookups after every table change: shown_ (the groups in order),
 * places_ (table row to group position and child), and positionOfId_ (group id to position).
 * Header indexes carry internal id 0. A child index carries its group's id, which idOfGroup_ keeps
 * per group name from one Sync to the next, so the group part of an index stays valid while
 * positions shift. Every operation announces its change with begin…, then changes rows_, calls
 * Sync, and finishes with end…. Texts pass through Windows-1252 conversion both ways.
 */
#include "shell/configeditor/ConfigGridModel.h"

#include "platform/qt/Windows1252.h"

#include <QColor>
#include <QFont>

namespace sorlent {

namespace {

// Group headers: white on the grid's header blue; group name rows on a light blue.
const QColor GroupHeaderBack(101, 128, 176);
const QColor GroupHeaderText(Qt::white);
// Background of a group's name row, the row whose Property is set.
const QColor GroupNameRowBack(200, 223, 255);

} // namespace

ConfigGridModel::ConfigGridModel(ConfigGridRows& rows, QObject* parent)
    : QAbstractItemModel(parent)
    , rows_(rows)
{
    // Builds the lookups before any view asks for an index.
    Sync();
}

// ---- Keeping the shown groups in step with the table -----------------------------------------------------

void ConfigGridModel::Sync()
{
    auto groups = rows_.DisplayGroups();
    std::unordered_map<std::string, quintptr> ids;
    shown_.clear();
    positionOfId_.clear();
    // Every table row gets a Place. A row that no shown group lists keeps the default one.
    places_.assign(rows_.RowTable().size(), Place {});
    for (auto& group : groups) {
        const auto known = idOfGroup_.find(group.Name);
        // A group keeps the id it had under its name, and a name not seen before takes the next
        // id. Names that are no longer shown lose their id when idOfGroup_ is replaced below.
        const quintptr id = known != idOfGroup_.end() ? known->second : nextId_++;
        const int position = static_cast<int>(shown_.size());
        ids.emplace(group.Name, id);
        positionOfId_.emplace(id, position);
        for (std::size_t child = 0; child < group.Rows.size(); ++child)
            places_[static_cast<std::size_t>(group.Rows[child])] = { position, static_cast<int>(child) };
        shown_.push_back({ std::move(group.Name), std::move(group.Rows), id });
    }
    idOfGroup_ = std::move(ids);
}

int ConfigGridModel::GroupPosition(std::string_view group) const
{
    const auto id = idOfGroup_.find(std::string(group));
    // Returns -1 for a group that is not shown. at() throws only if the two maps disagree.
    return id == idOfGroup_.end() ? -1 : positionOfId_.at(id->second);
}

int ConfigGridModel::InsertPosition(std::string_view name) const
{
    int position = 0;
    for (const auto& group : shown_) {
        // The result is the number of shown groups that come before the name, which is where that
        // name's header will stand. For example, with [A,C] and name B, the result is 1.
        if (ConfigGridRows::GroupShownBefore(group.Name, name))
            ++position;
    }
    return position;
}

void ConfigGridModel::EmitRowChanged(std::int32_t row)
{
    const auto first = IndexOfRow(row, VariableColumn);
    // The change covers both columns of the row.
    emit dataChanged(first, first.siblingAtColumn(ValueColumn));
}

// ---- Row operations --------------------------------------------------------------------------------------

void ConfigGridModel::Reload(const Config& config)
{
    beginResetModel();
    rows_.Fill(config);
    // After a reset no index survives, so every group takes a fresh id.
    idOfGroup_.clear();
    Sync();
    endResetModel();
}

std::int32_t ConfigGridModel::InsertGroup()
{
    // The position is worked out from the name the new group will get, before the table changes,
    // because beginInsertRows must be called first.
    const int position = InsertPosition(rows_.NextNewGroupName());
    beginInsertRows({}, position, position);
    const auto row = rows_.InsertGroup();
    Sync();
    endInsertRows();
    return row;
}

std::int32_t ConfigGridModel::InsertVariable(const std::string& group)
{
    const int position = GroupPosition(group);
    if (position < 0)
        return -1;
    // The new variable row is announced as the group's last child.
    const int child = static_cast<int>(shown_[static_cast<std::size_t>(position)].Rows.size());
    beginInsertRows(index(position, 0), child, child);
    const auto row = rows_.InsertVariable(group);
    Sync();
    endInsertRows();
    return row;
}

bool ConfigGridModel::Delete(std::int32_t row)
{
    // A group's name row cannot be deleted on its own, and false tells the caller so.
    if (rows_.At(row).Property)
        return false;
    // The place is read before the table changes, since Sync recomputes places_.
    const auto place = places_.at(static_cast<std::size_t>(row));
    beginRemoveRows(index(place.Group, 0), place.Child, place.Child);
    rows_.Delete(row);
    Sync();
    endRemoveRows();
    return true;
}

void ConfigGridModel::DeleteGroup(const std::string& group)
{
    const int position = GroupPosition(group);
    if (position < 0)
        return;
    beginRemoveRows({}, position, position);
    rows_.DeleteGroup(group);
    Sync();
    endRemoveRows();
}

bool ConfigGridModel::MoveEntry(std::int32_t row, MoveDirection direction)
{
    if (rows_.At(row).Property)
        return false;
    const auto group = rows_.At(row).Group;
    const auto target = rows_.MoveTarget(group, direction);
    // The row stays in its own group, so nothing moves in the tree and only a data change is
    // signalled.
    if (target == group) {
        rows_.MoveEntry(row, direction);
        Sync();
        EmitRowChanged(row);
        return true;
    }
    // The row lands among the target's rows by table order, after the target's name row.
    const auto from = places_.at(static_cast<std::size_t>(row));
    const int to = GroupPosition(target);
    int destination = 0;
    for (const auto member : shown_[static_cast<std::size_t>(to)].Rows) {
        if (rows_.At(member).Property || member < row)
            ++destination;
    }
    beginMoveRows(index(from.Group, 0), from.Child, from.Child, index(to, 0), destination);
    rows_.MoveEntry(row, direction);
    Sync();
    endMoveRows();
    // Uses the place that Sync gave the row in its new group.
    EmitRowChanged(row);
    return true;
}

// ---- Between indexes and table rows ----------------------------------------------------------------------

QModelIndex ConfigGridModel::IndexOfRow(std::int32_t row, int column) const
{
    // A table row outside places_ gives an invalid index.
    if (row < 0 || static_cast<std::size_t>(row) >= places_.size())
        return {};
    const auto place = places_[static_cast<std::size_t>(row)];
    return createIndex(place.Child, column, shown_[static_cast<std::size_t>(place.Group)].Id);
}

QModelIndex ConfigGridModel::IndexOfGroup(std::string_view group) const
{
    const int position = GroupPosition(group);
    return position < 0 ? QModelIndex() : index(position, 0);
}

bool ConfigGridModel::IsGroupHeader(const QModelIndex& index) const
{
    // Internal id 0 marks a group header, and child indexes carry their group's id instead.
    return index.isValid() && index.internalId() == 0;
}

std::int32_t ConfigGridModel::RowAt(const QModelIndex& index) const
{
    if (!index.isValid() || index.internalId() == 0)
        return -1;
    // The group is found through its id, not through the index's parent, so the lookup follows the
    // group's current position.
    const auto& group = shown_[static_cast<std::size_t>(positionOfId_.at(index.internalId()))];
    return group.Rows.at(static_cast<std::size_t>(index.row()));
}

std::string ConfigGridModel::GroupAt(const QModelIndex& index) const
{
    if (IsGroupHeader(index))
        return shown_[static_cast<std::size_t>(index.row())].Name;
    const auto row = RowAt(index);
    return row < 0 ? std::string() : rows_.At(row).Group;
}

// ---- QAbstractItemModel ----------------------------------------------------------------------------------

QModelIndex ConfigGridModel::index(int row, int column, const QModelIndex& parent) const
{
    if (!hasIndex(row, column, parent))
        return {};
    if (!parent.isValid())
        return createIndex(row, column, quintptr(0));
    return createIndex(row, column, shown_[static_cast<std::size_t>(parent.row())].Id);
}

QModelIndex ConfigGridModel::parent(const QModelIndex& child) const
{
    if (!child.isValid() || child.internalId() == 0)
        return {};
    // The parent is the header at the group's current position.
    return createIndex(positionOfId_.at(child.internalId()), 0, quintptr(0));
}

int ConfigGridModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return static_cast<int>(shown_.size());
    // Only column 0 of a header has children, and the rows themselves have none.
    if (IsGroupHeader(parent) && parent.column() == 0)
        return static_cast<int>(shown_[static_cast<std::size_t>(parent.row())].Rows.size());
    return 0;
}

int ConfigGridModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

QVariant ConfigGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (IsGroupHeader(index)) {
        switch (role) {
        case Qt::DisplayRole:
            // The group name is shown in brackets, and only in the Variable column.
            return index.column() == VariableColumn ? QVariant(QStringLiteral("[%1]").arg(
                       FromWindows1252(shown_[static_cast<std::size_t>(index.row())].Name)))
                                                    : QVariant();
        case Qt::BackgroundRole:
            return GroupHeaderBack;
        case Qt::ForegroundRole:
            return GroupHeaderText;
        default:
            return {};
        }
    }
    const auto& entry = rows_.At(RowAt(index));
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return FromWindows1252(index.column() == VariableColumn ? entry.Variable : entry.Value);
    case Qt::FontRole:
        // The "Group Name" label of a name row is shown in a smaller serif font.
        return entry.Property && index.column() == VariableColumn ? QVariant(QFont("Times New Roman", 8))
                                                                  : QVariant();
    case Qt::BackgroundRole:
        return entry.Property ? QVariant(GroupNameRowBack) : QVariant();
    default:
        return {};
    }
}

bool ConfigGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const auto row = RowAt(index);
    // Headers, invalid indexes and roles other than EditRole are refused.
    if (role != Qt::EditRole || row < 0)
        return false;
    const auto column = index.column() == ValueColumn ? ConfigGridColumn::Value : ConfigGridColumn::Variable;
    const auto text = ToWindows1252(value.toString());

    const auto& entry = rows_.At(row);
    // Only a non-empty Value on a name row renames the group. Other edits, including an empty
    // group name, go straight to CommitEdit.
    const bool rename = entry.Property && column == ConfigGridColumn::Value && !text.empty();
    const std::string oldName = entry.Group;
    const std::string newName = rename ? rows_.GroupRenameResult(row, text) : oldName;
    // A renamed group takes its place in the name order: its header moves with its rows below it.
    const int from = GroupPosition(oldName);
    int to = 0;
    for (int other = 0; other < static_cast<int>(shown_.size()); ++other) {
        if (other != from
            && ConfigGridRows::GroupShownBefore(shown_[static_cast<std::size_t>(other)].Name, newName))
            ++to;
    }
    const int destination = to >= from ? to + 1 : to;
    const bool moves = rename && destination != from && destination != from + 1;
    if (moves)
        beginMoveRows({}, from, from, {}, destination);
    const auto result = rows_.CommitEdit(row, column, text);
    if (result == ConfigCommit::GroupRenamed) {
        // The group's id moves to its new name, so Sync keeps it and the children's indexes follow
        // the renamed group.
        const auto id = idOfGroup_.at(oldName);
        idOfGroup_.erase(oldName);
        idOfGroup_[newName] = id;
    }
    Sync();
    if (moves)
        endMoveRows();

    // A refused edit is reported through editRefused after Sync, and setData returns false.
    if (result == ConfigCommit::EmptyGroupNameRefused || result == ConfigCommit::ReadOnly) {
        emit editRefused(result);
        return false;
    }
    if (result == ConfigCommit::GroupRenamed) {
        // The header's bracketed name has changed, so its cells are reported too.
        const auto header = IndexOfGroup(newName);
        emit dataChanged(header, header.siblingAtColumn(ValueColumn));
    }
    EmitRowChanged(row);
    emit edited(row);
    return true;
}

Qt::ItemFlags ConfigGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags shown = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Headers can be selected but not edited.
    if (IsGroupHeader(index))
        return shown;
    // The "Group Name" label is read-only: the row is known as the group's name row by it.
    if (rows_.At(RowAt(index)).Property && index.column() == VariableColumn)
        return shown;
    return shown | Qt::ItemIsEditable;
}

QVariant ConfigGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal display headers get a text.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case VariableColumn:
        return QStringLiteral("Variable");
    case ValueColumn:
        return QStringLiteral("Value");
    default:
        return {};
    }
}

} // namespace sorlent
