#pragma once

#include "model/KeyedCollection.h"
#include "model/esTypes.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace sorlent {

/// One mark of a checked-entry list. Every member only stores and returns its value.
struct esCheckedEntry
{
    std::string Key; ///< the entry's key in its list
    std::int32_t Action = 0; ///< an EditAction value; the operations that make marks pass EditNone
    std::string ID; ///< the record ID of an entry that comes from an ID index
    bool RecordPacked = false;
    std::string RecordType;
    std::int32_t RecordIndex = 0; ///< 0 until the ID reference rename looks it up
    // Three values that may be empty. Nothing but text is ever stored in them, and what no operation sets
    // reads as empty text.
    std::string SubRecordKey;
    std::string RecordKey;
    std::string FileKey; ///< the ID-index look-up stores the name of the index here
};

/// A keyed, ordered list of marks: a file's ticked tree entries, the module-wide
/// SharedEntryList, the workspace's CleanCheckedNodes. Keys compare without regard to case. Add on a held
/// key returns no entry; Item of a key or position not held raises the not-found error; Remove of one is
/// ignored. Releasing a list does not yield to the event loop.
class esCheckedEntries : public KeyedCollection<esCheckedEntry, OnDuplicate::ReturnNull>
{
public:
    /// Appends an entry with `Key` and `Action` (other fields empty or 0) and returns it; none, and no
    /// change, when an entry with that key (in any letter case) is listed already.
    Pointer Add(std::string_view Key, std::int32_t Action);

    /// True when Item would find the key or 1-based position; never fails.
    [[nodiscard]] bool GetChecked(std::string_view vntIndexKey) const { return Exists(vntIndexKey); }
    [[nodiscard]] bool GetChecked(std::int64_t vntIndexKey) const { return Exists(vntIndexKey); }

    /// Removes the entry under the key or at the 1-based position; a missing one is ignored.
    void Remove(std::string_view vntIndexKey);
    void Remove(std::int64_t vntIndexKey);
};

} // namespace sorlent
