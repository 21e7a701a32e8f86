#include "workspace/PartialCopy.h"

#include "config/Config.h"
#include "config/LeadingNumber.h"
#include "config/TemplateVocabulary.h"
#include "engine/esfile.h"
#include "workspace/CopyProgress.h"
#include "workspace/RecordPlacer.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

namespace sorlent {

namespace {

/// Fills `copy`, a subrecord just appended to the target, from `original`: its bytes, its raw type, and
/// a copy of each property with the bytes it was read from, so that an unedited field is written back
/// byte for byte here as it would be in the source. The copy carries no mark: a pasted subrecord that
/// kept a deletion mark of its source (a cut marks for deletion before it copies) would vanish at the
/// destination's next deletion. Its key and group stay as AddSubrecord gave them.
void CopySubRecord(esSubRecord& copy, esSubRecord& original)
{
    copy.Checked = false;
    copy.Copy = false;
    copy.CopyModifer = aieCancelCopy;
    copy.Deleted = false;
    copy.Loaded = original.Loaded;
    copy.Offset = original.Offset;
    copy.RequirementLevel = original.RequirementLevel;
    copy.Size = original.Size;
    copy.SubRecordType = original.SubRecordType;
    copy.RawSubRecordType = original.RawSubRecordType;
    copy.SetPacked(original.Packed());
    copy.SetData(original.Data());
    if (!original.HasProperties()) {
        copy.SetProperties(nullptr);
        return;
    }
    auto properties = std::make_shared<esProperties>();
    for (const auto& property : *original.Properties()) {
        auto duplicate = std::make_shared<esProperty>(*property);
        duplicate->Checked = false;
        properties->Insert(std::move(duplicate));
    }
    copy.SetProperties(std::move(properties));
}

} // namespace

PartialCopy::PartialCopy(esfile& source, RecordPlacer& placer, const Config* formatTemplate,
    CopyProgress& progress, std::string DestRecordKey, PasteMergeTypes PasteMergeType)
    : source_(source)
    , placer_(placer)
    , formatTemplate_(formatTemplate)
    , progress_(progress)
    , destRecordKey_(std::move(DestRecordKey))
    , pasteMergeType_(PasteMergeType)
{ }

bool PartialCopy::PrepareMerge(std::int32_t Index)
{
    const auto targetType = placer_.Destination().RecordView(destRecordKey_).RecordType;
    const auto& rec = source_.RecordView(Index);
    const bool sameType = rec.RecordType == targetType;
    if (pasteMergeType_ == SameRecordType && !sameType)
        return false;
    if (rec.Copy == 2)
        CopyEverySubRecord(Index, [&](const esSubRecord& subRecord) {
            return sameType || !RequiredInEveryRecord(targetType, subRecord.SubRecordType);
        });
    return true;
}

void PartialCopy::PrepareMergeByID(std::int32_t Index)
{
    const auto& rec = source_.RecordView(Index);
    if (rec.Copy != 2)
        return;
    const auto found = placer_.FindByID(rec.RecordType, rec.ID);
    // A record pasted into its own file finds itself: merged, it would hold every subrecord twice.
    if (found && !(&placer_.Destination() == &source_ && *found == Index))
        CopyEverySubRecord(Index, [](const esSubRecord&) { return true; });
}

void PartialCopy::CopyEverySubRecord(std::int32_t Index, const std::function<bool(const esSubRecord&)>& taken)
{
    source_.SetRecordCopyLevel(Index, 1);
    if (source_.RecordView(Index).Packed)
        source_.UnPackRecord(Index, false);
    if (const auto& subRecords = source_.RecordView(Index).SubRecords) {
        for (const auto& subRecord : *subRecords)
            subRecord->Copy = taken(*subRecord);
    }
}

void PartialCopy::Copy(std::int32_t Index)
{
    auto& destination = placer_.Destination();
    const auto& rec = source_.RecordView(Index);
    const auto recordType = rec.RecordType;
    const auto id = rec.ID;
    const auto description = rec.Description;
    progress_.Count([&] { return "Copying Partial Record " + recordType + " " + id; });

    if (source_.RecordView(Index).Packed)
        source_.UnPackRecord(Index, false);
    // The subrecords are walked from a list of their own: the target may be this very record (a merge
    // within one file), and it grows while they are walked.
    std::vector<std::shared_ptr<esSubRecord>> subRecords;
    if (const auto& held = source_.RecordView(Index).SubRecords)
        subRecords.assign(held->begin(), held->end());
    const bool anyMarked = std::any_of(
        subRecords.begin(), subRecords.end(), [](const auto& subRecord) { return subRecord->Copy; });

    std::optional<std::int32_t> target;
    bool existed = true;
    if (!destRecordKey_.empty()) {
        target = destination.GetRecordIndex(destRecordKey_);
    } else if (const auto found = placer_.FindByID(recordType, id)) {
        target = found;
    } else if (anyMarked) {
        // A new target is made only for marked subrecords, and the first of them is always appended to
        // it (nothing in an empty record can make AddSubrecord refuse), so no empty record is left.
        const auto made = placer_.NewRecord(recordType);
        target = made.Index;
        existed = made.Existed;
        // The ID is entered so that the next partial copy of the same record finds this one.
        if (!existed && !id.empty())
            destination.EnterInIDIndex(made.Index, id, description);
    }
    if (!target)
        return;

    destination.UnPackRecord(*target, false);
    std::unordered_set<std::string> heldTypes;
    if (const auto& held = destination.RecordView(*target).SubRecords) {
        for (const auto& subRecord : *held)
            heldTypes.insert(subRecord->SubRecordType);
    }

    for (const auto& subRecord : subRecords) {
        if (!subRecord->Copy)
            continue;
        if (subRecord->RequirementLevel == RequirementInRecord && existed
            && heldTypes.contains(subRecord->SubRecordType))
            continue;
        progress_.Count(
            [&] { return "Copying Subrecord " + recordType + "/" + subRecord->Key + "(" + id + ")"; });
        source_.UnMarkCopy(Index, subRecord->Key);
        const auto key = destination.AddSubrecord(*target, subRecord->SubRecordType);
        if (key.starts_with('@'))
            continue;
        CopySubRecord(*destination.RecordView(*target).SubRecords->Item(key), *subRecord);
        heldTypes.insert(subRecord->SubRecordType);
    }

    // The index rebuild at the end of the copy enters the ID read here.
    (void)destination.GetID(*target);
}

bool PartialCopy::RequiredInEveryRecord(const std::string& recordType, const std::string& subRecordType) const
{
    if (!formatTemplate_)
        return false;
    const auto requirement = formatTemplate_->FindInstr(
        LayoutGroupName(recordType, std::string_view(subRecordType).substr(0, 4)), LayoutEntry::Requirement);
    return requirement && LeadingNumber(requirement->Value) == static_cast<double>(RequirementInRecord);
}

} // namespace sorlent
