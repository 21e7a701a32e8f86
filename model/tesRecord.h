#pragma once

#include "model/Bytes.h"
#include "model/esChildRecordEntry.h"
#include "model/esSubRecHeader.h"
#include "model/esSubRecords.h"
#include "model/esTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sorlent {

/// One record of a data file as the file engine keeps it. A copy copies the texts, numbers and arrays and
/// shares the three collections with the record it was copied from, so changes made through them reach
/// the stored record at once.
struct tesRecord
{
    std::string Key; ///< record type followed by a number ("TES30" for the header)
    std::string ID;
    std::string OldID; ///< the ID before its last change
    std::string Description;
    std::string ESFilename; ///< the file the record's bytes are read from
    std::int32_t Flags = 0;
    std::int32_t Offset = 0; ///< 1-based position of the record header in ESFilename
    bool Packed = false;
    bool Loaded = false;
    std::string RecordType;
    std::int32_t Size = 0;
    std::shared_ptr<esSubRecords> SubRecords;
    std::shared_ptr<esSubRecHeaders> SubRecHeaders;
    std::shared_ptr<esChildRecordIndex> ChildRecords;
    bool tmpIDFound = false;
    std::int32_t UnknownData = 0;
    Bytes Data;
    std::string Category;
    std::vector<std::string> GroupID;
    bool Checked = false;
    std::string ParentRecord;
    std::string ParentID;
    bool Deleted = false;
    std::int32_t Copy = 0; ///< 0 none, 1 some subrecords marked for copy, 2 the whole record
    ActionIfExists CopyModifier = aieCancelCopy;
    std::string OldKey;
    std::int32_t MaxGroupNumber = 0;
};

} // namespace sorlent
