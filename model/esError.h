#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace sorlent {

/// Error numbers carried by esError. They keep the numbering the editor's message texts use.
enum class esErrorNumber : std::int32_t
{
    InvalidArgument = 5, ///< a bad argument: a negative length, a value out of range
    OutOfRange = 9, ///< a position or index outside its collection or array
    FileIO = 57, ///< a file could not be read or written
    DuplicateKey = 457, ///< a key is already held by a collection
    KeyNotFound = 5001, ///< no element is held under a key
};

/// The one exception type of the project: a failure raised to the caller, with a number and a text.
class esError : public std::runtime_error
{
public:
    esError(esErrorNumber number, const std::string& text)
        : std::runtime_error(text)
        , Number(number)
    { }

    esErrorNumber Number;
};

[[noreturn]] void RaiseDuplicateKey(std::string_view key);
[[noreturn]] void RaiseKeyNotFound(std::string_view key);
[[noreturn]] void RaisePositionOutOfRange(std::int64_t position, std::int64_t count);

} // namespace sorlent
