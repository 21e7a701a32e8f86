/*
 * Writes single bytes into an entry's value and keeps the form's entry list, which only grows by
 * appending and is looked up by 1-based position or by an "Entry<n>" key. Both lookups throw
 * out_of_range for a missing entry; the key lookup turns the key into a position and hands it to
 * the position lookup.
 */
#include "editor/form/esLLFormEntry.h"

#include <charconv>
#include <stdexcept>

namespace sorlent {

void esLLFormEntry::SetByte(std::int32_t Index, std::uint8_t Value)
{
    auto* bytes = std::get_if<Bytes>(&Data);
    // Negative indexes are rejected before the cast, so a negative value can never wrap to a huge
    // index.
    if (!bytes || Index < 0 || static_cast<std::size_t>(Index) >= bytes->size())
        return;
    (*bytes)[static_cast<std::size_t>(Index)] = Value;
}

esLLFormEntries::Pointer esLLFormEntries::Add()
{
    return entries_.emplace_back(std::make_shared<esLLFormEntry>());
}

esLLFormEntries::Pointer esLLFormEntries::Item(std::int32_t Index) const
{
    if (Index < 1 || Index > Count())
        throw std::out_of_range("esLLFormEntries: no entry " + std::to_string(Index));
    return entries_[static_cast<std::size_t>(Index - 1)];
}

esLLFormEntries::Pointer esLLFormEntries::Item(std::string_view Key) const
{
    constexpr std::string_view prefix = "Entry";
    std::int32_t position = 0;
    if (Key.starts_with(prefix)) {
        const auto digits = Key.substr(prefix.size());
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), position);
        // "Entry12" gives 12, while "Entry", "Entry3x" or a key without the prefix leave 0 and so
        // reach the error; "Entry-2" parses as -2 and fails the range test.
        if (error != std::errc() || end != digits.data() + digits.size() || digits.empty())
            position = 0;
    }
    if (position < 1 || position > Count())
        throw std::out_of_range("esLLFormEntries: no entry " + std::string(Key));
    return Item(position);
}

} // namespace sorlent
