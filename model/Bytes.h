#pragma once

#include <cstdint>
#include <vector>

namespace sorlent {

/// Raw record data: the bytes of a record body, a subrecord or one field.
using Bytes = std::vector<std::uint8_t>;

} // namespace sorlent
