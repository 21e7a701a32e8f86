#pragma once

#include "model/KeyedCollection.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace sorlent {

/// One entry of a file's scratch list of keys.
struct esKey
{
    std::string Key;
    std::string ID;
    std::int32_t IndexNumber = 0;
};

/// A file's scratch list of record keys with their IDs and indices, used while the record array is
/// compacted and re-indexed. Add on a held key raises the duplicate-key error.
class esKeys : public KeyedCollection<esKey>
{
public:
    Pointer Add(std::string_view Key, std::int32_t IndexNumber, std::string_view ID);
};

} // namespace sorlent
