/*
 * Fills the record form's entry list with one page of a selection: a record's subrecords, one
 * subrecord, the marked entries, or a parent's child records. Each page method adds a main heading
 * and a record block, then walks units ("record.subrecord" keys built by MarkKey and split by
 * SplitMarkKey). Every entry goes through AddToForm, which enforces PageCapacity and sets the
 * form's shared full flag, so every later addition and walk stops. lastShownOffset_ is reset at
 * the start of a walk and grows by one for each unit whose last entry fit; the caller pages on
 * from it. Scope guards end the progress display even when esError escapes.
 */
#include "editor/form/FormBuilder.h"

#include "config/TemplateVocabulary.h"
#include "editor/tree/NodeAppearance.h"
#include "engine/esCheckedEntries.h"
#include "engine/esfile.h"
#include "model/TextCompare.h"
#include "model/esError.h"
#include "platform/AtScopeEnd.h"
#include "platform/ProgressCallback.h"
#include "platform/YieldHook.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>

namespace sorlent {

using enum FormEntryKind;

namespace {

// Turns a missing subrecord into esError KeyNotFound instead of a null pointer, so callers can
// dereference the result directly.
[[nodiscard]] std::shared_ptr<esSubRecord> ExistingSubRecord(
    const esfile& file, const std::string& recordKey, const std::string& subRecordKey)
{
    auto subRecord = FindSubRecord(file.RecordView(recordKey), subRecordKey);
    if (!subRecord)
        throw esError(esErrorNumber::KeyNotFound, "The record " + recordKey + " holds no " + subRecordKey);
    return subRecord;
}

// The argument is taken by value and changed in place; the cast to unsigned char keeps negative
// char values out of std::toupper.
[[nodiscard]] std::string UpperCase(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

/// The heading of a subrecord: its type, and the key's type beside it when the key names another one
/// (a variant layout such as NPDT_12, or a key made before the type was changed).
[[nodiscard]] std::string SubrecordHeading(const esSubRecord& subRecord)
{
    // Compares the key's first four characters with the upper-cased type. For type "Name" and key
    // "NAME_2" they match, giving "  Subrecord Name"; a key starting "FULL" gives "  Subrecord
    // FULL (Name)". A key shorter than four characters is compared whole.
    const std::string_view keyType = std::string_view(subRecord.Key).substr(0, 4);
    if (keyType == UpperCase(subRecord.SubRecordType))
        return "  Subrecord " + subRecord.SubRecordType;
    return "  Subrecord " + std::string(keyType) + " (" + subRecord.SubRecordType + ")";
}

/// The subrecord's number among the subrecords of its type in `record`, from 1.
[[nodiscard]] std::int32_t NumberAmongItsType(const tesRecord& record, const esSubRecord& subRecord)
{
    // Counts the subrecord's own type up to and including itself: for types A, B, A, A with the
    // subrecord third, the result is 2. If the subrecord is not in the list, the result is the
    // total count of its type.
    std::int32_t number = 0;
    for (const auto& each : *record.SubRecords) {
        if (each->SubRecordType == subRecord.SubRecordType)
            ++number;
        if (each.get() == &subRecord)
            break;
    }
    return number;
}

/// The row type of a property, or none for a data type without a row.
[[nodiscard]] std::optional<FormEntryKind> RowType(const esProperty& property)
{
    // For strings, Lookup wins over LookupFile. For bytes, NumBytes 0 or 1 gives a one-byte row
    // and 2 or more a byte array. Any other data type yields none, and AddSubrecordEntry skips
    // that property.
    switch (property.DataType) {
    case esptString:
        if (property.Lookup)
            return ReferenceRow;
        return property.LookupFile ? FileNameRow : TextRow;
    case esptShort:
        return ShortRow;
    case esptLong:
        return LongRow;
    case esptLong64:
        return Long64Row;
    case esptSingle:
        return SingleRow;
    case esptDouble:
        return DoubleRow;
    case esptByte:
        return property.NumBytes < 2 ? OneByteRow : ByteArrayRow;
    case esptFlagrow:
        return FlagRow;
    }
    return std::nullopt;
}

} // namespace

// The file, the entry list and the full flag are held by reference, so they must outlive the
// builder.
FormBuilder::FormBuilder(esfile& file, const Config* formatTemplate, esLLFormEntries& entries, bool& formFull,
    ProgressCallback* progress)
    : file_(file)
    , template_(formatTemplate)
    , entries_(entries)
    , formFull_(formFull)
    , progress_(progress)
{ }

// ---- the pages ----------------------------------------------------------------------------------------

void FormBuilder::SelectedRecordPage(const std::string& recordKey, std::int32_t offset)
{
    // Ends the progress display however the build leaves, including when esError escapes.
    const AtScopeEnd done([this] { EndProgress(); });
    Report({});
    AddToForm({ .Type = MainHeadingRow, .Caption = "Selected Entry" });
    AddRecordHeading(recordKey, false);
    AddPageButton(offset);
    // Unpacks first so that SubRecords holds the record's subrecords when it is read below.
    file_.UnPackRecord(recordKey, false);
    // If no unit fits whole, LastShownOffset stays offset - 1 and the next page starts at the same
    // unit.
    lastShownOffset_ = offset - 1;
    const auto subRecords = file_.RecordView(recordKey).SubRecords;
    // A record without subrecords gives a count of 0, so the loop does not run. Positions are the
    // 1-based indices of Item.
    const std::int32_t count = subRecords ? subRecords->Count() : 0;
    // Once the page is full no later subrecord can join it: the walk stops there.
    for (std::int32_t position = offset; position <= count && !formFull_; ++position) {
        StepBeforeUnit();
        AddSubrecordEntry(recordKey, subRecords->Item(position)->Key);
    }
}

void FormBuilder::SelectedSubrecordForm(const std::string& recordKey, const std::string& subRecordKey)
{
    // Unpacks before any row is built so the record block and the unit read unpacked data.
    file_.UnPackRecord(recordKey, false);
    AddToForm({ .Type = MainHeadingRow, .Caption = "Selected Subrecord" });
    AddRecordHeading(recordKey, false);
    AddSubrecordEntry(recordKey, subRecordKey);
}

void FormBuilder::MarkedPage(std::int32_t offset)
{
    AddToForm({ .Type = MainHeadingRow, .Caption = "Marked Entries" });
    AddPageButton(offset);
    // Needs no progress guard here: BuildTempCheckedNodes ends the progress itself.
    BuildTempCheckedNodes(offset);
}

void FormBuilder::ChildRecordsPage(const std::string& parentKey, std::int32_t offset)
{
    const AtScopeEnd done([this] { EndProgress(); });
    Report({});
    AddToForm({ .Type = MainHeadingRow, .Caption = "Child Records" });
    AddRecordHeading(parentKey, true);
    AddPageButton(offset);
    // Gathers the units of all children in child order before any are added, so `offset` counts
    // across records.
    std::vector<std::string> units;
    if (const auto children = file_.RecordView(parentKey).ChildRecords) {
        for (const auto& child : *children)
            AppendRecordUnits(child->Key, units);
    }
    // afterShowParent makes AddUnits write a record block even when the last entry is the parent's
    // show-parent button.
    AddUnits(units, offset, true, false);
}

// ---- the pieces ---------------------------------------------------------------------------------------

bool FormBuilder::AddToForm(NewFormEntry entry, bool addingMore)
{
    // Once the page is full, every later call refuses without adding anything.
    if (formFull_)
        return false;
    // The check comes before adding, so 128 ordinary entries fit and the 129th request appends
    // MoreRow instead. The nested call passes the first check because formFull_ is set only after
    // it; setting the flag first would refuse the More entry.
    if (!addingMore && entries_.Count() >= PageCapacity) {
        AddToForm({ .Type = MoreRow }, true);
        formFull_ = true;
        return false;
    }

    auto& added = *entries_.Add();
    added.FormEntryType = entry.Type;
    added.Caption = std::move(entry.Caption);
    added.RecordKey = std::move(entry.RecordKey);
    added.SubRecordKey = std::move(entry.SubRecordKey);
    added.PropertyName = std::move(entry.PropertyName);
    added.MaxChars = entry.MaxChars;
    added.NumBytes = entry.NumBytes;
    // The copy must come before the move, so OldData and Data both start with the same value.
    added.OldData = entry.Data;
    added.Data = std::move(entry.Data);
    added.GroupNumber = entry.GroupNumber;
    added.UndecodableBytes = std::move(entry.UndecodableBytes);
    added.TypeNumber = entry.TypeNumber;
    // Record and subrecord types are filled only when the keys are given. ExistingSubRecord can
    // throw here after the entry has already been appended. IDEntry is decided only for property
    // rows.
    if (!added.RecordKey.empty()) {
        added.RecordType = file_.RecordView(added.RecordKey).RecordType;
        if (!added.SubRecordKey.empty()) {
            added.SubrecordType
                = ExistingSubRecord(file_, added.RecordKey, added.SubRecordKey)->SubRecordType;
            if (!added.PropertyName.empty())
                added.IDEntry = IsIdentity(added);
        }
    }
    added.IsData = IsDataRow(added.FormEntryType);
    return true;
}

void FormBuilder::AddMarkedActions()
{
    AddToForm({ .Type = MainHeadingRow, .Caption = "Marked Entry Actions" });
    AddToForm({ .Type = MarkedActionsRow });
}

void FormBuilder::AddRecordHeading(const std::string& recordKey, bool showingChildren)
{
    const auto& record = file_.RecordView(recordKey);
    const std::string type = record.RecordType;
    const std::string key = record.Key;
    AddToForm({ .Type = RecordHeadingRow,
        .Caption = (showingChildren ? "Parent Record " : "Record ") + type + " " + record.ID,
        .RecordKey = key });

    // Without a template, no instruction is found and the block is the heading row alone.
    const auto instruction = [this](std::string_view group, std::string_view name) {
        return template_ ? template_->FindInstr(group, name) : nullptr;
    };
    // A child type's FollowsParent instruction supplies the parent reference caption from Value2.
    if (const auto followsParent = instruction(type, RecordTypeEntry::FollowsParent))
        AddToForm({ .Type = ParentReferenceRow, .Caption = followsParent->Value2(), .RecordKey = key });

    const auto precedesChildren = instruction(type, RecordTypeEntry::PrecedesChildren);
    if (showingChildren) {
        // The children's type describes the parent best, when it says how.
        std::string caption = "Show Parent Record";
        // Value1 of the parent's PrecedesChildren names the child type; that type's FollowsParent
        // Value2 replaces the default caption.
        if (precedesChildren) {
            if (const auto childSide
                = instruction(precedesChildren->Value1(), RecordTypeEntry::FollowsParent))
                caption = "Show " + childSide->Value2();
        }
        AddToForm({ .Type = ShowParentRow, .Caption = std::move(caption), .RecordKey = key });
    } else if (precedesChildren) {
        AddToForm({ .Type = ShowChildrenRow, .Caption = precedesChildren->Value2(), .RecordKey = key });
    }
}

void FormBuilder::AddSubrecordEntry(const std::string& recordKey, const std::string& subRecordKey)
{
    (void)file_.UnpackSubRecord(recordKey, subRecordKey);
    // UnpackSubRecord's result is ignored; the lookup here throws if the subrecord is missing.
    const auto subRecord = ExistingSubRecord(file_, recordKey, subRecordKey);
    const std::string recordType = file_.RecordView(recordKey).RecordType;

    // lastAdded starts with the heading, so a subrecord without row-typed properties counts as
    // shown when its heading fits.
    bool lastAdded = AddToForm({ .Type = SubrecordHeadingRow,
        .Caption = SubrecordHeading(*subRecord),
        .RecordKey = recordKey,
        .SubRecordKey = subRecordKey,
        .GroupNumber = subRecord->GroupNumber,
        .TypeNumber = NumberAmongItsType(file_.RecordView(recordKey), *subRecord) });
    for (const auto& property : *subRecord->Properties()) {
        // Only string fields get a character limit; the other types get 0.
        const std::int32_t maxChars = property->DataType == esptString
            ? MaxChars(recordType, subRecord->SubRecordType, property->Key)
            : 0;
        const auto type = RowType(*property);
        // A property without a row type adds nothing and leaves lastAdded as it was.
        if (!type)
            continue;
        lastAdded = AddToForm({ .Type = *type,
            .Caption = "   " + property->Description,
            .RecordKey = recordKey,
            .SubRecordKey = subRecordKey,
            .PropertyName = property->Key,
            .MaxChars = maxChars,
            .NumBytes = property->NumBytes,
            .Data = property->Data,
            .UndecodableBytes = property->Undecodable() ? std::optional<Bytes>(Bytes(property->SourceBytes()))
                                                        : std::nullopt });
    }
    // The form refuses every entry after its first refusal, so the last answer tells whether the whole
    // unit is on the page.
    if (lastAdded)
        ++lastShownOffset_;
}

void FormBuilder::BuildTempCheckedNodes(std::int32_t offset)
{
    const AtScopeEnd done([this] { EndProgress(); });
    const auto& marks = *file_.CheckedNodes;
    // With no marks, nothing is added, and the guard still ends the progress.
    if (marks.Count() < 1)
        return;
    esCheckedEntries units;
    std::vector<std::string> order;
    const auto addUnit = [&](std::string unit) {
        // Add reports whether the unit is new, so a unit reached by several marks keeps its first
        // place in order. unitCount_ grows on every call, duplicates included.
        if (units.Add(unit, EditNone))
            order.push_back(unit);
        if (++unitCount_ > QuietUnits)
            Report("Building Temporary List " + unit);
    };
    const auto addRecord = [&](const std::string& recordKey) {
        std::vector<std::string> recordUnits;
        AppendRecordUnits(recordKey, recordUnits);
        for (auto& unit : recordUnits)
            addUnit(std::move(unit));
    };
    // Every marked entry the file still holds is shown; a mark of something it does not hold (a category
    // without records, a record or subrecord gone since it was marked) adds nothing.
    for (const auto& mark : marks) {
        const auto parts = SplitMarkKey(mark->Key);
        const std::string recordKey(parts.RecordKey);
        if (parts.NamesCategory()) {
            if (!file_.esRecArrayCatIndex->CatExists(recordKey))
                continue;
            for (const auto& member : *file_.esRecArrayCatIndex->Item(recordKey)->esRecArrayCatEntries)
                addRecord(member->Key);
        } else if (!file_.esRecArrayIndex->Exists(recordKey)) {
            continue;
        } else if (parts.SubRecordKey.empty()) {
            addRecord(recordKey);
        } else {
            // Unpacks before the lookup so the subrecord list is present.
            file_.UnPackRecord(recordKey, false);
            if (FindSubRecord(file_.RecordView(recordKey), std::string(parts.SubRecordKey)))
                addUnit(MarkKey(recordKey, parts.SubRecordKey));
        }
    }
    try {
        // An esError from AddUnits leaves the entries added before it in place.
        AddUnits(order, offset, false, true);
    } catch (const esError&) {
        // A unit whose bytes cannot be shown ends the page: what came before it is shown.
    }
}

// ---- helpers ------------------------------------------------------------------------------------------

void FormBuilder::AppendRecordUnits(const std::string& recordKey, std::vector<std::string>& units)
{
    // Unpacking comes first; a record without subrecords contributes no units.
    file_.UnPackRecord(recordKey, false);
    if (const auto& subRecords = file_.RecordView(recordKey).SubRecords) {
        for (const auto& subRecord : *subRecords)
            units.push_back(MarkKey(recordKey, subRecord->Key));
    }
}

void FormBuilder::AddUnits(
    const std::vector<std::string>& units, std::int32_t offset, bool afterShowParent, bool namedProgress)
{
    lastShownOffset_ = offset - 1;
    // n is 0-based and an offset below 1 counts as 1. Offset 3 starts at units[2], the third unit.
    for (std::size_t n = static_cast<std::size_t>(std::max(offset, 1)) - 1; n < units.size() && !formFull_;
         ++n) {
        const auto parts = SplitMarkKey(units[n]);
        const std::string recordKey(parts.RecordKey);
        const std::string subRecordKey(parts.SubRecordKey);
        // Reads the entry list's last element. By this point the page's main heading or the More
        // entry is already in the list, because the loop runs only while the page is not full.
        const auto& last = *entries_.Item(entries_.Count());
        // A record's entries all carry its key, so consecutive units of one record share a single
        // block.
        if (last.RecordKey != recordKey || (afterShowParent && last.FormEntryType == ShowParentRow)) {
            AddRecordHeading(recordKey, false);
            file_.UnPackRecord(recordKey, false);
        }
        (void)ExistingSubRecord(file_, recordKey, subRecordKey);
        StepBeforeUnit();
        AddSubrecordEntry(recordKey, subRecordKey);
        // Only the marked view asks for named progress; its unitCount_ already includes the units
        // counted while gathering.
        if (namedProgress && ++unitCount_ > QuietUnits)
            Report("Adding Form Entries " + units[n]);
    }
}

std::int32_t FormBuilder::MaxChars(
    const std::string& recordType, const std::string& subrecordType, const std::string& property) const
{
    // The variant layouts (NPDT_12 and the like) have no group of their own: their texts are unlimited
    // rather than ending the build.
    const auto variable
        = template_ ? template_->FindVar(LayoutGroupName(recordType, subrecordType), property) : nullptr;
    // Looks the property up in the group given by LayoutGroupName for the record and subrecord
    // types; only the leading whole number of Value2 is used.
    return variable ? LeadingWholeNumber(variable->Value2()) : 0;
}

bool FormBuilder::IsIdentity(const esLLFormEntry& entry) const
{
    const auto propID = template_ ? template_->FindVar(entry.RecordType, RecordTypeEntry::PropID) : nullptr;
    if (!propID)
        return false;
    // A property is the identity when any part of the record type's PropID value names both its
    // subrecord type and its property, ignoring case.
    for (const auto& part : ReadPropIDParts(propID->Value)) {
        if (EqualsNoCase(part.SubID, entry.SubrecordType) && EqualsNoCase(part.PropID, entry.PropertyName))
            return true;
    }
    return false;
}

void FormBuilder::Report(const std::string& text) const
{
    if (progress_)
        progress_->Waiting(-1, text);
}

void FormBuilder::EndProgress() const noexcept
{
    try {
        if (progress_)
            progress_->DoneWaiting();
    } catch (...) {
        // Run by the scope guards that end a build, also while unwinding: nothing may escape it.
        // The progress display is left as it is; the build's own result stands.
    }
}

void FormBuilder::StepBeforeUnit() const
{
    Report({});
    // Lets pending window events run between units, so a long page keeps the window responsive.
    YieldToEventLoop();
}

void FormBuilder::AddPageButton(std::int32_t offset)
{
    // Pages after the first get the back-to-first-page button; an offset of 1 or less gets none.
    if (offset > 1)
        AddToForm({ .Type = FirstPageRow });
}

} // namespace sorlent
