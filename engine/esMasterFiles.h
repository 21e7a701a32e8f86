#pragma once

#include "engine/esMasterFile.h"
#include "model/KeyedCollection.h"

#include <cstdint>
#include <string_view>

namespace sorlent {

/// The master files a data file's header names, keyed by file name (compared without regard to case), in
/// the order of the header's "MAST" subrecords. Add on a held name raises the duplicate-key error; Item of
/// a name or position not held raises the not-found error.
class esMasterFiles : public KeyedCollection<esMasterFile>
{
public:
    // Releasing the list does not yield to the event loop: the workspace's staged release yields between
    // its stages, and a yield inside a destructor would let events reach a half-released file.

    /// Adds the master `Key` with `Size` and returns its entry.
    Pointer Add(std::string_view Key, std::int32_t Size);
};

} // namespace sorlent
