#pragma once

#include "model/Bytes.h"

#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace sorlent {

/// Little-endian reading and writing of fixed-width numbers, whatever the host order.

template <class T>
concept FixedWidthNumber = std::integral<T> || std::same_as<T, float> || std::same_as<T, double>;

/// Reads a T at `offset`; the caller has checked that sizeof(T) bytes remain.
template <FixedWidthNumber T>
[[nodiscard]] T ReadLE(std::span<const std::uint8_t> bytes, std::size_t offset) noexcept
{
    using Raw = std::conditional_t<sizeof(T) == 8, std::uint64_t,
        std::conditional_t<sizeof(T) == 4, std::uint32_t,
            std::conditional_t<sizeof(T) == 2, std::uint16_t, std::uint8_t>>>;
    Raw raw = 0;
    if constexpr (std::endian::native == std::endian::little) {
        // One load: the loop below is not merged into one by the compiler, and the loader reads millions
        // of sizes.
        std::memcpy(&raw, bytes.data() + offset, sizeof(T));
    } else {
        for (std::size_t i = 0; i < sizeof(T); ++i)
            raw |= static_cast<Raw>(static_cast<Raw>(bytes[offset + i]) << (8 * i));
    }
    return std::bit_cast<T>(raw);
}

template <FixedWidthNumber T> void AppendLE(Bytes& out, T value)
{
    using Raw = std::conditional_t<sizeof(T) == 8, std::uint64_t,
        std::conditional_t<sizeof(T) == 4, std::uint32_t,
            std::conditional_t<sizeof(T) == 2, std::uint16_t, std::uint8_t>>>;
    const auto raw = std::bit_cast<Raw>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i)
        out.push_back(static_cast<std::uint8_t>(raw >> (8 * i)));
}

} // namespace sorlent
