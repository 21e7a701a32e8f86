#pragma once

#include "model/SharedText.h"
#include "model/esError.h"

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace sorlent {

/// Any integer but a Boolean can name an array index.
template <class T>
concept ArrayIndexNumber = std::integral<T> && !std::same_as<T, bool>;

/// A record named the way `Index` and `RecIndex` arguments name one: by its record key (text,
/// such as "NPC_12") or by its array index (a number). Meant for parameters: a key is viewed, not copied,
/// so a RecordRef must not outlive the text it was made from.
class RecordRef
{
public:
    RecordRef(std::string_view key) noexcept
        : key_(key)
        , isKey_(true)
    { }
    RecordRef(const std::string& key) noexcept
        : RecordRef(std::string_view(key))
    { }
    RecordRef(const char* key) noexcept
        : RecordRef(std::string_view(key))
    { }
    RecordRef(const SharedText& key) noexcept
        : RecordRef(key.view())
    { }
    /// An array index. A number that does not fit 32 bits raises the out-of-range error.
    template <ArrayIndexNumber T>
    RecordRef(T index)
        : index_(static_cast<std::int32_t>(index))
    {
        if (!std::in_range<std::int32_t>(index))
            throw esError(esErrorNumber::OutOfRange,
                "Record index " + std::to_string(index) + " is not a 32-bit number");
    }

    [[nodiscard]] bool IsKey() const noexcept { return isKey_; }
    /// The key; empty for an index.
    [[nodiscard]] std::string_view Key() const noexcept { return key_; }
    /// The array index; 0 for a key.
    [[nodiscard]] std::int32_t Index() const noexcept { return index_; }

private:
    std::string_view key_;
    std::int32_t index_ = 0;
    bool isKey_ = false;
};

} // namespace sorlent
