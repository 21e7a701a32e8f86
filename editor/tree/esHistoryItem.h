#pragma once

#include <string>

namespace sorlent {

/// One visited entry of the editor window's tree: the file and the category, record and subrecord keys.
/// A category entry has an empty record key, a category or record entry an empty subrecord key.
struct esHistoryItem
{
    std::string CatKey; ///< the record type
    std::string SubRecordKey;
    std::string RecordKey;
    std::string FileKey; ///< the FileName of the file the entry belongs to
};

} // namespace sorlent
