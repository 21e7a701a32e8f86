#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sorlent {

/// One part of the ID of a category's records: the subrecord and property that hold it.
struct esID
{
    bool MultiPropID = false; ///< the property is one field among several of its subrecord
    std::string PropID; ///< the property that holds this part of the ID
    std::string SubID; ///< the subrecord type that holds that property
};

/// The ordered ID parts of one category. Its items have no keys: they are reached by 1-based
/// position, which closes up after a removal, so this list is a plain sequence rather than a keyed
/// collection. A position outside 1..Count raises the out-of-range error.
class esIDs
{
public:
    using Pointer = std::shared_ptr<esID>;
    using const_iterator = std::vector<Pointer>::const_iterator;

    Pointer Add(std::string_view SubID, std::string_view PropID, bool MultiPropID);
    [[nodiscard]] Pointer Item(std::int64_t vntIndexKey) const;
    [[nodiscard]] std::int32_t Count() const noexcept { return static_cast<std::int32_t>(parts_.size()); }
    void Remove(std::int64_t vntIndexKey);
    void clear() noexcept { parts_.clear(); }

    [[nodiscard]] const_iterator begin() const noexcept { return parts_.begin(); }
    [[nodiscard]] const_iterator end() const noexcept { return parts_.end(); }

private:
    std::vector<Pointer> parts_;
};

} // namespace sorlent
