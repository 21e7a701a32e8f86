#pragma once

#include "model/KeyedCollection.h"

#include <string>

namespace sorlent {

/// One record type whose IDs a reference rule's field may hold.
struct esLookupType
{
    std::string Key; ///< the record type as the rule writes it
};

/// The target record types of one reference rule, in the order the rule lists them. Add
/// creates an esLookupType under its record type; a type already held (in any letter case) raises the
/// duplicate-key error. Item of a type or position not held raises the not-found error.
class esLookupTypes : public KeyedCollection<esLookupType>
{ };

} // namespace sorlent
