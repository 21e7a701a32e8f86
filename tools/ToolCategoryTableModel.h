#pragma once

#include "tools/ToolCategoryList.h"

#include <QAbstractTableModel>

namespace sorlent {

/// The categories as the dialog's grid shows them: one column of names, in place editable but for the
/// Root row, and below them, while adding is offered, a blank row whose edit adds a category.
class ToolCategoryTableModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    ToolCategoryTableModel(ToolCategoryList& list, QObject* parent = nullptr);

    /// The list changed as a whole (a load): the grid shows it afresh.
    void Reload();
    /// The row is the blank row that adds a category.
    [[nodiscard]] bool IsNewEntryRow(int row) const;

    /// Deletes the row unless it is the Root row or the blank row; true when it went.
    bool DeleteRow(int row);
    /// Move Up and Move Down on the row `current` (-1 for none): the place the row went to, or -1 when
    /// nothing moved.
    int MoveUp(int current);
    int MoveDown(int current);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;
    /// A name typed into a row gives it that name; typed into the blank row it adds a category. A name
    /// holding "," or "=" is refused: NameRefused is sent and nothing changes.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

signals:
    /// A typed name was refused because of the character it holds.
    void NameRefused(const QString& name);
    /// A category was added through the blank row and now stands at `row`.
    void RowAdded(int row);

private:
    using MoveStep = std::optional<std::size_t> (ToolCategoryList::*)(std::optional<std::size_t>);
    int Move(int current, MoveStep step);
    /// Shows the rows from `first` to `last` again after their contents changed places.
    void RowsChanged(int first, int last);

    ToolCategoryList& list_;
};

} // namespace sorlent
