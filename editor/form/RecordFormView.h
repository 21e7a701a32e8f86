#pragma once

#include <cstdint>

namespace sorlent {

/// The record form's rows on screen, as the form's controller drives them. This base is a form without
/// rows: every operation does nothing.
class RecordFormView
{
public:
    virtual ~RecordFormView() = default;

    /// Ends the edit in progress, so that its value reaches its entry before the entries are read.
    virtual void FinishEdit() { }
    /// Places the rows of the current entries, removing the old ones; none remain for an empty list.
    virtual void DrawForm(bool /*ShowProgress*/) { }
    /// Lays the rows out again in the pane after the pane or a row changed its size.
    virtual void ResizeEditPane() { }
    /// Shows again the value of the entry at a 1-based position after the controller replaced it.
    virtual void ShowEntryData(std::int32_t /*Position*/) { }
};

} // namespace sorlent
