#pragma once

#include "model/KeyedCollection.h"

#include <string>

namespace sorlent {

/// One child of a record: the child's record key.
struct esChildRecordEntry
{
    std::string Key;
};

/// The keys of the records that follow a record as its children. Add on a held key returns no entry.
using esChildRecordIndex = KeyedCollection<esChildRecordEntry, OnDuplicate::ReturnNull>;

} // namespace sorlent
