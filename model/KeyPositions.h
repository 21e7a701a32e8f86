#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace sorlent {

/// The look-up table of a keyed collection: for each element the 32-bit hash of its key (without regard
/// to ASCII case) and its 1-based position, in an open-addressing table with linear probing. The keys
/// themselves stay in the elements, so an element costs the table about 12 bytes and no allocation of
/// its own. An empty table holds no memory.
class KeyPositions
{
public:
    /// The hash of a key; keys equal without regard to ASCII case hash alike.
    [[nodiscard]] static std::uint32_t Hash(std::string_view key) noexcept;

    /// The position of the element whose key is `key` (hash `hash`), 0 when none. `keyAt(position)` gives
    /// the key of the element at a position, `equal(a, b)` compares two keys.
    template <class KeyAt, class Equal>
    [[nodiscard]] std::uint32_t Find(
        std::string_view key, std::uint32_t hash, KeyAt&& keyAt, Equal&& equal) const
    {
        if (slots_.empty())
            return 0;
        const auto mask = slots_.size() - 1;
        for (auto i = hash & mask;; i = (i + 1) & mask) {
            const auto slot = slots_[i];
            if (slot == 0)
                return 0;
            const auto position = static_cast<std::uint32_t>(slot);
            if (static_cast<std::uint32_t>(slot >> 32) == hash && equal(keyAt(position), key))
                return position;
        }
    }

    /// Enters a new element at `position` with its key's hash.
    void Add(std::uint32_t hash, std::uint32_t position);
    /// Removes the element at `position` (its key's hash `hash`); the positions of the others stay.
    void Erase(std::uint32_t hash, std::uint32_t position) noexcept;
    /// After the element at `removed` left the collection: each later element moves up one position.
    void CloseUp(std::uint32_t removed) noexcept;
    /// After many elements left the collection at once, in one pass over the table: the element that was
    /// at position p is now at `renumbered[p - 1]`, or gone when that is 0. Keys are not hashed again.
    void Renumber(std::span<const std::uint32_t> renumbered);
    void clear() noexcept;
    /// True once an element was entered or room was made: an empty table holds no memory.
    [[nodiscard]] bool HasSlots() const noexcept { return !slots_.empty(); }
    /// Makes room for `count` elements in all, so that entering them grows the table no more.
    void Reserve(std::size_t count);

private:
    /// Each slot holds hash << 32 | position; 0 marks a free slot (positions begin at 1).
    std::vector<std::uint64_t> slots_;
    std::uint32_t count_ = 0;

    void Place(std::uint64_t slot) noexcept;
    void Regrow(std::size_t slots);
};

} // namespace sorlent
