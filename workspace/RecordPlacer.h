#pragma once

#include "model/tesRecord.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sorlent {

class esfile;

/// Places copies of records taken from another file in the destination of a copy, keeping the
/// destination's record-key, category and ID indices and its parent links in step as it goes.
///
/// A placed record shares no collection with the file it came from: it keeps no subrecords (whole records
/// travel packed) and no subrecord-header view, and its child list belongs to the destination alone. A
/// record placed with a parent (its ParentRecord, a destination key) is entered in that parent's child
/// list, which is what a save writes after the parent; a replaced record leaves the child list of the
/// parent its predecessor had.
class RecordPlacer
{
public:
    explicit RecordPlacer(esfile& destination) noexcept
        : destination_(destination)
    { }

    [[nodiscard]] esfile& Destination() const noexcept { return destination_; }

    /// The index of the destination record of `RecordType` whose ID is `ID`, from the category's ID index.
    /// None for an empty ID, which never names a record, and for a category or ID the destination lacks.
    [[nodiscard]] std::optional<std::int32_t> FindByID(
        std::string_view RecordType, std::string_view ID) const;

    /// Where a new record of a type goes: the index AddRecord gives (both flags False), or, for a type the
    /// template declares "Unique" and of which the destination holds a record, that record (the first of
    /// its category), which then counts as existing.
    struct Target
    {
        std::int32_t Index = 0;
        bool Existed = false;
    };
    [[nodiscard]] Target NewRecord(std::string_view RecordType);

    /// Writes `rec` over the destination record at `Index`: `rec` takes that record's key and child list,
    /// its old ID leaves the category's ID index when it differs, and `rec`'s ID is entered. An index
    /// outside the destination's records raises esError before anything changes.
    void Replace(std::int32_t Index, tesRecord& rec);

    /// Writes `rec` as a new record (NewRecord); when the type's one record exists already, that record
    /// is replaced. `rec` takes the destination key. Returns the index.
    std::int32_t Add(tesRecord& rec);

    /// Replaces the record with `rec`'s ID and type when the destination holds one, else adds `rec`.
    std::int32_t Place(tesRecord& rec);

private:
    /// Enters the record at `Index` in the child list of its ParentRecord (a destination key), when it has
    /// one; `PreviousParent` is the parent its slot had before, whose list it leaves.
    void LinkToParent(std::int32_t Index, const std::string& PreviousParent);

    esfile& destination_;
};

} // namespace sorlent
