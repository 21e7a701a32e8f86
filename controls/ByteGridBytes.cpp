/*
 * Holds the byte grid's bytes in two buffers: loaded_ keeps what Load was given, and current_
 * keeps the first MaxBytes of it, which is the part edits change. Each commit reduces its input to
 * one byte value and passes it to Store, the only place that checks the offset and writes.
 */
#include "controls/ByteGridBytes.h"

#include "controls/ByteGridGeometry.h"

#include <algorithm>

namespace sorlent {

void ByteGridBytes::Load(Bytes bytes)
{
    loaded_ = std::move(bytes);
    // Undo does the cutting, so a fresh load and an undo leave current_ in the same state.
    Undo();
}

void ByteGridBytes::Undo()
{
    const auto shown = std::min(loaded_.size(), MaxBytes);
    current_.assign(loaded_.begin(), loaded_.begin() + static_cast<std::ptrdiff_t>(shown));
}

int ByteGridBytes::RowCount() const noexcept
{
    return ByteGridGeometry::RowCount(Size());
}

ByteCommit ByteGridBytes::CommitDecimal(std::int64_t offset, std::string_view text)
{
    if (text.empty())
        return { ByteCommit::Outcome::Empty };
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return { ByteCommit::Outcome::Refused };
    // Leading zeros aside, more than three digits are above 255 whatever they are.
    const auto significant = text.substr(std::min(text.find_first_not_of('0'), text.size()));
    int value = 255;
    if (significant.size() <= 3) {
        value = 0;
        for (const char digit : significant)
            value = value * 10 + (digit - '0');
    }
    return Store(offset, static_cast<std::uint8_t>(std::min(value, 255)));
}

ByteCommit ByteGridBytes::CommitCharacter(std::int64_t offset, std::optional<std::string_view> encoded)
{
    if (!encoded)
        return { ByteCommit::Outcome::Refused };
    // Only the first encoded byte is stored; any further bytes are dropped.
    return Store(offset, encoded->empty() ? 0 : static_cast<std::uint8_t>(encoded->front()));
}

ByteCommit ByteGridBytes::StoreZero(std::int64_t offset)
{
    return Store(offset, 0);
}

ByteCommit ByteGridBytes::Store(std::int64_t offset, std::uint8_t value)
{
    if (!Holds(offset))
        return { ByteCommit::Outcome::Refused };
    current_[static_cast<std::size_t>(offset)] = value;
    return { ByteCommit::Outcome::Stored, value };
}

} // namespace sorlent
