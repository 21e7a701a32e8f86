#pragma once

#include "editor/form/esLLFormEntry.h"
#include "model/PropertyValue.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sorlent {

class Config;
class ProgressCallback;
class esfile;

/// What one new form row is made of; the fields left out stay empty or 0.
struct NewFormEntry
{
    FormEntryKind Type = FormEntryKind::MainHeadingRow;
    std::string Caption {};
    std::string RecordKey {};
    std::string SubRecordKey {};
    std::string PropertyName {};
    std::int32_t MaxChars = 0;
    std::int32_t NumBytes = 0;
    PropertyValue Data = std::int16_t { 0 };
    std::int32_t GroupNumber = 0;
    std::optional<Bytes> UndecodableBytes {};
    std::int32_t TypeNumber = 0;
};

/// Fills the record form's entries with one page of a selection, reading only the shown file and the
/// format template. A page counts units: one subrecord of one record, with its heading and its fields.
/// It holds PageCapacity entries; the next one asked for becomes the single "More" entry and the page is
/// full. A unit cut by the limit is not counted as shown, so the next page (LastShownOffset + 1) begins
/// with it. Records and subrecords the builder visits are left unpacked.
///
/// A missing record or subrecord raises esError; the entries added before it stay.
class FormBuilder
{
public:
    /// Ordinary entries of one page.
    static constexpr std::int32_t PageCapacity = 128;
    /// A marked-view build names its units in the progress text once it has passed this many.
    static constexpr std::int32_t QuietUnits = 70;

    /// Builds into `entries` of the file's form; `formFull` is the form's flag that the page is full (the
    /// form clears it when it empties). `formatTemplate` and `progress` may be none.
    FormBuilder(esfile& file, const Config* formatTemplate, esLLFormEntries& entries, bool& formFull,
        ProgressCallback* progress);

    // ---- the pages -----------------------------------------------------------------------------------

    /// A record node: "Selected Entry", the record block, the back-to-first-page button on later pages,
    /// then the record's subrecords from the 1-based position `offset` on.
    void SelectedRecordPage(const std::string& recordKey, std::int32_t offset);
    /// A subrecord node: "Selected Subrecord", its record's block and the one unit; it has no pages.
    void SelectedSubrecordForm(const std::string& recordKey, const std::string& subRecordKey);
    /// The marked view: "Marked Entries", the back button on later pages, then the units of every mark
    /// from `offset` on (see BuildTempCheckedNodes). Nothing when the file holds no mark.
    void MarkedPage(std::int32_t offset);
    /// The child records of `parentKey`: "Child Records", the parent's block with its show-parent button,
    /// the back button on later pages, then the children's subrecords from `offset` on, each record's
    /// block before its first unit.
    void ChildRecordsPage(const std::string& parentKey, std::int32_t offset);

    // ---- the pieces of a page ------------------------------------------------------------------------

    /// Appends one entry and returns True, or returns False once the page is full; the first refusal
    /// appends the "More" entry instead. `addingMore` passes the limit (for that entry only).
    bool AddToForm(NewFormEntry entry, bool addingMore = false);
    /// "Marked Entry Actions" and the row of actions on the marked entries.
    void AddMarkedActions();
    /// A record's block: its heading ("Record " or, when `showingChildren`, "Parent Record ", the type and
    /// the ID), the parent reference of a child type, then the show-parent button when
    /// `showingChildren`, else the show-children button of a parent type.
    void AddRecordHeading(const std::string& recordKey, bool showingChildren);
    /// One unit: the subrecord's heading and one field per property that has a row type. Counts the unit
    /// in LastShownOffset when its last entry was added.
    void AddSubrecordEntry(const std::string& recordKey, const std::string& subRecordKey);
    /// Gathers the units of the file's marks in mark order, each once (a category gives every subrecord of
    /// its records, a record its subrecords, a subrecord itself), and adds those from `offset` on. A mark of
    /// what the file does not hold (a category without records, a record or subrecord gone) adds nothing.
    void BuildTempCheckedNodes(std::int32_t offset);

    /// The position of the last unit the page holds whole (offset - 1 when none).
    [[nodiscard]] std::int32_t LastShownOffset() const noexcept { return lastShownOffset_; }

private:
    /// The units "record.subrecord" of each subrecord of the record, unpacking it first.
    void AppendRecordUnits(const std::string& recordKey, std::vector<std::string>& units);
    /// Walks the units from `offset` on, adding each record's block when the record changes (or, for
    /// `afterShowParent`, after the show-parent button too). Stops once the page is full.
    void AddUnits(
        const std::vector<std::string>& units, std::int32_t offset, bool afterShowParent, bool namedProgress);
    [[nodiscard]] std::int32_t MaxChars(
        const std::string& recordType, const std::string& subrecordType, const std::string& property) const;
    [[nodiscard]] bool IsIdentity(const esLLFormEntry& entry) const;
    void Report(const std::string& text) const;
    /// The progress display is done, also after a failure, so it never stays busy.
    void EndProgress() const noexcept;
    /// One progress step before a unit, then the pending window events run.
    void StepBeforeUnit() const;
    void AddPageButton(std::int32_t offset);

    esfile& file_;
    const Config* template_;
    esLLFormEntries& entries_;
    bool& formFull_;
    ProgressCallback* progress_;
    std::int32_t lastShownOffset_ = 0;
    /// Units gathered or added by a marked-view build; names appear in the progress after QuietUnits.
    std::int32_t unitCount_ = 0;
};

} // namespace sorlent
