#include "model/KeyPositions.h"

#include <algorithm>
#include <cstring>

namespace sorlent {

namespace {

constexpr std::size_t SmallestTable = 8;
constexpr std::uint64_t EachByte = 0x0101010101010101ull;

/// Eight bytes with the ASCII capitals A-Z made small, all at once; every other byte stays as it is.
std::uint64_t LowerAscii(std::uint64_t bytes) noexcept
{
    const auto low7 = bytes & (0x7F * EachByte);
    const auto aboveZ = low7 + (0x7F - 'Z') * EachByte; // high bit set where the byte is above 'Z'
    const auto fromA = low7 + (0x80 - 'A') * EachByte; // high bit set where the byte is 'A' or above
    const auto capital = ~bytes & (fromA ^ aboveZ) & (0x80 * EachByte);
    return bytes | (capital >> 2);
}

std::uint64_t Mix(std::uint64_t hash, std::uint64_t bytes) noexcept
{
    hash ^= bytes;
    hash *= 0x9E3779B97F4A7C15ull;
    return hash ^ (hash >> 29);
}

} // namespace

std::uint32_t KeyPositions::Hash(std::string_view key) noexcept
{
    // Keys are read eight bytes at a time: the keys of a large file are hashed hundreds of thousands of
    // times while it loads.
    std::uint64_t hash = key.size();
    const auto* bytes = key.data();
    auto left = key.size();
    for (; left >= 8; left -= 8, bytes += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes, 8);
        hash = Mix(hash, LowerAscii(word));
    }
    if (left > 0) {
        std::uint64_t word = 0;
        for (std::size_t i = 0; i < left; ++i)
            word |= std::uint64_t { static_cast<unsigned char>(bytes[i]) } << (8 * i);
        hash = Mix(hash, LowerAscii(word));
    }
    hash = Mix(hash, hash >> 32);
    return static_cast<std::uint32_t>(hash);
}

void KeyPositions::Place(std::uint64_t slot) noexcept
{
    const auto mask = slots_.size() - 1;
    auto i = static_cast<std::size_t>(slot >> 32) & mask;
    while (slots_[i] != 0)
        i = (i + 1) & mask;
    slots_[i] = slot;
}

void KeyPositions::Add(std::uint32_t hash, std::uint32_t position)
{
    // At most three quarters of the slots are used, so a probe meets a free slot soon.
    if ((std::size_t { count_ } + 1) * 4 > slots_.size() * 3)
        Regrow(slots_.empty() ? SmallestTable : slots_.size() * 2);
    Place(std::uint64_t { hash } << 32 | position);
    ++count_;
}

void KeyPositions::Regrow(std::size_t slots)
{
    std::vector<std::uint64_t> old(slots, 0);
    old.swap(slots_);
    for (const auto slot : old) {
        if (slot != 0)
            Place(slot);
    }
}

void KeyPositions::Reserve(std::size_t count)
{
    auto slots = std::max(slots_.size(), SmallestTable);
    while (count * 4 > slots * 3)
        slots *= 2;
    if (slots != slots_.size())
        Regrow(slots);
}

void KeyPositions::Erase(std::uint32_t hash, std::uint32_t position) noexcept
{
    if (slots_.empty())
        return;
    const auto mask = slots_.size() - 1;
    const auto wanted = std::uint64_t { hash } << 32 | position;
    auto hole = static_cast<std::size_t>(hash) & mask;
    while (slots_[hole] != wanted) {
        if (slots_[hole] == 0)
            return;
        hole = (hole + 1) & mask;
    }
    // Backward shift: each later slot of the run that may live in the hole moves into it, so no probe
    // ever stops early at the freed slot.
    for (auto next = (hole + 1) & mask; slots_[next] != 0; next = (next + 1) & mask) {
        const auto home = static_cast<std::size_t>(slots_[next] >> 32) & mask;
        const bool staysPut = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
        if (staysPut)
            continue;
        slots_[hole] = slots_[next];
        hole = next;
    }
    slots_[hole] = 0;
    --count_;
}

void KeyPositions::CloseUp(std::uint32_t removed) noexcept
{
    for (auto& slot : slots_) {
        if (slot != 0 && static_cast<std::uint32_t>(slot) > removed)
            --slot;
    }
}

void KeyPositions::Renumber(std::span<const std::uint32_t> renumbered)
{
    // Backward-shift deletion of every gone slot would be as slow as closing up after each; the kept slots
    // are placed afresh in a table of the same size instead, which keeps every probe run intact.
    std::vector<std::uint64_t> old(slots_.size(), 0);
    old.swap(slots_);
    count_ = 0;
    for (const auto slot : old) {
        if (slot == 0)
            continue;
        const auto position = renumbered[static_cast<std::uint32_t>(slot) - 1];
        if (position == 0)
            continue;
        Place((slot & ~std::uint64_t { 0xFFFFFFFF }) | position);
        ++count_;
    }
}

void KeyPositions::clear() noexcept
{
    slots_.clear();
    slots_.shrink_to_fit();
    count_ = 0;
}

} // namespace sorlent
