/*
 * Keeps the visited entries as shared items with a 1-based position into them. Add trims the
 * entries after the position before appending, Back and Forward clamp the position, and
 * CurrentItem repairs a position that Remove left past the end.
 */
#include "editor/tree/esHistory.h"

#include "model/esError.h"

namespace sorlent {

esHistory::Pointer esHistory::CurrentItem()
{
    if (items_.empty())
        return nullptr;
    // Remove can leave the position beyond the list, so it is lowered here before indexing:
    // position 5 with 3 items gives item 3.
    if (position_ > Count())
        position_ = Count();
    return items_[static_cast<std::size_t>(position_ - 1)];
}

esHistory::Pointer esHistory::Add(std::string_view FileKey, std::string_view CatKey,
    std::string_view RecordKey, std::string_view SubRecordKey)
{
    if (!items_.empty()) {
        const esHistoryItem& last = *items_.back();
        if (last.FileKey == FileKey && last.CatKey == CatKey && last.RecordKey == RecordKey
            && last.SubRecordKey == SubRecordKey)
            return nullptr;
    }
    // Adding after going back drops the forward entries: at position 2 of 4, items 1 and 2 stay
    // and the new item becomes 3. Position 0 keeps every item.
    if (position_ > 0 && position_ < Count())
        items_.resize(static_cast<std::size_t>(position_));

    auto item = std::make_shared<esHistoryItem>();
    item->FileKey = std::string(FileKey);
    item->RecordKey = std::string(RecordKey);
    item->SubRecordKey = std::string(SubRecordKey);
    item->CatKey = std::string(CatKey);
    items_.push_back(item);
    position_ = Count();
    return item;
}

esHistory::Pointer esHistory::Item(std::int32_t Index) const
{
    if (Index < 1 || Index > Count())
        RaisePositionOutOfRange(Index, Count());
    return items_[static_cast<std::size_t>(Index - 1)];
}

void esHistory::Remove(std::int32_t Index)
{
    if (Index < 1 || Index > Count())
        RaisePositionOutOfRange(Index, Count());
    items_.erase(items_.begin() + (Index - 1));
}

void esHistory::Back() noexcept
{
    if (--position_ < 1)
        position_ = 1;
}

void esHistory::Forward() noexcept
{
    // On an empty history Count is 0, so Forward leaves the position at 0.
    if (++position_ > Count())
        position_ = Count();
}

} // namespace sorlent
