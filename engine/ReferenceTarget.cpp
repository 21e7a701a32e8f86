/*
 * Resolves an ID to a record index by trying each target type of a text-lookup rule in turn and
 * taking the first category holding it.
 */
#include "engine/ReferenceTarget.h"

#include "engine/esTextLookups.h"
#include "engine/esfile.h"

namespace sorlent {

std::optional<std::int32_t> ReferenceTarget(const esTextLookup& rule, esfile& file, std::string_view id)
{
    for (const auto& target : *rule.esLookupTypes) {
        const auto category = file.esRecArrayCatIndex->Item(target->Key);
        if (category && category->esRecIDIndex->Exists(id))
            return category->esRecIDIndex->Item(id)->IndexNumber;
    }
    return std::nullopt;
}

} // namespace sorlent
