#pragma once

#include "model/esTypes.h"
#include "platform/ProgressCallback.h"
#include "workspace/YieldPacer.h"
#include "workspace/esRelatives.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace sorlent {

class esFiles;
class esfile;
class esProperty;
class esSubRecord;
struct tesRecord;
struct tesReference;

/// The generation search of a relatives scan: grows the workspace's relatives list in one direction, one
/// generation per pass, until a pass adds nothing or a cancel is requested.
///
/// A pass visits the entries listed when it starts (1 to N), unpacks their records, adds every record or
/// subrecord of the scanned file tied to them that is not listed yet (generation g, one more than the
/// last entry's), releases the subrecord-header views it built and packs the records it unpacked again
/// (unless the workspace leaves records unpacked). Descendants: the records and subrecords whose reference
/// fields hold the ID of a visited record (through the file's reference index), with the template's
/// requirement levels deciding whether the whole referring record goes or only its subrecord (cleared when
/// the subrecord type allows null), and what must go with a visited subrecord (its group, or its record).
/// Ancestors: the records whose IDs the visited entries' reference fields hold, and the subrecords a
/// visited subrecord's record requires along with it. The list only grows; nothing is reordered.
///
/// Works through the workspace's public interface: its list, rules, template, options, progress and
/// cancel state. The scan's driver (esFiles::RecurseRelatives) has seeded the list, set its counters and ID
/// index from it and loaded the rules.
class RelativesSearch
{
public:
    /// `direction` esrDescendent searches the descendants, any other value the ancestors; `proposal` is
    /// the action given to the entries found (the search gives EditClear itself where a reference may be
    /// cleared).
    RelativesSearch(esFiles& files, esfile& file, eesRelativeType direction, EditAction proposal,
        ProgressCallback* frmWaiting);

    /// Runs passes while the last one added anything and no cancel is pending, then delivers a pending
    /// cancel request. Failures of the file engine (a record that cannot be unpacked) are raised.
    void Run();

private:
    /// What the search lists for one entry it finds; Generation, FileKey, ID and RelatedFileKey are the
    /// pass's.
    struct Found
    {
        std::string RecordKey {};
        std::string SubRecordKey {};
        std::int32_t RecordIndex = 0;
        std::string RecordType {};
        std::string SubrecordType {};
        EditAction Action = EditNone;
        std::string RelatedRecordKey {};
        std::string RelatedSubRecordKey {};
        eesRelativeType RelativeType = esrAncestor;
        bool RecordSubHeadersUnPacked = false;
    };

    /// One pass; true when another should follow.
    [[nodiscard]] bool RunPass();
    void StartPass();
    void UnpackVisited();
    /// Descendants by reference: the reference index's entries that hold a visited record's ID.
    void FindReferringEntries();
    void AddReferringEntry(const tesReference& reference, const std::unordered_set<std::string>& ids);
    /// Descendants by requirement. False when a cancel in a group's loop abandons the pass at once.
    [[nodiscard]] bool FindRequiredByVisitedSubrecords();
    /// Ancestors of every visited entry.
    void FindReferencedEntries();
    void AddReferencedRecords(const esRelative& entry, const tesRecord& record, esSubRecord& subRecord);
    void AddRequiredSiblings(const esRelative& entry, const tesRecord& record, const esSubRecord& subRecord);
    void ReleaseHeaderViews();
    void PackVisited();

    /// The key of the subrecord at the 1-based `number` of the record at `index`, as unpacking keys it;
    /// none when the record has no such position. For a packed record the key is read from a header view,
    /// which stays built for the caller.
    [[nodiscard]] std::optional<std::string> SubrecordKeyAt(
        std::int32_t index, const tesRecord& record, std::string_view subrecordType, std::int32_t number);
    /// The record index that the reference field `property` of `subRecord` points to, through the rule of
    /// the field and the target categories' ID indices, in the rule's order; none when nothing matches.
    [[nodiscard]] std::optional<std::int32_t> ReferencedRecord(
        const tesRecord& record, const esSubRecord& subRecord, const esProperty& property) const;

    /// Lets the window handle events, at most every 40 ms, in a step that makes no progress
    /// report: a step over a hundred thousand entries would otherwise leave the window without an answer
    /// for a second.
    void KeepAnswering();

    [[nodiscard]] bool IsNewRelative(const std::string& RecordKey) const;
    [[nodiscard]] bool IsListed(const std::string& RecordKey, const std::string& SubRecordKey) const;
    void Add(const Found& found);
    [[nodiscard]] bool Cancelled() const;

    /// Reports a step through the workspace's throttled report with an indeterminate percent. The text is
    /// joined from `fragments` only when there is a window to tell; `passedOver` reports are passed over
    /// before one reaches the window.
    template <class... Fragments> void Report(std::int32_t passedOver, const Fragments&... fragments);

    esFiles& files_;
    esfile& file_;
    std::shared_ptr<esRelatives> list_;
    eesRelativeType direction_;
    EditAction proposal_;
    ProgressCallback* frmWaiting_;

    // The pass under way.
    std::string fileKey_;
    std::int32_t generation_ = 0;
    std::int32_t recordsBefore_ = 0; ///< whole-record entries the previous pass (or the seeding) added
    std::int32_t subrecordsBefore_ = 0; ///< subrecord entries the previous pass (or the seeding) added
    std::vector<std::shared_ptr<esRelative>> visited_; ///< the entries listed when the pass started
    YieldPacer answering_ { std::chrono::milliseconds(40) };
};

} // namespace sorlent
