#pragma once

#include "app/CommandId.h"
#include "app/CommandState.h"
#include "platform/ProgressCallback.h"

#include <optional>
#include <string>

namespace sorlent {

/// A point on the screen, in pixels.
struct ScreenPoint
{
    int X = 0;
    int Y = 0;
};

/// What the editor window uses of the main window around it: the progress display, the commands it
/// switches on and off or names, the file buttons, the context menu and the page tabs.
class EditorHost
{
public:
    virtual ~EditorHost() = default;

    /// The main window's progress display, whose Waiting processes pending events once per call; none
    /// means no progress calls.
    [[nodiscard]] virtual ProgressCallback* Progress() = 0;
    /// The status bar shows the current file's save path again, as after any long work.
    virtual void SetStatusText() = 0;
    /// Tells the main window a fact that decides which of its commands are offered; it sets the commands
    /// that the state table (CommandStatesFor) gives for the fact, their menu items and tool-bar buttons
    /// alike, and their captions. A command whose work is not built yet stays disabled whatever the table
    /// gives.
    virtual void Report(const CommandFact& fact) = 0;
    /// Whether the command is enabled now.
    [[nodiscard]] virtual bool CommandEnabled(CommandId command) const = 0;
    /// Enables or disables the cool bar that holds the tool bars.
    virtual void SetCoolBarEnabled(bool enabled) = 0;
    /// Shows every item of the File menu's recent-files list.
    virtual void ShowRecentFileItems() = 0;
    /// Presses the file button of the open file `key` (exact comparison) as a user would, which makes that
    /// file current and shows it in the editor window; nothing happens when no button has that key.
    virtual void ClickFileButton(const std::string& key) = 0;
    /// Pops up the tree's context menu `mnuLLEdit` at `at`, or at the mouse pointer when none is given, and
    /// returns at once.
    virtual void PopupContextMenu(std::optional<ScreenPoint> at) = 0;
    /// Enables or disables the page tabs.
    virtual void SetPageTabsEnabled(bool enabled) = 0;
};

} // namespace sorlent
