#pragma once

#include "search/InstanceSearch.h"

#include <QAbstractTableModel>

#include <vector>

namespace sorlent {

/// The result grid of Find All Instances as a table model: one row per place found. Rows arrive in
/// batches, so that a search listing every record of a large file does not announce each row alone.
class InstanceRowModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    /// The grid's columns; the record key, the subrecord key and the file path stay hidden.
    enum Column
    {
        RecordKey,
        RecordTypePic, ///< "Icon": the picture of the row's record type
        RecordType,
        RecordID,
        SubRecordType,
        Property,
        SubrecordKey,
        Filename,
        FilePath,
        ColumnCount
    };

    explicit InstanceRowModel(QObject* parent = nullptr);

    /// The caption and the designed width in twips of a column.
    [[nodiscard]] static const char* Caption(int column);
    [[nodiscard]] static int WidthTwips(int column);

    /// Holds `row` back until the next Flush.
    void Add(InstanceRow row);
    /// Shows the rows held back.
    void Flush();
    /// Removes every row, shown or held back.
    void Clear();

    /// The shown row at `row`.
    [[nodiscard]] const InstanceRow& Row(int row) const { return rows_.at(static_cast<std::size_t>(row)); }

    [[nodiscard]] int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] QVariant headerData(
        int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<InstanceRow> rows_;
    std::vector<InstanceRow> pending_;
};

} // namespace sorlent
