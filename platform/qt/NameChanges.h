#pragma once

class QAction;
class QTableWidget;

namespace sorlent {

// Qt reads the name of a table cell or a menu item anew whenever a screen reader asks, but sends no event
// when the cell's text or the item's caption changes, and a screen reader keeps the name it heard last:
// back on the cell, or in the menu again, it reads out the old one. These tell it of the new name.

/// Tells screen readers that the cell at `row` and `column` of `table` has a new name.
void AnnounceNewName(QTableWidget& table, int row, int column);
/// Tells screen readers that the items of `action` in every menu and menu bar have a new name.
void AnnounceNewName(QAction& action);

} // namespace sorlent
