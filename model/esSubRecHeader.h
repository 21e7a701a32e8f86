#pragma once

#include "model/KeyedCollection.h"

#include <cstdint>
#include <string>

namespace sorlent {

/// Type, size and key of one subrecord of a record whose headers alone were split out.
struct esSubRecHeader
{
    std::string SubRecordType;
    std::int32_t Size = 0;
    std::string Key;
};

using esSubRecHeaders = KeyedCollection<esSubRecHeader>;

} // namespace sorlent
