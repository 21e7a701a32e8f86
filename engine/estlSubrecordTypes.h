#pragma once

#include "model/KeyedCollection.h"

#include <string>
#include <string_view>

namespace sorlent {

/// One subrecord type of the rule tree under a record type.
struct estlSubrecordType
{
    std::string Key; ///< the first four letters of the subrecord type
    std::string IDProperty; ///< the property of the first rule loaded for this record and subrecord type
};

/// The subrecord types that rules name for one record type. The first rule loaded for a
/// type wins: Add of a type already held returns no entry and keeps the earlier one with its property.
class estlSubrecordTypes : public KeyedCollection<estlSubrecordType, OnDuplicate::ReturnNull>
{
public:
    /// Adds `Key` with `txtIDProp` as its IDProperty; none when the key is held already.
    Pointer Add(std::string_view Key, std::string_view txtIDProp);
};

} // namespace sorlent
