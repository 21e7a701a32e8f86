/*
 * Builds one subrecord entry from its key and property and inserts it; the collection's duplicate
 * rule decides whether the caller gets it back or null.
 */
#include "engine/estlSubrecordTypes.h"

#include <memory>

namespace sorlent {

estlSubrecordTypes::Pointer estlSubrecordTypes::Add(std::string_view Key, std::string_view txtIDProp)
{
    auto entry = std::make_shared<estlSubrecordType>();
    entry->Key = std::string(Key);
    entry->IDProperty = std::string(txtIDProp);
    return Insert(std::move(entry));
}

} // namespace sorlent
