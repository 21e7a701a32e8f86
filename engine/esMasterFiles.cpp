/*
 * Adds a master file entry by name, then records its stated size.
 */
#include "engine/esMasterFiles.h"

namespace sorlent {

esMasterFiles::Pointer esMasterFiles::Add(std::string_view Key, std::int32_t Size)
{
    auto entry = KeyedCollection::Add(Key);
    entry->Size = Size;
    return entry;
}

} // namespace sorlent
