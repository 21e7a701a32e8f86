#pragma once

#include "model/ByteBlock.h"
#include "model/SharedText.h"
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
///
/// A large file holds hundreds of thousands of records, so the texts that are empty in most records or the
/// same in many (the source file, the category, the parent's key and ID) are SharedText values: 8 bytes,
/// nothing allocated while empty, one block of characters for all the records that were given the same
/// one. ChildRecords is made for the records that can have children (the parent types of a load, records
/// made by AddRecord) and is none for the others.
struct tesRecord
{
    // The members are grouped by size, so that the record has no padding between them.

    std::string Key; ///< record type followed by a number ("TES30" for the header)
    std::string ID;
    std::string RecordType;
    SharedText OldID; ///< the ID before its last change
    SharedText Description;
    SharedText ESFilename; ///< the file the record's bytes are read from
    SharedText Category;
    SharedText ParentRecord;
    SharedText ParentID;
    SharedText OldKey;
    std::shared_ptr<esSubRecords> SubRecords;
    std::shared_ptr<esSubRecHeaders> SubRecHeaders;
    std::shared_ptr<esChildRecordIndex> ChildRecords;
    ByteBlock Data; ///< the body; a part of the file's image until it is edited
    std::vector<std::string> GroupID;
    std::int32_t Flags = 0;
    std::int32_t Offset = 0; ///< 1-based position of the record header in ESFilename
    std::int32_t Size = 0;
    std::int32_t UnknownData = 0;
    std::int32_t Copy = 0; ///< 0 none, 1 some subrecords marked for copy, 2 the whole record
    std::int32_t MaxGroupNumber = 0;
    ActionIfExists CopyModifier = aieCancelCopy;
    bool Packed = false;
    bool Loaded = false;
    bool tmpIDFound = false;
    bool Checked = false;
    bool Deleted = false;
};

/// The subrecord of an unpacked record by key or 1-based position; none when the record is packed or holds
/// no such subrecord.
template <class SubRecordKey>
[[nodiscard]] std::shared_ptr<esSubRecord> FindSubRecord(const tesRecord& record, const SubRecordKey& key)
{
    if (!record.SubRecords || !record.SubRecords->Exists(key))
        return nullptr;
    return record.SubRecords->Item(key);
}

} // namespace sorlent
