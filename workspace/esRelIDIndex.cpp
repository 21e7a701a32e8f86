#include "workspace/esRelIDIndex.h"

#include <memory>

namespace sorlent {

esRelIDIndex::Pointer esRelIDIndex::Add(std::string_view Key, std::int32_t IndexNumber)
{
    if (Exists(Key)) {
        auto held = Item(Key);
        held->IndexNumber = IndexNumber;
        return held;
    }
    auto entry = std::make_shared<esRelIDEntry>();
    entry->Key = std::string(Key);
    entry->IndexNumber = IndexNumber;
    return Insert(std::move(entry));
}

void esRelIDIndex::Remove(std::string_view vntIndexKey)
{
    if (Exists(vntIndexKey))
        KeyedCollection::Remove(vntIndexKey);
}

void esRelIDIndex::Remove(std::int64_t vntIndexKey)
{
    if (Exists(vntIndexKey))
        KeyedCollection::Remove(vntIndexKey);
}

} // namespace sorlent
