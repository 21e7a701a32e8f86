#pragma once

#include "controls/IdLookup.h"

#include <QAbstractTableModel>

#include <vector>

namespace sorlent {

/// The look-up grid's rows as a table: the columns "ID" and "File", one row per found ID.
class LookupGridModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        IdColumn = 0,
        FileColumn = 1,
    };

    using QAbstractTableModel::QAbstractTableModel;

    /// Replaces every row.
    void SetRows(std::vector<LookupRow> rows);
    /// The ID of a row; `row` must be a row of the table.
    [[nodiscard]] const std::string& ID(int row) const { return rows_.at(static_cast<std::size_t>(row)).ID; }

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] QVariant headerData(
        int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<LookupRow> rows_;
};

} // namespace sorlent
