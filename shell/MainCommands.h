#pragma once

#include "app/CommandId.h"
#include "app/EditorPage.h"

#include <array>
#include <optional>
#include <span>
#include <string_view>

class QAction;

namespace sorlent {

class frmMain;

/// What a command is in the main window.
enum class CommandKind
{
    Menu, ///< a menu of the menu bar, or a submenu of the menu named in its row
    PopupMenu, ///< a menu shown only where it is popped up
    Item, ///< a menu item
    CheckItem, ///< a menu item with a check mark
    Button ///< a tool-bar button that runs no menu item
};

/// The separators a menu item stands between.
enum CommandSeparators
{
    NoSeparator = 0,
    SeparatorBefore = 1,
    SeparatorAfter = 2
};

/// A command's button on a tool bar: the bar's name and the button's key.
struct CommandButton
{
    std::string_view ToolBar;
    std::string_view Key;
};

/// What a command does when chosen, for the window `main`.
using CommandHandler = void (*)(frmMain& main);

/// One command of the main window: where it shows, how it starts and what it does. A command without a
/// handler has no work built yet and stays disabled whoever asks; a menu opens without one.
struct MainCommand
{
    CommandId Id;
    CommandKind Kind;
    /// The menu that holds the item or submenu; none for a menu of the menu bar, a pop-up menu or a
    /// button of its own.
    std::optional<CommandId> Menu {};
    const char* Caption = "";
    const char* Shortcut = "";
    /// Whether the command is offered when the window opens (its handler permitting).
    bool StartsEnabled = true;
    int Separators = NoSeparator;
    /// Its tool-bar button; none when it has no button.
    std::optional<CommandButton> Button {};
    /// The page member the handler calls; the command is offered only while the page shown offers it.
    /// None for a command the main window carries out itself.
    std::optional<PageMember> Forwards {};
    CommandHandler Handler = nullptr;
};

/// The QAction of each command, by its identifier.
using CommandActions = std::array<QAction*, CommandCount>;

/// The row of `command` in `commands`; none when the table has no row for it.
[[nodiscard]] const MainCommand* FindCommandRow(std::span<const MainCommand> commands, CommandId command);
/// The row whose button is `key` on the tool bar `toolBar` (both compared exactly); none for a button no
/// row names.
[[nodiscard]] const MainCommand* FindButtonCommand(
    std::span<const MainCommand> commands, std::string_view toolBar, std::string_view key);

} // namespace sorlent
