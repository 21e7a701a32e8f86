#pragma once

class QMainWindow;

namespace sorlent {

/// Builds the main window's menu bar (File, Edit, Insert, Tools, Help) and the record tree's context menu
/// `mnuLLEdit`, which the menu bar does not show. Every item is one QAction named after its control, with
/// its caption and shortcut, enabled or disabled as it is when the window is created; each menu and
/// submenu is a QMenu of its control's name whose menu action has the same name. The option items of
/// "&Editing Options" are checkable. The context menu holds the very items of the Edit and Insert menus
/// for the commands it offers, so one QAction serves each command wherever it is shown.
void BuildMainMenus(QMainWindow& window);

} // namespace sorlent
