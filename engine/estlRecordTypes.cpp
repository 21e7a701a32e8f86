/*
 * Enters rules into the tree one at a time, creating each record type on its first rule and filing
 * subrecord keys beneath it.
 */
#include "engine/estlRecordTypes.h"

#include <memory>

namespace sorlent {

estlRecordTypes::Pointer estlRecordTypes::Add(
    std::string_view Key, std::string_view SubrecordType, std::string_view txtIDProp)
{
    // "NAME_NEXT" and "NAME" share the tree entry "NAME".
    const auto subrecordKey = SubrecordType.substr(0, 4);
    // A record type already held only gains the subrecord key, and null tells the caller that no
    // record type was inserted.
    if (Exists(Key)) {
        (void)Item(Key)->estlSubrecordTypes->Add(subrecordKey, txtIDProp);
        return nullptr;
    }
    auto recordType = std::make_shared<estlRecordType>();
    recordType->Key = std::string(Key);
    (void)recordType->estlSubrecordTypes->Add(subrecordKey, txtIDProp);
    return Insert(std::move(recordType));
}

} // namespace sorlent
