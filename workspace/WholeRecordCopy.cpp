#include "workspace/WholeRecordCopy.h"

#include "config/Config.h"
#include "config/TemplateVocabulary.h"
#include "engine/esfile.h"
#include "workspace/CopyProgress.h"
#include "workspace/RecordPlacer.h"

#include <algorithm>

namespace sorlent {

namespace {

/// A copy's marks are the source's business: a placed record carries none.
void ClearMarks(tesRecord& rec)
{
    rec.Copy = 0;
    rec.CopyModifier = aieCancelCopy;
    rec.Deleted = false;
}

bool HoldsDeletedSubRecord(const tesRecord& rec)
{
    return !rec.Packed && rec.SubRecords
        && std::any_of(rec.SubRecords->begin(), rec.SubRecords->end(),
            [](const auto& subRecord) { return subRecord->Deleted; });
}

} // namespace

WholeRecordCopy::WholeRecordCopy(
    esfile& source, RecordPlacer& placer, const Config* formatTemplate, CopyProgress& progress) noexcept
    : source_(source)
    , placer_(placer)
    , formatTemplate_(formatTemplate)
    , progress_(progress)
{ }

void WholeRecordCopy::Copy(std::int32_t Index)
{
    {
        const auto& marked = source_.RecordView(Index);
        if (marked.CopyModifier != aieReplace)
            return;
        progress_.Count([&] { return "Copying Record " + marked.RecordType + " " + marked.ID; });
    }

    auto rec = TakePacked(Index);
    rec.OldKey = rec.Key;
    const auto sourceKey = rec.Key;
    // A record that replaces one by ID needs a destination parent as much as an added one does.
    const auto found = placer_.FindByID(rec.RecordType, rec.ID);
    ResolveParent(rec);
    if (found)
        placer_.Replace(*found, rec);
    else
        (void)placer_.Add(rec);
    CopyChildren(rec, sourceKey);
}

tesRecord WholeRecordCopy::TakePacked(std::int32_t Index)
{
    tesRecord rec;
    if (HoldsDeletedSubRecord(source_.RecordView(Index))) {
        // A subrecord cut while its record is copied whole is deleted once the copy is done: packing would
        // release it, and its deletion mark with it. The copy is packed, the source record keeps its
        // subrecords.
        rec = source_.PackedCopy(Index);
    } else {
        source_.PackRecord(Index, false);
        rec = source_.Record(Index);
    }
    ClearMarks(rec);
    return rec;
}

void WholeRecordCopy::ResolveParent(tesRecord& rec)
{
    if (rec.ParentRecord.empty())
        return;
    const auto parentType = rec.ParentRecord.substr(0, 4);
    if (const auto found = placer_.FindByID(parentType, rec.ParentID)) {
        rec.ParentRecord = placer_.Destination().RecordView(*found).Key;
        return;
    }
    if (source_.esRecArrayIndex->Exists(rec.ParentRecord)) {
        // The parent joins as a record of its own; its own parent and children are not followed, so it
        // keeps no link into the source. Its marks in the source stay: when marked it is copied again in
        // its turn, and then replaces this copy by its ID.
        auto parent = TakePacked(source_.GetRecordIndex(rec.ParentRecord));
        parent.ParentRecord.clear();
        parent.ParentID.clear();
        (void)placer_.Add(parent);
        rec.ParentID = parent.ID;
        rec.ParentRecord = parent.Key;
        return;
    }
    rec.ParentRecord.clear();
    rec.ParentID.clear();
}

void WholeRecordCopy::CopyChildren(const tesRecord& placed, const std::string& sourceKey)
{
    if (!formatTemplate_)
        return;
    const auto precedes = formatTemplate_->FindInstr(placed.RecordType, RecordTypeEntry::PrecedesChildren);
    if (!precedes)
        return;
    // The list is read before any child moves: copying a child changes no ParentRecord of the source.
    const auto& children = ChildrenOf(precedes->Value1(), sourceKey);
    for (const auto childIndex : children) {
        source_.UnMarkCopy(childIndex);
        auto child = TakePacked(childIndex);
        child.ParentRecord = placed.Key;
        child.ParentID = placed.ID;
        (void)placer_.Place(child);
    }
}

const std::vector<std::int32_t>& WholeRecordCopy::ChildrenOf(
    const std::string& childType, const std::string& parentKey)
{
    static const std::vector<std::int32_t> none;
    auto held = childrenByType_.find(childType);
    if (held == childrenByType_.end()) {
        ChildGroups groups;
        if (const auto category = source_.esRecArrayCatIndex->Item(childType)) {
            for (const auto& member : *category->esRecArrayCatEntries) {
                const auto& child = source_.RecordView(member->IndexNumber);
                groups[child.ParentRecord].push_back(member->IndexNumber);
            }
        }
        held = childrenByType_.emplace(childType, std::move(groups)).first;
    }
    const auto group = held->second.find(parentKey);
    return group == held->second.end() ? none : group->second;
}

} // namespace sorlent
