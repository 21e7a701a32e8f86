/*
 * Holds up to four flag bytes and maps the 32 boxes onto their bits. RebuildByte reads the box
 * states back through the caller's function and reports the rebuilt byte in the host's numbering.
 */
#include "flagctl/FlagrowBytes.h"

#include <algorithm>

namespace sorlent {

bool FlagrowBytes::Set(std::span<const std::uint8_t> newBytes, int lowerBound)
{
    if (newBytes.empty())
        return false;
    // Bytes beyond the fourth are dropped: a six-byte array keeps only its first four.
    const auto kept = newBytes.first(std::min<std::size_t>(newBytes.size(), MaxBytes));
    held_.assign(kept.begin(), kept.end());
    lowerBound_ = lowerBound;
    return true;
}

void FlagrowBytes::Clear() noexcept
{
    std::ranges::fill(held_, std::uint8_t { 0 });
}

bool FlagrowBytes::BoxEnabled(int box) const noexcept
{
    return box >= 0 && ByteOfBox(box) < Count();
}

bool FlagrowBytes::BoxChecked(int box) const noexcept
{
    return BoxEnabled(box) && (held_[ByteOfBox(box)] >> BitOfBox(box) & 1) != 0;
}

std::optional<ByteChange> FlagrowBytes::RebuildByte(int box, const std::function<bool(int)>& boxChecked)
{
    if (!BoxEnabled(box))
        return std::nullopt;
    const int byte = ByteOfBox(box);
    const int firstBox = byte * BoxesPerByte;
    std::uint8_t value = 0;
    for (int k = firstBox; k < firstBox + BoxesPerByte; ++k) {
        if (boxChecked(k))
            value |= static_cast<std::uint8_t>(1 << BitOfBox(k));
    }
    held_[byte] = value;
    // For box 10 with lower bound 5, the byte is 1, boxes 8 to 15 fill bits 7 down to 0, and
    // ByteNumber is 6.
    return ByteChange { lowerBound_ + byte, value };
}

} // namespace sorlent
