#pragma once

#include "engine/AutoNew.h"
#include "model/KeyedCollection.h"
#include "model/esTypes.h"
#include "workspace/esRelIDIndex.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sorlent {

/// One relative of a dependency scan: a whole record, or one subrecord of it. Every member
/// only stores and returns its value. The key values hold text only: nothing else is stored in
/// them, and what nobody set reads as empty text.
struct esRelative
{
    std::string Key; ///< FileKey "." RecordKey, followed by "." SubRecordKey for a subrecord relative
    bool RecordSubHeadersUnPacked = false;
    bool SubrecordPacked = false;
    bool RecordPacked = false;
    std::string ID;
    std::int32_t RecordIndex = 0;
    /// What to do with the relative. Until the scan sets it, a relative does nothing (EditNone), rather
    /// than the language default 0, which would be EditDelete.
    EditAction Action = EditNone;
    std::string SubrecordType;
    std::string RecordType;
    std::int32_t Generation = 0; ///< 0 for a starting entry, one more per step away from them
    std::string RelatedFileKey;
    std::string RelatedSubRecordKey;
    std::string RelatedRecordKey;
    eesRelativeType RelativeType = esrAncestor;
    std::string FileKey;
    std::string SubRecordKey; ///< empty for a whole record
    std::string RecordKey;
};

/// The relatives list of a dependency scan, in insertion order, keyed without regard to case.
/// Keys are compared whole: file keys are paths that may hold dots themselves. Add on a held key and
/// Item or Remove of a key not held raise the collection's error. Releasing it does not yield.
class esRelatives : public KeyedCollection<esRelative>
{
public:
    /// Record ID to the position of the relative added last with it; created empty on first read.
    AutoNew<sorlent::esRelIDIndex> esRelIDIndex;
    std::int32_t Subrecordcount = 0; ///< subrecord relatives added and not removed
    std::int32_t RecordCount = 0; ///< record relatives added and not removed
    bool RecordsAdded = false; ///< set by every Add; clear leaves it alone

    /// Appends a relative for the record `RecordKey` of the file `FileKey`, or for its subrecord
    /// `SubRecordKey` when that is not empty, stores the three keys in it, counts it, records its position
    /// under `ID` in esRelIDIndex and returns it. The relative's own ID is left for the caller to set.
    /// A key already listed raises the duplicate-key error and changes nothing, the counters included.
    Pointer Add(std::string_view ID, std::string_view FileKey, std::string_view RecordKey,
        std::string_view SubRecordKey);

    /// Removes the relative (a missing one raises the not-found error and changes nothing), lowers its
    /// counter when that is above 0 and drops the relative's ID from esRelIDIndex.
    void Remove(std::string_view vntIndexKey);
    void Remove(std::int64_t vntIndexKey);

    /// Removes every relative for which `doomed` returns true, keeping the order of the others, and treats
    /// each as Remove does, all in one pass over the list and one over esRelIDIndex; returns how many went.
    /// Every relative is judged before any goes, so a `doomed` that fails changes nothing.
    template <class Predicate> std::int32_t RemoveWhere(Predicate doomed)
    {
        std::int32_t records = 0;
        std::int32_t subrecords = 0;
        std::vector<std::string> ids;
        const auto removed = KeyedCollection::RemoveWhere([&](const esRelative& relative) {
            const bool goes = doomed(relative);
            if (goes) {
                ++(relative.SubRecordKey.empty() ? records : subrecords);
                ids.push_back(relative.ID);
            }
            return goes;
        });
        Uncount(records, subrecords, ids);
        return removed;
    }

    /// Removes every relative, empties esRelIDIndex and sets both counters to 0.
    void clear();

    /// The key of a relative: FileKey "." RecordKey, followed by "." SubRecordKey when that is not empty.
    [[nodiscard]] static std::string KeyOf(
        std::string_view FileKey, std::string_view RecordKey, std::string_view SubRecordKey = {});

private:
    /// Lowers the relative's counter when that is above 0 and drops its ID from esRelIDIndex.
    void Uncount(const esRelative& relative);
    /// Uncount for `records` record and `subrecords` subrecord relatives with the IDs `ids`, with one pass
    /// over esRelIDIndex.
    void Uncount(std::int32_t records, std::int32_t subrecords, const std::vector<std::string>& ids);
};

} // namespace sorlent
