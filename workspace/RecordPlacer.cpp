#include "workspace/RecordPlacer.h"

#include "engine/esfile.h"
#include "model/esError.h"

#include <memory>

namespace sorlent {

std::optional<std::int32_t> RecordPlacer::FindByID(std::string_view RecordType, std::string_view ID) const
{
    if (ID.empty())
        return std::nullopt;
    const auto category = destination_.esRecArrayCatIndex->Item(RecordType);
    if (!category)
        return std::nullopt;
    const auto& ids = *category->esRecIDIndex;
    if (!ids.Exists(ID))
        return std::nullopt;
    const auto index = ids.Item(ID)->IndexNumber;
    // An entry that points outside the records is raised here, before the caller changes anything for it.
    (void)destination_.RecordView(index);
    return index;
}

RecordPlacer::Target RecordPlacer::NewRecord(std::string_view RecordType)
{
    const auto index = destination_.AddRecord(RecordType, false, false);
    if (index >= 0)
        return { index, false };
    // AddRecord refuses only a "Unique" type the file already holds: its one record is the target. The
    // record count is no new index here: it names the file's last record, whatever its type.
    const auto category = destination_.esRecArrayCatIndex->Item(RecordType);
    if (!category || category->esRecArrayCatEntries->Count() == 0)
        throw esError(esErrorNumber::InvalidArgument,
            "No record of the type '" + std::string(RecordType) + "' could be added to '"
                + destination_.FileName + "'");
    return { category->esRecArrayCatEntries->Item(1)->IndexNumber, true };
}

void RecordPlacer::Replace(std::int32_t Index, tesRecord& rec)
{
    const auto& held = destination_.RecordView(Index);
    const auto previousID = held.ID;
    const auto previousParent = held.ParentRecord;
    rec.Key = held.Key;
    rec.Category = held.Category;
    // The destination's children of the replaced record stay its children.
    rec.ChildRecords = held.ChildRecords ? held.ChildRecords : std::make_shared<esChildRecordIndex>();
    rec.SubRecords = nullptr;
    rec.SubRecHeaders = nullptr;
    destination_.ReplaceRecord(Index, rec);
    destination_.ReindexRecordID(Index, previousID);
    LinkToParent(Index, previousParent);
}

std::int32_t RecordPlacer::Add(tesRecord& rec)
{
    // A new record is blank (no ID, no parent, no children), so taking its place is a replacement too.
    const auto target = NewRecord(rec.RecordType);
    Replace(target.Index, rec);
    return target.Index;
}

std::int32_t RecordPlacer::Place(tesRecord& rec)
{
    if (const auto found = FindByID(rec.RecordType, rec.ID)) {
        Replace(*found, rec);
        return *found;
    }
    return Add(rec);
}

void RecordPlacer::LinkToParent(std::int32_t Index, const std::string& PreviousParent)
{
    const auto& placed = destination_.RecordView(Index);
    const auto key = placed.Key;
    const auto parent = placed.ParentRecord;
    if (!PreviousParent.empty() && PreviousParent != parent
        && destination_.esRecArrayIndex->Exists(PreviousParent)) {
        const auto& children = destination_.RecordView(PreviousParent).ChildRecords;
        if (children && children->Exists(key))
            children->Remove(key);
    }
    if (!parent.empty())
        destination_.SetParentRecord(Index, parent);
}

} // namespace sorlent
