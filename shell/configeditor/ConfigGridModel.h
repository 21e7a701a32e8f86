#pragma once

#include "config/ConfigGridRows.h"

#include <QAbstractItemModel>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sorlent {

/// The configuration editor's grid as a two-level Qt model over ConfigGridRows: one top-level row per
/// group, shown as "[" name "]" in the order of ConfigGridRows::DisplayGroups, and below it the group's
/// rows (its name row first) with the columns "Variable" and "Value". Text is windows-1252 in the table.
///
/// The row operations go through this adapter so that each becomes the matching row signal (insert,
/// remove, move), which keeps the view's current row, selection and expanded groups across edits.
class ConfigGridModel final : public QAbstractItemModel
{
    Q_OBJECT

public:
    /// The grid's columns.
    enum Column
    {
        VariableColumn = 0,
        ValueColumn = 1,
        ColumnCount
    };

    explicit ConfigGridModel(ConfigGridRows& rows, QObject* parent = nullptr);

    [[nodiscard]] const ConfigGridRows& Rows() const noexcept { return rows_; }

    // ---- Row operations: each changes the table through ConfigGridRows and signals the change -----------

    /// Replaces the table with the rows of `config`.
    void Reload(const Config& config);
    /// ConfigGridRows::InsertGroup; returns the new name row's table index.
    std::int32_t InsertGroup();
    /// ConfigGridRows::InsertVariable; returns the new row's table index.
    std::int32_t InsertVariable(const std::string& group);
    /// ConfigGridRows::Delete; false for a group name row, which stays.
    bool Delete(std::int32_t row);
    /// ConfigGridRows::DeleteGroup.
    void DeleteGroup(const std::string& group);
    /// ConfigGridRows::MoveEntry; false for a group name row, which stays.
    bool MoveEntry(std::int32_t row, MoveDirection direction);

    // ---- Between model indexes and table rows ------------------------------------------------------------

    /// The index of a table row in the given column; invalid for a row that does not exist.
    [[nodiscard]] QModelIndex IndexOfRow(std::int32_t row, int column = VariableColumn) const;
    /// The top-level index of a group; invalid when no row belongs to it.
    [[nodiscard]] QModelIndex IndexOfGroup(std::string_view group) const;
    /// The table row an index shows; -1 for a group header and an invalid index.
    [[nodiscard]] std::int32_t RowAt(const QModelIndex& index) const;
    [[nodiscard]] bool IsGroupHeader(const QModelIndex& index) const;
    /// The group of a header or of a row; empty for an invalid index.
    [[nodiscard]] std::string GroupAt(const QModelIndex& index) const;

    // ---- QAbstractItemModel ------------------------------------------------------------------------------

    [[nodiscard]] QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    [[nodiscard]] QModelIndex parent(const QModelIndex& child) const override;
    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    /// The commit of an edited cell (ConfigGridRows::CommitEdit). A refused edit emits editRefused and
    /// changes nothing; a stored one emits edited.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    /// A cell edit was committed to table row `row`.
    void edited(std::int32_t row);
    /// A cell edit was refused (an empty group name); the table is unchanged.
    void editRefused(sorlent::ConfigCommit reason);

private:
    /// A group as shown, with an identity that survives renames and moves of other groups, held in the
    /// internal id of its rows' indexes.
    struct ShownGroup
    {
        std::string Name;
        std::vector<std::int32_t> Rows;
        quintptr Id = 0;
    };
    struct Place
    {
        int Group = -1;
        int Child = -1;
    };

    /// Rebuilds the shown groups from the table after a change, keeping each group's identity.
    void Sync();
    [[nodiscard]] int GroupPosition(std::string_view group) const;
    /// Where a group named `name` would be shown among the current groups.
    [[nodiscard]] int InsertPosition(std::string_view name) const;
    void EmitRowChanged(std::int32_t row);

    ConfigGridRows& rows_;
    std::vector<ShownGroup> shown_;
    std::vector<Place> places_; // by table index
    std::unordered_map<std::string, quintptr> idOfGroup_;
    std::unordered_map<quintptr, int> positionOfId_;
    quintptr nextId_ = 1;
};

} // namespace sorlent
