#include "engine/esKeys.h"

#include <memory>

namespace sorlent {

esKeys::Pointer esKeys::Add(std::string_view Key, std::int32_t IndexNumber, std::string_view ID)
{
    auto entry = std::make_shared<esKey>();
    entry->Key = std::string(Key);
    entry->IndexNumber = IndexNumber;
    entry->ID = std::string(ID);
    return Insert(std::move(entry));
}

} // namespace sorlent
