#pragma once

namespace sorlent {

class ProgressCallback;

/// What the reference browser uses of the main window that owns it: the progress display and the hold on
/// the main window's file and editing commands while the browser steers the editor window.
class ReferenceBrowserHost
{
public:
    virtual ~ReferenceBrowserHost() = default;

    /// The main window's progress display, whose Waiting handles pending events; none means no progress
    /// calls.
    [[nodiscard]] virtual ProgressCallback* Progress() = 0;
    /// Holds (True) or releases the main window's file buttons, its menus "&File", "&Edit" and "&Insert"
    /// and its tool bars "tbClipboard", "tbFile" and "tbNav": held they are disabled, and no shortcut
    /// of theirs runs; released they are enabled, whatever state they had before the hold. The commands they
    /// show keep their own states throughout. Holding again while held brings every one of them back to
    /// disabled.
    virtual void HoldCommands(bool held) = 0;
};

} // namespace sorlent
