#include "engine/esRecArrayIndex.h"

#include <memory>

namespace sorlent {

esRecArrayIndex::Pointer esRecArrayIndex::Add(std::string_view Key, std::int32_t IndexNumber)
{
    auto entry = std::make_shared<esRecArrayEntries>();
    entry->Key = std::string(Key);
    entry->IndexNumber = IndexNumber;
    return Insert(std::move(entry));
}

void esRecArrayIndex::clear(ProgressCallback* frmCallback)
{
    detail::ClearReportingEvery21(*this, removalCount_, frmCallback);
}

} // namespace sorlent
