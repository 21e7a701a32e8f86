#pragma once

#include "model/esTypes.h"

#include <string>

namespace sorlent {

/// The editor window's clipboard and marked-entry commands, as the window, its tree's key handling and the
/// record form's buttons use them. This base carries out none of them; ClipboardCommands derives from it.
class EditorClipboard
{
public:
    virtual ~EditorClipboard() = default;

    /// Deletes, cuts or copies (`Action`) the record `RecordKey` or its subrecord `SubRecordKey`, or the
    /// tree selection when the keys are empty, or the marked entries when the file has marks.
    virtual void CopyCutDelete(
        EditAction /*Action*/, const std::string& /*RecordKey*/, const std::string& /*SubRecordKey*/)
    { }
    /// Pastes the clipboard into the shown file: replacing records with the same IDs, or merging them
    /// (`MergeRecords`), or into the record `DestinationKey` (empty: the selected record) with `PasteInto`.
    virtual void Paste(bool /*MergeRecords*/, bool /*PasteInto*/, const std::string& /*DestinationKey*/) { }
    /// Empties every clipboard file.
    virtual void ClearClipboard() { }
    /// Deletes (`bDelete`), cuts (both) or copies (`bCopy`) every marked category, record and subrecord.
    virtual void CutCopyDeleteMarked(bool /*bDelete*/, bool /*bCopy*/) { }
};

} // namespace sorlent
