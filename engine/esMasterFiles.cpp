#include "engine/esMasterFiles.h"

#include <memory>

namespace sorlent {

esMasterFiles::Pointer esMasterFiles::Add(std::string_view Key, std::int32_t Size)
{
    auto entry = std::make_shared<esMasterFile>();
    entry->Key = std::string(Key);
    entry->Size = Size;
    return Insert(std::move(entry));
}

void esMasterFiles::clear()
{
    for (auto position = Count(); position >= 1; --position)
        Remove(position);
}

} // namespace sorlent
