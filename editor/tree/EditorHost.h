#pragma once

#include "app/CommandId.h"
#include "platform/ProgressCallback.h"

#include <string>
#include <string_view>

namespace sorlent {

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
    /// Enables or disables a command: its menu item (or menu) and its tool-bar button, which are one. A
    /// command whose work is not built yet stays disabled whatever is asked.
    virtual void SetCommandEnabled(CommandId command, bool enabled) = 0;
    /// Whether the command is enabled now.
    [[nodiscard]] virtual bool CommandEnabled(CommandId command) const = 0;
    /// Sets the caption of the command's menu item; `caption` is windows-1252 text.
    virtual void SetCommandCaption(CommandId command, std::string_view caption) = 0;
    /// Enables or disables the cool bar that holds the tool bars.
    virtual void SetCoolBarEnabled(bool enabled) = 0;
    /// Shows every item of the File menu's recent-files list.
    virtual void ShowRecentFileItems() = 0;
    /// Presses the file button of the open file `key` (exact comparison) as a user would, which makes that
    /// file current and shows it in the editor window; nothing happens when no button has that key.
    virtual void ClickFileButton(const std::string& key) = 0;
    /// Pops up the tree's context menu `mnuLLEdit` at the mouse pointer and returns at once.
    virtual void PopupContextMenu() = 0;
    /// Enables or disables the page tabs.
    virtual void SetPageTabsEnabled(bool enabled) = 0;
};

} // namespace sorlent
