#pragma once

#include "model/KeyedCollection.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace sorlent {

/// One entry of a relatives list's ID index.
struct esRelIDEntry
{
    std::string Key; ///< the record ID
    std::int32_t IndexNumber = 0; ///< 1-based position in esRelatives of the relative added last with it
};

/// Record ID to the position of the relative that stands for it. IDs compare without
/// regard to case. Add on a held ID moves that entry's position; Item of an ID not held raises the
/// not-found error; Remove of one is ignored.
class esRelIDIndex : public KeyedCollection<esRelIDEntry>
{
public:
    /// Sets the position held for `Key`, adding the ID when it is new; returns its entry.
    Pointer Add(std::string_view Key, std::int32_t IndexNumber);

    void Remove(std::string_view vntIndexKey);
    void Remove(std::int64_t vntIndexKey);
};

} // namespace sorlent
