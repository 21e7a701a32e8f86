/*
 * Adds category members index first, and clears the category index through the shared every-21
 * reporting loop with its own removal count.
 */
#include "engine/esRecArrayCatIndex.h"

namespace sorlent {

esRecArrayCatEntries::Pointer esRecArrayCatEntries::Add(std::int32_t IndexNumber, std::string_view Key)
{
    auto entry = KeyedCollection::Add(Key);
    entry->IndexNumber = IndexNumber;
    return entry;
}

void esRecArrayCatIndex::clear(ProgressCallback* frmCallback)
{
    detail::ClearReportingEvery21(*this, removalCount_, frmCallback);
}

} // namespace sorlent
