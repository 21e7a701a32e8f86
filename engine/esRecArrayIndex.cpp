/*
 * Adds record-key entries and clears the index through the shared reporting loop, whose count
 * stays in removalCount_ across clears.
 */
#include "engine/esRecArrayIndex.h"

namespace sorlent {

esRecArrayIndex::Pointer esRecArrayIndex::Add(std::string_view Key, std::int32_t IndexNumber)
{
    auto entry = KeyedCollection::Add(Key);
    entry->IndexNumber = IndexNumber;
    return entry;
}

void esRecArrayIndex::clear(ProgressCallback* frmCallback)
{
    detail::ClearReportingEvery21(*this, removalCount_, frmCallback);
}

} // namespace sorlent
