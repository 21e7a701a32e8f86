#include "engine/esRecArrayCatIndex.h"

#include <memory>

namespace sorlent {

esRecArrayCatEntries::Pointer esRecArrayCatEntries::Add(std::int32_t IndexNumber, std::string_view Key)
{
    auto entry = std::make_shared<esRecArrayEntries>();
    entry->Key = std::string(Key);
    entry->IndexNumber = IndexNumber;
    return Insert(std::move(entry));
}

void esRecArrayCatIndex::clear(ProgressCallback* frmCallback)
{
    detail::ClearReportingEvery21(*this, removalCount_, frmCallback);
}

} // namespace sorlent
