/*
 * Wraps KeyedCollection so that Add on a held ID only moves its position, and Remove of an ID not
 * held does nothing.
 */
#include "workspace/esRelIDIndex.h"

namespace sorlent {

esRelIDIndex::Pointer esRelIDIndex::Add(std::string_view Key, std::int32_t IndexNumber)
{
    auto entry = Exists(Key) ? Item(Key) : KeyedCollection::Add(Key);
    entry->IndexNumber = IndexNumber;
    return entry;
}

void esRelIDIndex::Remove(std::string_view vntIndexKey)
{
    // Checked first so that a missing key is ignored rather than raised.
    if (Exists(vntIndexKey))
        KeyedCollection::Remove(vntIndexKey);
}

void esRelIDIndex::Remove(std::int64_t vntIndexKey)
{
    if (Exists(vntIndexKey))
        KeyedCollection::Remove(vntIndexKey);
}

} // namespace sorlent
