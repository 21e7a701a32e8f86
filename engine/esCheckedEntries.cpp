/*
 * Adds marks with their action and removes them by key or 1-based position; Exists is checked
 * first, so a missing entry is skipped.
 */
#include "engine/esCheckedEntries.h"

namespace sorlent {

esCheckedEntries::Pointer esCheckedEntries::Add(std::string_view Key, std::int32_t Action)
{
    auto entry = KeyedCollection::Add(Key);
    // A null entry means the key was already held, and that entry's action is left as it was.
    if (entry)
        entry->Action = Action;
    return entry;
}

void esCheckedEntries::Remove(std::string_view vntIndexKey)
{
    if (Exists(vntIndexKey))
        KeyedCollection::Remove(vntIndexKey);
}

void esCheckedEntries::Remove(std::int64_t vntIndexKey)
{
    if (Exists(vntIndexKey))
        KeyedCollection::Remove(vntIndexKey);
}

} // namespace sorlent
