#pragma once

#include "platform/ProgressCallback.h"

#include <string_view>

namespace sorlent {

/// What the editor window uses of the main window around it: the progress display, the commands it
/// switches on and off, and the page tabs.
class EditorHost
{
public:
    virtual ~EditorHost() = default;

    /// The main window's progress display, whose Waiting processes pending events once per call; none
    /// means no progress calls.
    [[nodiscard]] virtual ProgressCallback* Progress() = 0;
    /// Enables or disables the menu item with this control name. A command whose work is not built yet
    /// stays disabled whatever is asked.
    virtual void SetCommandEnabled(std::string_view name, bool enabled) = 0;
    /// The same for the button `key` of the tool bar `toolBar`.
    virtual void SetToolButtonEnabled(std::string_view toolBar, std::string_view key, bool enabled) = 0;
    /// Enables or disables the page tabs.
    virtual void SetPageTabsEnabled(bool enabled) = 0;
};

} // namespace sorlent
