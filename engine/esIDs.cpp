/*
 * Keeps ID parts in a plain vector reached by 1-based position; Item and Remove check the range
 * 1..Count before indexing.
 */
#include "engine/esIDs.h"

#include "model/esError.h"

namespace sorlent {

esIDs::Pointer esIDs::Add(std::string_view SubID, std::string_view PropID, bool MultiPropID)
{
    auto part = std::make_shared<esID>();
    part->SubID = std::string(SubID);
    part->PropID = std::string(PropID);
    part->MultiPropID = MultiPropID;
    parts_.push_back(part);
    return part;
}

esIDs::Pointer esIDs::Item(std::int64_t vntIndexKey) const
{
    if (vntIndexKey < 1 || vntIndexKey > Count())
        RaisePositionOutOfRange(vntIndexKey, Count());
    return parts_[static_cast<std::size_t>(vntIndexKey - 1)];
}

void esIDs::Remove(std::int64_t vntIndexKey)
{
    if (vntIndexKey < 1 || vntIndexKey > Count())
        RaisePositionOutOfRange(vntIndexKey, Count());
    // Position 1 erases index 0, and every later part moves up one position.
    parts_.erase(parts_.begin() + (vntIndexKey - 1));
}

} // namespace sorlent
