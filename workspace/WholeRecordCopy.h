#pragma once

#include "model/TextCompare.h"
#include "model/tesRecord.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace sorlent {

class Config;
class CopyProgress;
class RecordPlacer;
class esfile;

/// Copies records marked whole from the source of a copy into its destination, with the parent each
/// record needs there and, for a record whose type precedes children, every child it has in the source.
///
/// Records travel packed: each is packed in the source first (its subrecords written into its bytes and
/// released), so the copy moves bytes, not subrecord objects, and the source record is left packed. A
/// source record with a subrecord marked for deletion is the exception: it keeps its subrecords, so that
/// the deletion after the copy still finds the mark, and only the copy is packed.
class WholeRecordCopy
{
public:
    /// `formatTemplate` says which record types precede children; none means none does.
    WholeRecordCopy(
        esfile& source, RecordPlacer& placer, const Config* formatTemplate, CopyProgress& progress) noexcept;

    /// Copies the source record at `Index` when its CopyModifier is aieReplace (otherwise nothing): it
    /// replaces the destination record with its type and ID, or is added. Its parent is looked up in the
    /// destination by the parent's ID; a parent the destination lacks is copied from the source as a new
    /// record first; a parent neither file has leaves the record without one. Its children are then
    /// copied (see CopyChildren). Counted as "Copying Record " with the type and ID.
    void Copy(std::int32_t Index);

private:
    /// A packed copy of the source record at `Index`, carrying no copy or deletion mark.
    [[nodiscard]] tesRecord TakePacked(std::int32_t Index);
    /// Gives `rec` a parent key of the destination (see Copy), or none.
    void ResolveParent(tesRecord& rec);
    /// Copies the source records of the child type whose ParentRecord is `sourceKey` (exact case), in the
    /// category's order, each unmarked in the source, placed by its ID and linked to `placed`. Children go
    /// whatever their own marks, and are not counted.
    void CopyChildren(const tesRecord& placed, const std::string& sourceKey);
    /// The source indices of the records of `childType`, grouped by their ParentRecord, each group in the
    /// category's order. Built once per child type, so copying many parents reads the category once.
    [[nodiscard]] const std::vector<std::int32_t>& ChildrenOf(
        const std::string& childType, const std::string& parentKey);

    esfile& source_;
    RecordPlacer& placer_;
    const Config* formatTemplate_;
    CopyProgress& progress_;

    using ChildGroups = std::unordered_map<std::string, std::vector<std::int32_t>>;
    std::unordered_map<std::string, ChildGroups, NoCaseHash, NoCaseEqual> childrenByType_;
};

} // namespace sorlent
