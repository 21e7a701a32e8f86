#include "engine/esRecIDIndex.h"

#include <algorithm>
#include <memory>

namespace sorlent {

esRecIDIndex::Pointer esRecIDIndex::Add(
    std::string_view ID, std::int32_t IndexNumber, std::string_view Description, std::string_view RecordType)
{
    if (Exists(ID))
        return nullptr;
    auto entry = std::make_shared<esRecIDEntry>();
    entry->Key = std::string(ID);
    entry->IndexNumber = IndexNumber;
    entry->Description = std::string(Description);
    entry->RecordType = std::string(RecordType);
    return Insert(std::move(entry));
}

void esRecIDIndex::ValidID(std::string& ID)
{
    std::replace(ID.begin(), ID.end(), '\'', '~');
}

void esRecIDIndex::ChangeID(std::string_view OldID, std::string_view NewID)
{
    if (!Exists(OldID))
        return;
    const auto old = Item(OldID);
    // The new ID is added before the old one is removed, so a held NewID fails while the old entry is still
    // in place.
    if (Exists(NewID))
        RaiseDuplicateKey(NewID);
    Add(NewID, old->IndexNumber, old->Description, old->RecordType);
    Remove(OldID);
}

} // namespace sorlent
