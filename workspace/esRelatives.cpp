/*
 * Keeps the relatives list's two counters and its ID index in step with the collection. Add
 * inserts, then counts and indexes. Each Remove reads the relative before dropping it. clear
 * resets the index and the counters with it.
 */
#include "workspace/esRelatives.h"

#include <algorithm>
#include <memory>

namespace sorlent {

esRelatives::Pointer esRelatives::Add(
    std::string_view ID, std::string_view FileKey, std::string_view RecordKey, std::string_view SubRecordKey)
{
    auto relative = std::make_shared<esRelative>();
    relative->RecordKey = std::string(RecordKey);
    relative->SubRecordKey = std::string(SubRecordKey);
    relative->FileKey = std::string(FileKey);
    relative->Key = KeyOf(FileKey, RecordKey, SubRecordKey);
    const bool isSubrecord = !SubRecordKey.empty();

    // Insert first: raising the counter before failing on a held key which would leave the
    // count of relatives "added and not removed" one too high.
    auto added = Insert(std::move(relative));
    if (isSubrecord)
        ++Subrecordcount;
    else
        ++RecordCount;
    // Count() right after the insert is the new relative's 1-based position, so an ID already
    // indexed now points at this latest relative.
    esRelIDIndex->Add(ID, Count());
    RecordsAdded = true;
    return added;
}

void esRelatives::Remove(std::string_view vntIndexKey)
{
    // Read before removal, since its kind and ID must still be found; a missing key raises here
    // and changes nothing.
    Uncount(*Item(vntIndexKey));
    KeyedCollection::Remove(vntIndexKey);
}

void esRelatives::Remove(std::int64_t vntIndexKey)
{
    Uncount(*Item(vntIndexKey));
    KeyedCollection::Remove(vntIndexKey);
}

void esRelatives::Uncount(const esRelative& relative)
{
    if (relative.SubRecordKey.empty()) {
        if (RecordCount >= 1)
            --RecordCount;
    } else if (Subrecordcount >= 1) {
        --Subrecordcount;
    }
    esRelIDIndex->Remove(relative.ID);
}

void esRelatives::Uncount(std::int32_t records, std::int32_t subrecords, const std::vector<std::string>& ids)
{
    // One by one, each counter stops at 0.
    RecordCount = std::max(0, RecordCount - records);
    Subrecordcount = std::max(0, Subrecordcount - subrecords);
    // Checked so that a batch removal does not create the index just to empty it.
    if (esRelIDIndex.IsHeld())
        esRelIDIndex->RemoveKeys(ids);
}

std::string esRelatives::KeyOf(
    std::string_view FileKey, std::string_view RecordKey, std::string_view SubRecordKey)
{
    // For example, file a.esp, record 12 and subrecord 3 give a.esp.12.3, and the record alone
    // gives a.esp.12.
    std::string key(FileKey);
    key += '.';
    key += RecordKey;
    if (!SubRecordKey.empty()) {
        key += '.';
        key += SubRecordKey;
    }
    return key;
}

void esRelatives::clear()
{
    KeyedCollection::clear();
    esRelIDIndex->clear();
    RecordCount = 0;
    Subrecordcount = 0;
}

} // namespace sorlent
