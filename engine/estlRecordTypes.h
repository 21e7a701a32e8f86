#pragma once

#include "engine/AutoNew.h"
#include "engine/estlSubrecordTypes.h"
#include "model/KeyedCollection.h"

#include <string>
#include <string_view>

namespace sorlent {

/// One record type of the rule tree, with the subrecord types that rules name for it.
struct estlRecordType
{
    std::string Key; ///< the record type
    /// Created empty on first read.
    AutoNew<sorlent::estlSubrecordTypes> estlSubrecordTypes;
};

/// The rule tree: record type, then the first four letters of a subrecord type, to the
/// property that holds the referenced ID. Two keyed look-ups tell whether any rule covers a subrecord.
/// The tree holds one property per record and subrecord type, that of the first rule entered.
class estlRecordTypes : public KeyedCollection<estlRecordType>
{
public:
    /// Enters one rule: the first four letters of `SubrecordType`, with `txtIDProp`, go under the record
    /// type `Key`, which is created when the tree does not hold it yet. Returns the new record type, or
    /// none when the record type was held already. Never fails: a subrecord type held already keeps its
    /// first property.
    Pointer Add(std::string_view Key, std::string_view SubrecordType, std::string_view txtIDProp);
};

} // namespace sorlent
