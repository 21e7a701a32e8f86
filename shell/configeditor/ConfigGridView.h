#pragma once

#include <QTreeView>

namespace sorlent {

/// The configuration editor's grid: a tree view that also tells whether a cell is being edited, which
/// decides whether Ins and Del act on rows or on the cell's text.
class ConfigGridView final : public QTreeView
{
public:
    using QTreeView::QTreeView;

    [[nodiscard]] bool IsEditing() const { return state() == QAbstractItemView::EditingState; }
};

} // namespace sorlent
