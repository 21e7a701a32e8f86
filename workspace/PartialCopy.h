#pragma once

#include "model/esTypes.h"

#include <cstdint>
#include <functional>
#include <string>

namespace sorlent {

class Config;
class CopyProgress;
class RecordPlacer;
class esSubRecord;
class esfile;

/// Copies the marked subrecords of source records into records of the destination of a copy, and
/// prepares a merge: the paste of clipboard records into one chosen destination record. Subrecords are
/// only ever appended to their target; nothing of the destination is removed or replaced.
class PartialCopy
{
public:
    /// `DestRecordKey` names the destination record every subrecord goes to (a merge); empty, each source
    /// record has its own target. `PasteMergeType` filters the records of a merge.
    PartialCopy(esfile& source, RecordPlacer& placer, const Config* formatTemplate, CopyProgress& progress,
        std::string DestRecordKey, PasteMergeTypes PasteMergeType);

    /// The start of a source record's turn in a merge. False when the record does not pass the filter
    /// (SameRecordType takes only records of the target's type): nothing of it is copied. A record that
    /// passes and is marked whole becomes a partial copy of all its subrecords (copy level 1, unpacked,
    /// every subrecord marked), except, for a record of another type than the target's, the subrecords
    /// that the template requires in every record of the target's type ("Requirement" 2 in the group of
    /// the target's type and the subrecord's type). A record marked partially keeps its marks.
    [[nodiscard]] bool PrepareMerge(std::int32_t Index);

    /// The start of a source record's turn in a paste that merges records with the same IDs, with no one
    /// record named: a record marked whole whose type and ID the destination holds becomes a partial copy
    /// of all its subrecords (copy level 1, unpacked, every subrecord marked), so that Copy appends them
    /// to that record and what it holds stays. Any other record keeps its marks: one marked whole that the
    /// destination lacks is added whole, and one that finds itself (a paste into its own file) replaces
    /// itself, as it would without the merge, instead of doubling its subrecords.
    void PrepareMergeByID(std::int32_t Index);

    /// Appends the marked subrecords of the source record at `Index`, in order, to its target: the merge's
    /// record, or else the destination record with its type and ID, or else a new record of its type
    /// (registered under its ID when that is not empty). A new record is made only when some subrecord
    /// is marked, so none is left empty. The source record and the target are unpacked and stay so.
    ///
    /// A subrecord the template requires in every record ("Requirement" 2) is skipped, and stays marked,
    /// when the target existed and holds one of its type. Every other marked subrecord is counted
    /// ("Copying Subrecord "), unmarked in the source, and appended with AddSubrecord, which may refuse a
    /// second subrecord of a "Unique" type (then it is skipped). The appended subrecord is a copy that
    /// shares nothing with the source: its bytes, its properties with the bytes they were read from, its
    /// raw type; it carries no copy, check or deletion mark. The target's ID is then read again from its
    /// subrecords (GetID). Counted as "Copying Partial Record " first.
    void Copy(std::int32_t Index);

private:
    /// Turns the source record at `Index` into a partial copy: copy level 1, unpacked, and each subrecord
    /// marked for copy exactly when `taken` says so.
    void CopyEverySubRecord(std::int32_t Index, const std::function<bool(const esSubRecord&)>& taken);
    /// True when the group of `recordType` and the subrecord type (its first four characters) has
    /// "Requirement" whose leading number is exactly 2.
    [[nodiscard]] bool RequiredInEveryRecord(
        const std::string& recordType, const std::string& subRecordType) const;

    esfile& source_;
    RecordPlacer& placer_;
    const Config* formatTemplate_;
    CopyProgress& progress_;
    std::string destRecordKey_;
    PasteMergeTypes pasteMergeType_;
};

} // namespace sorlent
