#pragma once

#include "shell/MainCommands.h"

#include <span>

class QMainWindow;

namespace sorlent {

/// Builds the main window's menu bar (File, Edit, Insert, Tools, Help) and the record tree's context menu
/// `mnuLLEdit`, which the menu bar does not show, from the rows of `commands` in their order: each menu
/// and submenu is a QMenu of its control's name whose menu action has the same name; each item is one
/// QAction named after its control, with its caption, shortcut and separators; the check items are
/// checkable. The context menu's items are rows of their own, with their own captions and enabled states;
/// its caption is its accessible name. Every QAction made is noted in `actions`; whether a command is
/// enabled is left to the window.
void BuildMainMenus(QMainWindow& window, std::span<const MainCommand> commands, CommandActions& actions);

} // namespace sorlent
