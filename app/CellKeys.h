#pragma once

#include <functional>
#include <initializer_list>

class QAbstractItemView;
class QModelIndex;

namespace sorlent {

/// Lets keys pressed in an item view act on its current cell, as a click on the cell does: `act` gets the
/// current cell and answers whether it acted. A key it acted on goes no further, so that it never reaches
/// the dialog's default button too; a key it declines goes on as before (Enter on a cell that does
/// nothing still presses the default button). Held-down keys act once. `keys` are Qt::Key values, taken
/// without modifiers (Enter of the keypad included).
void ActOnCellKeys(
    QAbstractItemView& view, std::initializer_list<int> keys, std::function<bool(const QModelIndex&)> act);

} // namespace sorlent
