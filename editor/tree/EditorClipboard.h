#pragma once

#include "model/esTypes.h"

#include <string>

namespace sorlent {

/// The editor window's clipboard and marked-entry commands, as the tree's key handling uses them. This
/// base carries out none of them; the clipboard commands derive from it.
class EditorClipboard
{
public:
    virtual ~EditorClipboard() = default;

    /// Deletes, cuts or copies (`Action`) the record `RecordKey` or its subrecord `SubRecordKey`, or the
    /// tree selection when the keys are empty, or the marked entries when the file has marks.
    virtual void CopyCutDelete(
        EditAction /*Action*/, const std::string& /*RecordKey*/, const std::string& /*SubRecordKey*/)
    { }
};

} // namespace sorlent
