#pragma once

#include <string>

namespace sorlent {

/// Navigation in the editor window's tree and the commands that follow the selection, as the window's
/// frame and its file display use them. This base navigates nowhere: GotoRecord answers False and every
/// other operation does nothing. The tree's navigation derives from it.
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
    /// Enables the main window's Back and Forward buttons from the history.
    virtual void SetNavButtons() { }
    /// Brings the main window's editing commands up to date for the selection.
    virtual void UpdateEditCommands() { }
    /// Sets the tree's hot tracking from the option.
    virtual void SetHotTracking() { }
    /// Shows the background picture of the option behind the form.
    virtual void LoadbgImage() { }
};

} // namespace sorlent
