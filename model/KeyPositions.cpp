#include "model/KeyPositions.h"

#include "model/TextCompare.h"

namespace sorlent {

namespace {

constexpr std::size_t SmallestTable = 8;

} // namespace

std::uint32_t KeyPositions::Hash(std::string_view key) noexcept
{
    const auto hash = NoCaseHash {}(key);
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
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
    if ((std::size_t { count_ } + 1) * 4 > slots_.size() * 3) {
        std::vector<std::uint64_t> old(slots_.empty() ? SmallestTable : slots_.size() * 2, 0);
        old.swap(slots_);
        for (const auto slot : old) {
            if (slot != 0)
                Place(slot);
        }
    }
    Place(std::uint64_t { hash } << 32 | position);
    ++count_;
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

void KeyPositions::clear() noexcept
{
    slots_.clear();
    slots_.shrink_to_fit();
    count_ = 0;
}

} // namespace sorlent
