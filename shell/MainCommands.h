#pragma once

#include "app/CommandId.h"
#include "app/EditorPage.h"

#include <array>
#include <optional>
#include <span>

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
    /// The page member the handler calls; the command is offered only while the page shown offers it.
    /// None for a command the main window carries out itself.
    std::optional<PageMember> Forwards {};
    CommandHandler Handler = nullptr;
};

/// The QAction of each command, by its identifier.
using CommandActions = std::array<QAction*, CommandCount>;

/// The row of `command` in `commands`; none when the table has no row for it.
[[nodiscard]] const MainCommand* FindCommandRow(std::span<const MainCommand> commands, CommandId command);

/// Whether `rows` holds one row for each command, in the order of CommandId, and each item or submenu
/// comes after the menu that holds it (a menu built later would leave it out).
[[nodiscard]] constexpr bool OneRowPerCommandInOrder(std::span<const MainCommand> rows)
{
    if (rows.size() != CommandCount)
        return false;
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const MainCommand& row = rows[index];
        if (row.Id != static_cast<CommandId>(index))
            return false;
        if (row.Menu) {
            const auto menu = static_cast<std::size_t>(*row.Menu);
            const CommandKind kind = rows[menu].Kind;
            if (menu >= index || (kind != CommandKind::Menu && kind != CommandKind::PopupMenu))
                return false;
        }
    }
    return true;
}

} // namespace sorlent
