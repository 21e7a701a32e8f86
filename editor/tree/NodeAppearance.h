#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sorlent {

/// Longest record ID a record node shows whole; a longer one is cut to its first IdShownWhenCut
/// characters followed by "...".
inline constexpr std::size_t LongestIdShown = 35;
inline constexpr std::size_t IdShownWhenCut = 32;

/// The text of a record node: the record type, a blank and the record's ID, cut as LongestIdShown says.
[[nodiscard]] std::string RecordNodeText(std::string_view recordType, std::string_view id);

/// The picture key of a subrecord node by its requirement level: 0 "SubRecord", 1
/// "SubRecordRequiredGroup", 2 "SubRecordRequiredRecord"; empty (no picture) for any other level.
[[nodiscard]] std::string_view SubrecordImage(std::int32_t requirementLevel) noexcept;

/// The mark key of a tree entry: the category's record type, the record key, or the record key, "." and
/// the subrecord key.
[[nodiscard]] std::string MarkKey(std::string_view recordKey, std::string_view subRecordKey);

/// A mark key read back. Record and subrecord keys hold no ".", so a key of more than two parts is a
/// damaged one: only its first part counts.
struct MarkKeyParts
{
    std::string_view RecordKey; ///< the first part: a record key, or the record type of a whole category
    std::string_view SubRecordKey; ///< the second part; empty unless the key has exactly two parts

    /// Four characters name a category (record keys are a type followed by a number).
    [[nodiscard]] bool NamesCategory() const noexcept { return RecordKey.size() == 4; }
};

/// Splits a mark key made by MarkKey at its full stop. The parts view `key`.
[[nodiscard]] MarkKeyParts SplitMarkKey(std::string_view key) noexcept;

/// The background bands of a record's subrecord nodes: they start white and switch between white and
/// light grey wherever a subrecord's group number differs from the one before it (the first subrecord
/// counts as following group 0), so each item group of a record stands out from its neighbours.
class SubrecordBands
{
public:
    /// Colours as 0xRRGGBB.
    static constexpr std::uint32_t White = 0xFFFFFF;
    static constexpr std::uint32_t LightGrey = 0xEFEFEF;

    /// The background of the next subrecord, whose group number is `groupNumber`.
    [[nodiscard]] std::uint32_t Next(std::int32_t groupNumber) noexcept
    {
        if (groupNumber != lastGroup_)
            colour_ = colour_ == White ? LightGrey : White;
        lastGroup_ = groupNumber;
        return colour_;
    }

private:
    std::uint32_t colour_ = White;
    std::int32_t lastGroup_ = 0;
};

} // namespace sorlent
