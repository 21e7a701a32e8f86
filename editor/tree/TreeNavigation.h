#pragma once

#include "app/CommandState.h"
#include "editor/tree/EditorNavigation.h"

#include <string>

namespace sorlent {

class esHistory;
class frmLowLevelEdit;

/// The editor window's navigation and the state of the main window's editing commands: GotoRecord opens
/// a category, record and subrecord as the user's clicks would, with one history step and one form build;
/// Back, Forward and UpLevel move through the history and the tree; GetSelection reads the selected node
/// and the commands follow it. Works on the window's tree, fields and host.
class TreeNavigation final : public EditorNavigation
{
public:
    explicit TreeNavigation(frmLowLevelEdit& window);

    /// See EditorNavigation. False, changing nothing, while another GotoRecord runs; False, with the
    /// levels opened so far left open and no history step or form build, when a key has no node or the
    /// window does not come to show the file `FileKey`. The main window is locked meanwhile.
    bool GotoRecord(const std::string& RecordType, const std::string& RecordKey, const std::string& FileKey,
        const std::string& SubRecordKey, bool addtohistory, bool ForceNewNavigate, bool bNoSetFocus) override;
    /// Each ends with the main window unlocked, whatever locks were left over, and the buttons set.
    void Back() override;
    void Forward() override;
    /// An expanded node collapses; a collapsed one clicks its parent; a category node disables "UpLevel".
    void UpLevel() override;
    /// "Back" while the history has an entry before the current one, "Forward" while it has one after it,
    /// neither while the file shows its marked entries. Nothing without a shown file.
    void SetNavButtons() override;

    /// The selected node (else the tree's first node) gives SelectedType, SelectedRecord and
    /// SelectedSubrecord; a category without records gives none. Then EnableEditingButtons.
    void GetSelection() override;
    void EnableEditingButtons() override;
    /// GetSelection, the cool bar and the recent-files list shown, then every command's state and caption.
    void UpdateEditCommands() override;
    /// GetSelection, the context menu's states and captions (PopupMenuState), then it pops up.
    void ShowPopupMenu(std::optional<ScreenPoint> at) override;
    void SetHotTracking() override;
    /// The option's picture behind the form; a picture that cannot be read leaves the one shown, an
    /// empty option shows none.
    void LoadbgImage() override;

    /// What the commands depend on now.
    [[nodiscard]] SelectionState Selection() const;

private:
    /// Back and Forward: `step` moves the history's position, then the window goes to the entry there.
    void GoThroughHistory(void (esHistory::*step)());
    /// Clicks the node `key` unless it is expanded already (or always, when `force`).
    void OpenLevel(const std::string& key, bool force);

    frmLowLevelEdit& window_;
};

} // namespace sorlent
