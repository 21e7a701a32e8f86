/*
 * Creates an entry through the base Add, which raises on a held key, then sets its index and ID.
 */
#include "engine/esKeys.h"

namespace sorlent {

esKeys::Pointer esKeys::Add(std::string_view Key, std::int32_t IndexNumber, std::string_view ID)
{
    auto entry = KeyedCollection::Add(Key);
    entry->IndexNumber = IndexNumber;
    entry->ID = std::string(ID);
    return entry;
}

} // namespace sorlent
