#pragma once

#include "flagctl/FlagrowExport.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace sorlent {

/// How the two value labels show the held bytes. A host may store any number; one outside the three
/// modes rewrites neither label.
enum tValueMode : int
{
    tvmOneValue = 0, ///< all bytes as one big-endian number
    tvmTwoValues = 1, ///< each row's two bytes as one big-endian number
    tvmFourValues = 2, ///< every byte on its own, four blanks apart
};

/// The mode after a click on a value label: One, Two, Four Values and round again; any other value stays.
[[nodiscard]] FLAGROW_EXPORT tValueMode NextValueMode(tValueMode mode) noexcept;

/// The texts of `lblValue1` (first row: bytes 1 and 2) and `lblValue2` (second row: bytes 3 and 4).
struct ValueTexts
{
    std::string Value1;
    std::string Value2;

    friend bool operator==(const ValueTexts&, const ValueTexts&) = default;
};

/// The value texts of `bytes` (one to four, the first most significant) in `mode`, in plain decimal. None
/// when no bytes are held or the mode is none of the three, so the labels keep what they show.
[[nodiscard]] FLAGROW_EXPORT std::optional<ValueTexts> ShowValues(
    std::span<const std::uint8_t> bytes, tValueMode mode);

} // namespace sorlent
