#pragma once

#include <cstdint>
#include <string>

namespace sorlent {

/// One master file a data file depends on, as its header names it.
struct esMasterFile
{
    std::string Key; ///< the master's file name
    std::int32_t Size = 0; ///< the master's size in bytes as the header's "DATA" states it
};

} // namespace sorlent
