#pragma once

#include "editor/tree/esHistoryItem.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace sorlent {

/// The editor window's back and forward list: the visited entries in order, with a 1-based current
/// position (0 while nothing was added). Back never takes the position below 1 and Forward never above the
/// count; Remove leaves the position alone, so it may exceed the count until CurrentItem, Forward or the
/// next Add brings it back. There is no limit on the number of items.
class esHistory
{
public:
    using Pointer = std::shared_ptr<esHistoryItem>;
    using const_iterator = std::vector<Pointer>::const_iterator;

    /// The item at the position, after lowering a position above the count to the count; none while
    /// the history is empty.
    [[nodiscard]] Pointer CurrentItem();
    /// The position.
    [[nodiscard]] std::int32_t CurrentItemIndex() const noexcept { return position_; }

    /// Adds an entry and makes it current, dropping the items after the position first. When the last
    /// item of the list (not necessarily the current one) holds exactly these four keys, compared with
    /// case, nothing changes, not even the position, and none is returned.
    Pointer Add(std::string_view FileKey, std::string_view CatKey, std::string_view RecordKey,
        std::string_view SubRecordKey);

    /// The item at a 1-based position; a position outside the list raises esError.
    [[nodiscard]] Pointer Item(std::int32_t Index) const;
    [[nodiscard]] std::int32_t Count() const noexcept { return static_cast<std::int32_t>(items_.size()); }
    /// Removes the item at a 1-based position without moving the position; a position outside the list
    /// raises esError.
    void Remove(std::int32_t Index);

    /// One step back, not below 1 (also on an empty history).
    void Back() noexcept;
    /// One step forward, not beyond the count.
    void Forward() noexcept;

    [[nodiscard]] const_iterator begin() const noexcept { return items_.begin(); }
    [[nodiscard]] const_iterator end() const noexcept { return items_.end(); }

private:
    std::vector<Pointer> items_;
    std::int32_t position_ = 0;
};

} // namespace sorlent
