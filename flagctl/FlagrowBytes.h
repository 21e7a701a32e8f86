#pragma once

#include "flagctl/FlagrowExport.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace sorlent {

/// A byte rebuilt from its boxes, numbered in the host's array (its lower bound counted).
struct ByteChange
{
    int ByteNumber = 0;
    std::uint8_t ByteValue = 0;

    friend bool operator==(const ByteChange&, const ByteChange&) = default;
};

/// The bytes of the bit-flag control and how its 32 boxes map onto them, without a display. Box k shows
/// bit 7 - (k mod 8) of held byte k / 8: box 0 is the most significant bit of the first byte. At most four
/// bytes are held; they keep the lower bound of the array they came from, so that the host can tell which
/// of its bytes changed.
class FLAGROW_EXPORT FlagrowBytes
{
public:
    static constexpr int MaxBytes = 4;
    static constexpr int BoxesPerByte = 8;
    static constexpr int BoxCount = MaxBytes * BoxesPerByte;

    /// Holds a copy of the first four bytes of `newBytes`, numbered from `lowerBound`. An empty array is
    /// refused: returns false and keeps what was held.
    [[nodiscard]] bool Set(std::span<const std::uint8_t> newBytes, int lowerBound = 0);
    /// Sets every held byte to 0, keeping the bounds.
    void Clear() noexcept;

    /// The held bytes, the first at index 0; empty before the first Set.
    [[nodiscard]] std::span<const std::uint8_t> Held() const noexcept { return held_; }
    [[nodiscard]] int Count() const noexcept { return static_cast<int>(held_.size()); }
    [[nodiscard]] int LowerBound() const noexcept { return lowerBound_; }
    [[nodiscard]] int UpperBound() const noexcept { return lowerBound_ + Count() - 1; }

    /// The byte that box `box` belongs to (0 to 3) and the bit of that byte it shows (7 down to 0).
    [[nodiscard]] static constexpr int ByteOfBox(int box) noexcept { return box / BoxesPerByte; }
    [[nodiscard]] static constexpr int BitOfBox(int box) noexcept { return 7 - box % BoxesPerByte; }

    /// A box can be toggled only when its byte is held.
    [[nodiscard]] bool BoxEnabled(int box) const noexcept;
    /// The check state that `box` shows for the held bytes; false for a box whose byte is not held.
    [[nodiscard]] bool BoxChecked(int box) const noexcept;

    /// After a toggle of `box`: rebuilds its whole byte from its eight boxes, as `boxChecked` (box index to
    /// check state) reports them, and returns the change to report. None when the byte is not held.
    [[nodiscard]] std::optional<ByteChange> RebuildByte(int box, const std::function<bool(int)>& boxChecked);

private:
    std::vector<std::uint8_t> held_;
    int lowerBound_ = 0;
};

} // namespace sorlent
