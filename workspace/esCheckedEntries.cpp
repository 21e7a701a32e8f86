/*
 * Keyed collection of checked entries, each with a key and an action.
 */
#include "workspace/esCheckedEntries.h"

#include <memory>

namespace sorlent {

esCheckedEntries::Pointer esCheckedEntries::Add(std::string_view Key, std::int32_t Action)
{
    // A duplicate key returns no entry and leaves the held entry as it was.
    if (Exists(Key))
        return nullptr;
    auto entry = std::make_shared<esCheckedEntry>();
    entry->Key = std::string(Key);
    entry->Action = Action;
    return Insert(std::move(entry));
}

void esCheckedEntries::Remove(std::string_view vntIndexKey)
{
    // Removing a key or position that is not held does nothing.
    if (Exists(vntIndexKey))
        KeyedCollection::Remove(vntIndexKey);
}

void esCheckedEntries::Remove(std::int64_t vntIndexKey)
{
    if (Exists(vntIndexKey))
        KeyedCollection::Remove(vntIndexKey);
}

} // namespace sorlent
