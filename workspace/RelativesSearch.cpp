/*
 * Grows the workspace's relatives list for one scanned file, one generation per pass, in the
 * descendant or the ancestor direction. Run repeats RunPass, and each pass works in a fixed order.
 * StartPass snapshots the listed entries into visited_ and resets the list's counters.
 * UnpackVisited opens their records. The direction's finders append new entries through Add.
 * ReleaseHeaderViews and PackVisited then undo the unpacking. Because the list only grows, the
 * entries after visited_ are exactly those this pass added. fileKey_, generation_ and the counters
 * are pass state that Add relies on. The search checks for a cancel after each step, and reports
 * go through the workspace's throttle.
 */
#include "workspace/RelativesSearch.h"

#include "config/Config.h"
#include "config/TemplateVocabulary.h"
#include "engine/FieldCodec.h"
#include "engine/ReferenceTarget.h"
#include "engine/esfile.h"
#include "model/TextCompare.h"
#include "platform/YieldHook.h"
#include "workspace/esFiles.h"

namespace sorlent {

namespace {

/// How many reports are passed over before one reaches the window: the bulk steps reach it on every
/// 1001st report, the referring entries on every second.
constexpr std::int32_t BulkReportsPassedOver = 1000;
constexpr std::int32_t ReferringEntryReportsPassedOver = 1;

// One overload per kind of fragment lets Report's fold expression mix text with counters.
void AppendFragment(std::string& text, std::string_view fragment)
{
    text += fragment;
}

// A number is written in decimal: 42 becomes "42".
void AppendFragment(std::string& text, std::int32_t number)
{
    text += std::to_string(number);
}

} // namespace

// Holds the relatives list the driver seeded, as files.esRelatives gives it at construction.
RelativesSearch::RelativesSearch(esFiles& files, esfile& file, eesRelativeType direction, EditAction proposal,
    ProgressCallback* frmWaiting)
    : files_(files)
    , file_(file)
    , list_(files.esRelatives.Get())
    , direction_(direction)
    , proposal_(proposal)
    , frmWaiting_(frmWaiting)
{ }

template <class... Fragments>
void RelativesSearch::Report(std::int32_t passedOver, const Fragments&... fragments)
{
    // Without a window the text is never built, so a scan with no window pays nothing for
    // reporting.
    if (!frmWaiting_)
        return;
    std::string text;
    (AppendFragment(text, fragments), ...);
    // The -1 is the indeterminate percent; the workspace lets passedOver reports go by before one
    // is shown.
    files_.ThrottledWaiting(frmWaiting_, -1, text, passedOver);
}

void RelativesSearch::KeepAnswering()
{
    // With no window there are no events to answer; the pacer keeps yields at least 40 ms apart.
    if (!frmWaiting_ || !answering_.Due())
        return;
    // Restarted before yielding, so the next interval counts from this yield rather than from its
    // end.
    answering_.Restart();
    YieldToEventLoop();
}

bool RelativesSearch::Cancelled() const
{
    return files_.CancelRequested();
}

bool RelativesSearch::IsNewRelative(const std::string& RecordKey) const
{
    // Looks only for the whole-record entry, so a record that so far has only subrecord entries
    // still counts as new.
    return !list_->Exists(esRelatives::KeyOf(fileKey_, RecordKey));
}

bool RelativesSearch::IsListed(const std::string& RecordKey, const std::string& SubRecordKey) const
{
    // Matches the exact subrecord entry of that record.
    return list_->Exists(esRelatives::KeyOf(fileKey_, RecordKey, SubRecordKey));
}

void RelativesSearch::Add(const Found& found)
{
    const auto& id = file_.RecordView(found.RecordIndex).ID;
    // The ID comes from the record at RecordIndex, not from Found; fileKey_ and generation_ must
    // already be set by StartPass.
    const auto entry = list_->Add(id, fileKey_, found.RecordKey, found.SubRecordKey);
    entry->Generation = generation_;
    entry->ID = id;
    entry->RecordIndex = found.RecordIndex;
    entry->RecordType = found.RecordType;
    entry->SubrecordType = found.SubrecordType;
    entry->Action = found.Action;
    entry->RelatedFileKey = fileKey_;
    entry->RelatedRecordKey = found.RelatedRecordKey;
    entry->RelatedSubRecordKey = found.RelatedSubRecordKey;
    entry->RelativeType = found.RelativeType;
    entry->RecordSubHeadersUnPacked = found.RecordSubHeadersUnPacked;
}

// ---- passes ---------------------------------------------------------------------------------------------

void RelativesSearch::Run()
{
    // One pass per generation, in a loop: a long chain of references makes thousands of generations.
    while (RunPass()) { }
    files_.RaiseCallbackCancel();
}

bool RelativesSearch::RunPass()
{
    // Checked before StartPass, which reads the last entry to derive the generation; an empty list
    // has no last entry.
    if (Cancelled() || list_->Count() == 0)
        return false;
    StartPass();
    UnpackVisited();
    if (direction_ == esrDescendent) {
        // Reference-index lookups run only when the previous pass, or the seeding, listed whole
        // records; requirement lookups run only when it listed subrecords.
        if (recordsBefore_ > 0)
            FindReferringEntries();
        // A cancel inside a group's loop ends the pass at once, leaving header views and records as they
        // are.
        if (subrecordsBefore_ > 0 && !FindRequiredByVisitedSubrecords())
            return false;
    } else if (recordsBefore_ > 0 || subrecordsBefore_ > 0) {
        // Ancestors are found from whole records and from subrecords alike, so either counter
        // starts the search.
        FindReferencedEntries();
    }
    // Header views are released before records are packed, leaving PackVisited with fully unpacked
    // records to pack.
    ReleaseHeaderViews();
    PackVisited();
    // A cancelled pass stops the loop even when it added entries.
    return list_->RecordsAdded && !Cancelled();
}

void RelativesSearch::StartPass()
{
    fileKey_ = file_.FileName;
    // The list only grows, so its last entry carries the highest generation: when it has 3, this
    // pass stamps 4.
    generation_ = list_->Item(list_->Count())->Generation + 1;
    // The previous pass's counts are kept before the reset, so that Add counts only this pass's
    // additions.
    recordsBefore_ = list_->RecordCount;
    subrecordsBefore_ = list_->Subrecordcount;
    list_->RecordsAdded = false;
    list_->RecordCount = 0;
    list_->Subrecordcount = 0;
    // A copy, so entries added during the pass are visited only by the next pass instead of
    // extending this one.
    visited_.assign(list_->begin(), list_->end());
}

void RelativesSearch::UnpackVisited()
{
    for (const auto& entry : visited_) {
        const auto& record = file_.RecordView(entry->RecordIndex);
        Report(BulkReportsPassedOver, "Unpacking record ", record.Key);
        // Remembered so PackVisited packs again only the records this step unpacked.
        entry->RecordPacked = record.Packed;
        if (record.Packed)
            file_.UnPackRecord(entry->RecordIndex, false);
        if (Cancelled())
            break;
    }
}

void RelativesSearch::ReleaseHeaderViews()
{
    const auto total = list_->Count();
    // Positions after the snapshot are this pass's additions: with 10 visited and 14 listed,
    // positions 11 to 14.
    for (auto position = static_cast<std::int32_t>(visited_.size()) + 1; position <= total; ++position) {
        Report(
            BulkReportsPassedOver, "Clearing subrecord headers for related record ", position, " of ", total);
        const auto entry = list_->Item(position);
        // Only entries that SubrecordKeyAt gave a header view carry the flag.
        if (entry->RecordSubHeadersUnPacked) {
            entry->RecordSubHeadersUnPacked = false;
            file_.PackSubHeaders(entry->RecordIndex);
        }
    }
}

void RelativesSearch::PackVisited()
{
    // With this option the records stay unpacked, and the RecordPacked flags go unused.
    if (files_.LeaveRecordsUnpacked())
        return;
    std::int32_t position = 0;
    for (const auto& entry : visited_) {
        Report(BulkReportsPassedOver, "Packing related record ", ++position);
        if (entry->RecordPacked)
            file_.PackRecord(entry->RecordIndex, false);
        if (Cancelled())
            break;
    }
}

// ---- descendants ----------------------------------------------------------------------------------------

void RelativesSearch::FindReferringEntries()
{
    // The IDs of the visited records, upper-cased as the reference index stores them. An index entry is
    // taken only when its ID is one of them exactly: a set look-up per entry keeps the scan of a large
    // index linear, and an ID that merely contains another one ("fireball" and "fire") does not match.
    std::unordered_set<std::string> ids;
    std::int32_t position = 0;
    for (const auto& entry : visited_) {
        ids.insert(ToUpperAscii(entry->ID));
        // The counter only feeds the report text.
        Report(BulkReportsPassedOver, "Building current generation for descendant checking ", position++);
        if (Cancelled())
            break;
    }

    // Without a readable index, no descendants are found by reference in this pass.
    if (!file_.RefIndexExists() || !file_.OpenRefIndex())
        return;
    // Closes the index on every exit from the scan, including an exception thrown by the file
    // engine.
    struct Closer
    {
        esfile& File;
        ~Closer() { File.CloseRefIndex(); }
    } closer { file_ };
    while (!file_.bEndOfRefIndex && !Cancelled()) {
        const auto reference = file_.NextRefIndexEntry();
        Report(BulkReportsPassedOver, "Checking Reference Index Entry ", reference.strID);
        AddReferringEntry(reference, ids);
    }
}

void RelativesSearch::AddReferringEntry(
    const tesReference& reference, const std::unordered_set<std::string>& ids)
{
    const auto& id = reference.strID;
    // The ID must be a visited record's and be in the list's ID index, which yields the listed
    // entry it belongs to.
    if (!ids.contains(id) || !list_->esRelIDIndex->Exists(id))
        return;
    const auto parent = list_->Item(list_->esRelIDIndex->Item(id)->IndexNumber);

    const auto& rules = *files_.esTextLookups;
    const auto ruleName
        = FieldEntryName(reference.strRecordType, reference.strSubRecordType, reference.strPropertyType);
    // The reference counts only when a rule covers the field and accepts the parent's record type
    // as a target; the same ID text in a field aimed at other categories is ignored.
    if (!rules.Exists(ruleName) || !rules.Item(ruleName)->esLookupTypes->Exists(parent->RecordType))
        return;

    // Without a template the reference is optional and not nullable, so only the subrecord is
    // proposed, with proposal_.
    std::int32_t requirement = RequirementOptional;
    bool allowNull = false;
    if (const auto& formatTemplate = files_.Config()) {
        const auto group = LayoutGroupName(reference.strRecordType, reference.strSubRecordType);
        requirement = ReadRequirementLevel(*formatTemplate, group);
        allowNull = formatTemplate->InstrExists(group, LayoutEntry::AllowNull);
    }

    // An index written before the records changed may name a record the file no longer has.
    const auto index = reference.lngRecordNumber;
    // A stale index entry outside 0 to RecordsUBound is skipped rather than read.
    if (index < 0 || index > file_.RecordsUBound())
        return;
    const auto& record = file_.RecordView(index);
    Report(ReferringEntryReportsPassedOver, "Adding Descendant Entry ", reference.strRecordType, "/",
        reference.strSubRecordType, " ", id);

    // A reference held in a subrecord the record cannot do without takes the whole record along, unless
    // the template lets that reference be cleared.
    if (requirement == RequirementInRecord && !allowNull) {
        // The whole record is added once, however many of its references point to listed records.
        if (IsNewRelative(record.Key))
            Add({ .RecordKey = record.Key,
                .RecordIndex = index,
                .RecordType = reference.strRecordType,
                .Action = proposal_,
                .RelatedRecordKey = parent->RecordKey,
                .RelativeType = esrDescendent });
        return;
    }

    // Read before SubrecordKeyAt, which builds a header view for a packed record; the flag makes
    // ReleaseHeaderViews pack that view at the end of the pass.
    const bool headerView = record.Packed;
    const auto subRecordKey
        = SubrecordKeyAt(index, record, reference.strSubRecordType, reference.lngSubRecordNumber);
    // When there is no key, SubrecordKeyAt has already packed the header view again.
    if (!subRecordKey)
        return;
    if (IsListed(record.Key, *subRecordKey))
        return;
    // A subrecord required by its record but nullable is proposed for clearing; any other
    // requirement level takes proposal_.
    Add({ .RecordKey = record.Key,
        .SubRecordKey = *subRecordKey,
        .RecordIndex = index,
        .RecordType = reference.strRecordType,
        .SubrecordType = reference.strSubRecordType,
        .Action = requirement == RequirementInRecord && allowNull ? EditClear : proposal_,
        .RelatedRecordKey = parent->RecordKey,
        .RelativeType = esrDescendent,
        .RecordSubHeadersUnPacked = headerView });
}

std::optional<std::string> RelativesSearch::SubrecordKeyAt(
    std::int32_t index, const tesRecord& record, std::string_view subrecordType, std::int32_t number)
{
    if (record.Packed) {
        // The header view is built for just the requested type and position, so its first header
        // is taken as the answer.
        file_.UnPackSubHeaders(index, subrecordType, number);
        if (record.SubRecHeaders && record.SubRecHeaders->Count() > 0)
            return record.SubRecHeaders->Item(1)->Key;
        // An index written before the record changed may name a position it no longer has.
        file_.PackSubHeaders(index);
        return std::nullopt;
    }
    // An unpacked record's subrecords are looked up by their 1-based position, passed as a 64-bit
    // number.
    if (!record.SubRecords || !record.SubRecords->Exists(std::int64_t { number }))
        return std::nullopt;
    return record.SubRecords->Item(std::int64_t { number })->Key;
}

bool RelativesSearch::FindRequiredByVisitedSubrecords()
{
    for (const auto& entry : visited_) {
        KeepAnswering();
        // A subrecord whose reference is only cleared stays in its record, so it takes nothing
        // along.
        if (!entry->SubRecordKey.empty() && entry->Action != EditClear) {
            const auto& record = file_.RecordView(entry->RecordIndex);
            if (const auto subRecord = FindSubRecord(record, entry->SubRecordKey)) {
                // The record cannot do without this subrecord, so the whole record goes.
                if (subRecord->RequirementLevel == RequirementInRecord) {
                    if (IsNewRelative(entry->RecordKey))
                        Add({ .RecordKey = entry->RecordKey,
                            .RecordIndex = entry->RecordIndex,
                            .RecordType = record.RecordType,
                            .Action = proposal_,
                            .RelatedRecordKey = entry->RecordKey,
                            .RelatedSubRecordKey = entry->SubRecordKey,
                            .RelativeType = esrDescendent });
                } else if (subRecord->RequirementLevel == RequirementInGroup) {
                    // The collection is held, so the loop does not depend on the record staying unpacked.
                    const auto siblings = record.SubRecords;
                    for (const auto& sibling : *siblings) {
                        // The group's members include the visited subrecord itself, which IsListed
                        // already skips.
                        if (sibling->GroupNumber == subRecord->GroupNumber
                            && !IsListed(entry->RecordKey, sibling->Key))
                            Add({ .RecordKey = entry->RecordKey,
                                .SubRecordKey = sibling->Key,
                                .RecordIndex = entry->RecordIndex,
                                .RecordType = record.RecordType,
                                .SubrecordType = sibling->SubRecordType,
                                .Action = proposal_,
                                .RelatedRecordKey = entry->RecordKey,
                                .RelatedSubRecordKey = entry->SubRecordKey,
                                .RelativeType = esrDescendent });
                        // Returning false skips ReleaseHeaderViews and PackVisited for this pass.
                        if (Cancelled())
                            return false;
                    }
                }
            }
        }
        if (Cancelled())
            break;
    }
    return true;
}

// ---- ancestors ------------------------------------------------------------------------------------------

void RelativesSearch::FindReferencedEntries()
{
    for (const auto& entry : visited_) {
        const auto& record = file_.RecordView(entry->RecordIndex);
        // A whole record is checked field by field; a subrecord entry whose reference is to be cleared
        // needs nothing.
        std::vector<std::shared_ptr<esSubRecord>> checked;
        // A whole-record entry checks every subrecord, because any of its fields may refer to an
        // ancestor.
        if (entry->SubRecordKey.empty()) {
            if (record.SubRecords)
                checked.assign(record.SubRecords->begin(), record.SubRecords->end());
        } else if (entry->Action != EditClear) {
            if (auto subRecord = FindSubRecord(record, entry->SubRecordKey))
                checked.push_back(std::move(subRecord));
        }

        for (const auto& subRecord : checked) {
            // A packed subrecord has no fields to read: it is decoded for the check and packed again, so
            // the record is left as it was.
            const bool wasPacked = subRecord->Packed();
            // Only the decoded fields are wanted, so the unpack's result is discarded.
            if (wasPacked)
                (void)file_.UnpackSubRecord(entry->RecordIndex, subRecord->Key);
            AddReferencedRecords(*entry, record, *subRecord);
            if (wasPacked)
                file_.PackSubRecord(entry->RecordIndex, subRecord->Key);
            if (Cancelled())
                break;
        }
        // Only subrecord entries pull in siblings; checked holds just the entry's subrecord here.
        if (!entry->SubRecordKey.empty() && !checked.empty())
            AddRequiredSiblings(*entry, record, *checked.front());
        if (Cancelled())
            break;
    }
}

void RelativesSearch::AddReferencedRecords(
    const esRelative& entry, const tesRecord& record, esSubRecord& subRecord)
{
    // Without properties there are no reference fields to follow.
    if (!subRecord.HasProperties())
        return;
    const auto properties = subRecord.Properties();
    for (const auto& property : *properties) {
        // Only properties with a lookup can hold another record's ID.
        if (!property->Lookup)
            continue;
        Report(BulkReportsPassedOver, "Checking", ": Record ", record.Key, " (", record.ID, ") ",
            " / Subrecord ", subRecord.Key);
        if (const auto index = ReferencedRecord(record, subRecord, *property)) {
            const auto& referenced = file_.RecordView(*index);
            if (IsNewRelative(referenced.Key))
                Add({ .RecordKey = referenced.Key,
                    .RecordIndex = *index,
                    .RecordType = referenced.RecordType,
                    .Action = proposal_,
                    .RelatedRecordKey = entry.RecordKey,
                    .RelatedSubRecordKey = entry.SubRecordKey,
                    .RelativeType = esrAncestor });
        }
        if (Cancelled())
            return;
    }
}

void RelativesSearch::AddRequiredSiblings(
    const esRelative& entry, const tesRecord& record, const esSubRecord& subRecord)
{
    // What the record needs along with the subrecord: the rest of its group when the group needs all of
    // its members, and whatever the record cannot do without.
    const auto siblings = record.SubRecords;
    for (const auto& sibling : *siblings) {
        // Keys compare without regard to case, so the subrecord itself is skipped whatever the
        // case of its key.
        if (EqualsNoCase(sibling->Key, subRecord.Key))
            continue;
        // A subrecord its record requires always goes along; a subrecord a group requires goes
        // only with members of that same group.
        const bool required = sibling->RequirementLevel == RequirementInRecord
            || (sibling->RequirementLevel == RequirementInGroup
                && sibling->GroupNumber == subRecord.GroupNumber);
        if (required && !IsListed(entry.RecordKey, sibling->Key))
            Add({ .RecordKey = entry.RecordKey,
                .SubRecordKey = sibling->Key,
                .RecordIndex = entry.RecordIndex,
                .RecordType = entry.RecordType,
                .SubrecordType = sibling->SubRecordType,
                .Action = proposal_,
                .RelatedRecordKey = entry.RecordKey,
                .RelatedSubRecordKey = entry.SubRecordKey,
                .RelativeType = esrAncestor });
        if (Cancelled())
            return;
    }
}

std::optional<std::int32_t> RelativesSearch::ReferencedRecord(
    const tesRecord& record, const esSubRecord& subRecord, const esProperty& property) const
{
    const auto& rules = *files_.esTextLookups;
    // Builds the same field name that AddReferringEntry builds from a reference-index entry, so
    // both directions use the same rule.
    const auto ruleName = FieldEntryName(record.RecordType, subRecord.SubRecordType, property.Key);
    if (!rules.Exists(ruleName))
        return std::nullopt;
    // The referenced record may live in another file; only this file's categories are looked in.
    return ReferenceTarget(*rules.Item(ruleName), file_, ValueText(property.Data));
}

} // namespace sorlent
