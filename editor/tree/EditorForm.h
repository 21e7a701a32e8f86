#pragma once

#include <cstdint>
#include <string>

namespace sorlent {

/// The record form on the editor window's right-hand pane, as the window's frame, its tree and its file
/// display use it. This base is the pane without a form: it never builds, and every operation does
/// nothing. The record form editor derives from it.
class EditorForm
{
public:
    virtual ~EditorForm() = default;

    /// True while the form is being built (half of the window's Busy).
    [[nodiscard]] virtual bool FormBuilding() const { return false; }
    /// Fills the form's table of background colours.
    virtual void SetBackColours() { }
    /// Lays out the form inside the pane after the pane was placed.
    virtual void ResizeEditPane() { }
    /// Writes pending field edits back into their subrecords.
    virtual void CommitFormEntries() { }
    /// Empties the form, first committing pending edits when `Commit`.
    virtual void ClearForm(bool /*Commit*/) { }
    /// Builds the form of the tree selection from form entry `Offset` on.
    virtual void BuildForm(
        std::int32_t /*Offset*/, bool /*ForceBuild*/, bool /*ShowChildren*/, const std::string& /*ParentKey*/)
    { }
    /// Drops the form entries when the window unloads.
    virtual void DropFormEntries() { }
    /// The pane stays shown while the next drawing replaces the form's rows.
    virtual void KeepPaneVisible() { }
};

} // namespace sorlent
