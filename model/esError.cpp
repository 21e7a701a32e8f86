/*
 * Builds and throws the esError for each collection failure, with its number and a message naming
 * the key, or the position and the valid range.
 */
#include "model/esError.h"

namespace sorlent {

void RaiseDuplicateKey(std::string_view key)
{
    throw esError(esErrorNumber::DuplicateKey,
        "This key is already associated with an element of this collection: '" + std::string(key) + "'");
}

void RaiseKeyNotFound(std::string_view key)
{
    throw esError(esErrorNumber::KeyNotFound, "No element is held under the key '" + std::string(key) + "'");
}

void RaisePositionOutOfRange(std::int64_t position, std::int64_t count)
{
    throw esError(esErrorNumber::OutOfRange,
        "Position " + std::to_string(position) + " is outside 1 to " + std::to_string(count));
}

} // namespace sorlent
