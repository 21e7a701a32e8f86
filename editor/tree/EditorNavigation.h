#pragma once

#include "editor/tree/EditorHost.h"

#include <optional>
#include <string>

namespace sorlent {

/// Navigation in the editor window's tree and the commands that follow the selection, as the window's
/// frame, its tree events and its file display use them. This base navigates nowhere: GotoRecord answers
/// False and every other operation does nothing. TreeNavigation is the window's own.
class EditorNavigation
{
public:
    virtual ~EditorNavigation() = default;

    /// Opens the category, record and subrecord of the file `FileKey` (empty: the file shown) in the tree,
    /// adding one history step when `addtohistory`, and builds the form. True when it went there.
    virtual bool GotoRecord(const std::string& /*RecordType*/, const std::string& /*RecordKey*/,
        const std::string& /*FileKey*/, const std::string& /*SubRecordKey*/, bool /*addtohistory*/,
        bool /*ForceNewNavigate*/, bool /*bNoSetFocus*/)
    {
        return false;
    }
    /// Goes to the history's previous entry, without adding one.
    virtual void Back() { }
    /// Goes to the history's next entry, without adding one.
    virtual void Forward() { }
    /// Collapses the selected node, or selects its parent by a click when it is collapsed.
    virtual void UpLevel() { }
    /// Enables the main window's Back and Forward buttons from the history.
    virtual void SetNavButtons() { }
    /// Reads the selected node into the window's selected category, record and subrecord keys and sets
    /// the editing commands that follow the selection.
    virtual void GetSelection() { }
    /// Sets the editing commands that follow the selection and the marks.
    virtual void EnableEditingButtons() { }
    /// Brings every editing command of the main window up to date, states and captions.
    virtual void UpdateEditCommands() { }
    /// Shows the tree's context menu for the selected node, at `at` or at the mouse pointer.
    virtual void ShowPopupMenu(std::optional<ScreenPoint> /*at*/) { }
    /// Sets the tree's hot tracking from the option.
    virtual void SetHotTracking() { }
    /// Shows the background picture of the option behind the form.
    virtual void LoadbgImage() { }
};

} // namespace sorlent
