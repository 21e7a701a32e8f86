#pragma once

#include "engine/AutoNew.h"
#include "engine/esCheckedEntries.h"
#include "engine/esTextLookups.h"
#include "model/KeyedCollection.h"
#include "model/esTypes.h"
#include "platform/ProgressCallback.h"
#include "workspace/ShellWorkspace.h"
#include "workspace/YieldPacer.h"
#include "workspace/esCallbackStringValue.h"
#include "workspace/esRelatives.h"

#include <cstdint>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

namespace sorlent {

class Config;
class esfile;

/// The workspace: every open data file, the clipboard file first, with what all files and all long
/// operations share: the format template, the workspace-wide reference rules, the relatives list of the
/// last dependency scan, two editing options every file follows, and the progress and cancel state.
///
/// Open files are held under keys that compare without regard to case: the full path of a file read from
/// disk, "NewFile" or "NewFile" with a number for a file made in memory, "<Clipboard>" or "<Clipboard" with
/// a number and ">" for a clipboard file. A key that is an absolute path names a file on disk, and the
/// workspace identifies it by its canonical path, so one file reached through two spellings (a link, "."
/// or "..") is one open file; every other key is held as given.
///
/// Progress and cancel: long operations report to a ProgressCallback; a window asks to cancel through
/// CancelProcess. While a cancellable operation runs (Busy) the request waits until the operation
/// delivers it; otherwise the window is called back at once.
///
/// The implementation is split by concern: esFiles.cpp (collection, options, rules), esFiles_progress.cpp
/// (progress and cancel), esFiles_release.cpp (staged release), esFiles_copy.cpp (copy and paste),
/// esFiles_process.cpp (the relatives' actions), esFiles_rename.cpp (the ID reference rename).
class esFiles : public ShellWorkspace
{
public:
    /// `releasePacer` spaces out the yields while a file's records are released (see Remove).
    explicit esFiles(YieldPacer releasePacer = YieldPacer());
    /// Runs Shutdown again, which finds nothing left when it has run before. Failures are not raised.
    ~esFiles() override;
    esFiles(const esFiles&) = delete;
    esFiles& operator=(const esFiles&) = delete;

    // ---------------------------------------------------------------------------------------------------
    // Options and the format template
    // ---------------------------------------------------------------------------------------------------

    /// A cut proposes cutting, not deleting, the records that depend on the selection. Only stored.
    void SetSafeCutBehaviour(bool safeCut) override;
    [[nodiscard]] bool SafeCutBehaviour() const noexcept { return safeCutBehaviour_; }

    /// Records unpacked by an operation are not packed again. Setting it sets every open file's
    /// LeaveRecordsUnpacked too, in collection order; Add gives it to each file it adds.
    void SetLeaveRecordsUnpacked(bool leaveUnpacked) override;
    [[nodiscard]] bool LeaveRecordsUnpacked() const noexcept override { return leaveRecordsUnpacked_; }

    /// The format template, shared with the start-up; the rules are read from it and every file added
    /// later reads it. Shutdown drops the workspace's reference.
    void SetConfig(std::shared_ptr<const sorlent::Config> config) override;
    [[nodiscard]] const std::shared_ptr<const sorlent::Config>& Config() const noexcept { return config_; }

    /// The folder of the index files, given to every file added later as its IndexFolder.
    void SetIndexFolder(std::filesystem::path folder) override;
    [[nodiscard]] const std::filesystem::path& IndexFolder() const noexcept { return indexFolder_; }

    // ---------------------------------------------------------------------------------------------------
    // Progress and cancel
    // ---------------------------------------------------------------------------------------------------

    /// True while a cancellable operation (the relatives scan, the ID reference rename) runs. Those
    /// operations hold a BusyScope rather than setting it themselves.
    [[nodiscard]] bool Busy() const noexcept { return busy_; }
    void SetBusy(bool busy) noexcept { busy_ = busy; }

    /// Requests a cancel on behalf of `frmCallback` (none allowed), which replaces any window remembered
    /// before. When nothing cancellable runs the request is delivered at once (RaiseCallbackCancel), so
    /// the window's CallbackCancel runs before this returns; otherwise the running operation stops at its
    /// next test of CancelRequested and delivers it later. The window is remembered through a weak
    /// reference (see WindowLifetime): a window that has gone by then is not called.
    void CancelProcess(std::weak_ptr<ProgressCallback> frmCallback) override;

    /// A cancel was requested and is neither delivered nor dropped yet.
    [[nodiscard]] bool CancelRequested() const noexcept { return cancelRequested_; }

    /// Delivers a pending request: clears it and calls the remembered window's CallbackCancel, when one is
    /// remembered and still there. The window stays remembered. Without a pending request nothing
    /// happens.
    void RaiseCallbackCancel();

    /// Lets a long loop report only every so many items: without a window nothing happens; otherwise the
    /// workspace's call count grows by one, and when it exceeds `Interval` the count starts again from 0
    /// and `Waiting(Percent, Action)` is called. The count belongs to the workspace and carries over from
    /// one operation to the next.
    void ThrottledWaiting(ProgressCallback* frmCallback, std::int32_t Percent, const std::string& Action,
        std::int32_t Interval);

    /// The step text of the running workspace operation, polled by windows from their timers.
    [[nodiscard]] std::string ProgAction() const override { return progAction_; }
    void SetProgAction(std::string action) { progAction_ = std::move(action); }

    /// A percent for windows that poll it; no operation of the workspace writes it, so it reads 0.
    [[nodiscard]] std::int32_t ProgPercent() const noexcept { return progPercent_; }
    void SetProgPercent(std::int32_t percent) noexcept { progPercent_ = percent; }

    /// Marks a cancellable operation for as long as it lives: on creation no request is pending and the
    /// workspace is Busy; on destruction, by a return or by a failure, it is no longer Busy. The operation
    /// delivers or drops a pending request itself before it ends normally.
    class BusyScope
    {
    public:
        explicit BusyScope(esFiles& files) noexcept;
        ~BusyScope();
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        esFiles& files_;
    };

    // ---------------------------------------------------------------------------------------------------
    // Shared objects and reference rules
    // ---------------------------------------------------------------------------------------------------

    /// The workspace-wide reference rules; created empty on first read. Filled by BuildTextLookupList.
    AutoNew<sorlent::esTextLookups> esTextLookups;
    /// Marks held by the workspace; created empty on first read. Shutdown releases it.
    AutoNew<sorlent::esCheckedEntries> CleanCheckedNodes;
    /// The relatives list of the last dependency scan; created empty on first read.
    AutoNew<sorlent::esRelatives> esRelatives;
    [[nodiscard]] sorlent::esRelatives& Relatives() override { return *esRelatives; }

    /// Empties esTextLookups and loads it from Config's group "@TEXTLOOKUP" (see esTextLookups::Load;
    /// without a template no rule is loaded), then delivers a pending cancel request. `frmWaiting` is not
    /// called.
    void BuildTextLookupList(ProgressCallback* frmWaiting) override;
    [[nodiscard]] sorlent::esTextLookups& TextLookups() override { return *esTextLookups; }

    // ---------------------------------------------------------------------------------------------------
    // The open files
    // ---------------------------------------------------------------------------------------------------

    /// Creates an empty file whose FileName and SaveFileName are `FileName` and adds it under that key.
    /// Returns no file, and changes nothing, when the key (or, for a path, the file it names) is open, or
    /// after Shutdown.
    std::shared_ptr<esfile> Add(std::string_view FileName) override;
    /// Adds `file` itself under `FileName`, its names left as they are; no file given acts as above. Every
    /// added file receives LeaveRecordsUnpacked, and the template and the index folder when it has none.
    std::shared_ptr<esfile> Add(std::string_view FileName, std::shared_ptr<esfile> file);

    [[nodiscard]] std::int32_t Count() const override;
    /// The file at a 1-based position or under a key; one that is not open raises esError.
    [[nodiscard]] std::shared_ptr<esfile> Item(std::int32_t vntIndexKey) const override;
    [[nodiscard]] std::shared_ptr<esfile> Item(std::string_view vntIndexKey) const override;
    /// Whether Item would return a file; never fails.
    [[nodiscard]] bool Exists(std::string_view vntIndexKey) const override;
    [[nodiscard]] bool Exists(std::int32_t vntIndexKey) const noexcept;
    /// Whether a file is open under the key, or was saved to the file `FileName` names (its SaveFileName);
    /// never fails.
    [[nodiscard]] bool IsOpen(std::string_view FileName) const override;

    /// Enumerates the open files in the order they were added.
    class const_iterator;
    [[nodiscard]] const_iterator begin() const noexcept;
    [[nodiscard]] const_iterator end() const noexcept;

    // ---------------------------------------------------------------------------------------------------
    // Copy and paste (esFiles_copy.cpp, with WholeRecordCopy, PartialCopy and RecordPlacer)
    // ---------------------------------------------------------------------------------------------------

    /// Copies what is marked for copy in the open file `SourceFileKey` into the open file `DestFileKey`:
    /// every copy, cut and paste ends here. An empty `DestFileKey` names the first clipboard file, whose
    /// FileName is written back into it. Both files, and a non-empty `DestRecordKey` in the destination,
    /// are found before anything changes: a key that names nothing raises esError and leaves both files as
    /// they were. A source and a destination that are one file are allowed.
    ///
    /// When some source record is marked (its Copy not 0): with `ReplaceClipboard` a clipboard destination
    /// other than the source is emptied first; `MergeRecords` becomes whether a merge was made (see below);
    /// then each source record in turn is copied and unmarked. A record marked whole (Copy 2, CopyModifier
    /// aieReplace) replaces the destination record of its type and ID, or is added with its parent and
    /// children (WholeRecordCopy); a record of a "Unique" type replaces the destination's one record of
    /// that type. A record marked partially has its marked subrecords appended to a record (PartialCopy).
    /// With `DestRecordKey` every kept record's subrecords go into that one record (a merge), filtered by
    /// `PasteMergeType`. Without `DestRecordKey`, a `MergeRecords` given True merges records with the same
    /// IDs: a record marked whole whose type and ID the destination holds has all its subrecords appended
    /// to that record as a merge appends them (PartialCopy::PrepareMergeByID), instead of replacing it; the
    /// others are copied as above. Empty IDs never match: records without an ID are always added. Afterwards
    /// the destination's header (UpdateFileHeader with `UpdateClipboardHeader`), indices and reference index
    /// are rebuilt. Without any mark nothing is copied and `MergeRecords` keeps its value.
    ///
    /// In every case the destination's marks are then brought in line: a mark of a record or subrecord the
    /// destination no longer holds goes, a category mark stays while the category has records, and a
    /// record unpacked to look for a marked subrecord is packed again. `frmWaiting` (none: no calls) hears
    /// "Checking Record ", "Copying Record ", "Copying Partial Record ", "Copying Subrecord " and "Updating
    /// Marked Entries " with -1 (CopyProgress: the first item, then every 51st), the rebuilds' own reports,
    /// then each percent from 10 to 100 without text and DoneWaiting. The operation cannot be cancelled; a
    /// failure of a step reaches the caller and leaves done what was done. Changed is the caller's.
    void CopyMarked(std::string_view SourceFileKey, std::string& DestFileKey, bool UpdateClipboardHeader,
        ProgressCallback* frmWaiting, bool ReplaceClipboard, bool& MergeRecords,
        std::string_view DestRecordKey, PasteMergeTypes PasteMergeType) override;

    // ---------------------------------------------------------------------------------------------------
    // Staged release
    // ---------------------------------------------------------------------------------------------------

    /// Releases the workspace in five stages, each announced in ProgAction with one yield to the event
    /// loop before it: "Clearing Text Lookups", "Clearing Relative List", "Clearing Checked Nodes",
    /// "Clearing Configuration File", "Clearing File Collection" (clear(false), then every file left, the
    /// clipboard files, is dropped and no file can be added any more). A second call releases nothing more
    /// and only announces the stages again.
    void Shutdown() override;

    /// Removes the open files from the last position down to 2 with Remove, skipping clipboard files;
    /// with `ClearClipboard` down to 1 and every file. After Shutdown nothing is left to remove.
    void clear(bool ClearClipboard);

    /// Closes one file in stages, each announced in ProgAction as the file's title followed by ": Checked
    /// Nodes", ": Master Files", ": Record Type Index", ": Array Index", ": Unloading Subrecords for Record
    /// " with a record index, ": Clearing Records", then takes it out of the collection. Each stage yields
    /// once to the event loop; while the records' subrecords are released, from the highest index down to
    /// 0, the first record is announced and later records only once the pacer's interval has passed, so a
    /// large file does not pass through the event loop once per record. A key or position that is not open
    /// raises esError before anything is released.
    void Remove(std::string_view vntIndexKey) override;
    void Remove(std::int32_t vntIndexKey);

    // ---------------------------------------------------------------------------------------------------
    // Relatives scan (esFiles_relatives.cpp, with the generation search in RelativesSearch)
    // ---------------------------------------------------------------------------------------------------

    /// Lists in esRelatives the records and subrecords of the open file `FileKey` that are tied to a
    /// selection, generation by generation, each with a proposed action (RelativeProposals): descendants
    /// refer to the selection, ancestors are referred to by it. The selection, listed as generation 0 with
    /// RelativeType esrRoot and the action `Action`, is the record `RecordKey` (its subrecord
    /// `SubRecordKey` when that is not empty), or every record of the category `RecordType` when
    /// `RecordKey` is empty, or with `MarkedEntries` the file's marks (records, categories, then
    /// subrecords whose record is not listed; with `Action` EditNone each keeps its mark's action).
    /// `RecurseType` esrBoth searches the descendants first, then the ancestors of everything listed.
    ///
    /// With `clear` the list is emptied first. Without it the entries already listed stay with their
    /// actions, starting entries already listed are not added again, and the search starts from
    /// everything listed, so a second scan in the other direction adds to the first one's result.
    ///
    /// At the end a subrecord entry of generation 1 or more whose whole record is listed is dropped.
    /// Progress goes to `frmWaiting` through ThrottledWaiting. A cancel request stops the phase it arrives
    /// in (seeding, descendants, ancestors) at its next test, and is delivered when that phase ends; what
    /// was found stays listed. While the scan runs Busy is True and ScanFile is the file; afterwards
    /// Busy and CancelRequested are False, ProgAction and the rule list esTextLookups are empty and
    /// ScanFile is none, also when a step fails. A failure of the seeding (a key the file does not hold)
    /// ends the seeding only; any other failure (the file is not open, a record cannot be unpacked) is
    /// raised after that clean-up, and a pending cancel request is then dropped without a call back.
    void RecurseRelatives(std::string_view FileKey, std::string_view RecordKey, std::string_view SubRecordKey,
        eesRelativeType RecurseType, bool MarkedEntries, EditAction Action, bool clear,
        std::string_view RecordType, ProgressCallback* frmWaiting) override;

    /// The file a running relatives scan works on, from the end of its seeding to its end; none otherwise.
    [[nodiscard]] const std::shared_ptr<esfile>& ScanFile() const noexcept { return scanFile_; }

    // ---------------------------------------------------------------------------------------------------
    // Applying the relatives' actions (esFiles_process.cpp)
    // ---------------------------------------------------------------------------------------------------

    /// Carries out the action of every relative in esRelatives, in list order, on the record (found by
    /// its RecordKey) or subrecord it stands for: EditDelete marks it as deleted, EditCut marks it as
    /// deleted and for copying, EditCopy marks it for copying, EditClear deletes a record and empties a
    /// subrecord's text fields; EditNone does nothing. The first relative's file is the source: what is
    /// marked for copying there is copied into `DestFileKey` (empty: the first clipboard file; no copy
    /// when there is none or the source is a clipboard file), replacing a clipboard's contents with
    /// `ReplaceClipboard`; then, when this run marked something there for deletion, the marked entries are
    /// deleted. Marks made in other files stay in place. Unless LeaveRecordsUnpacked, the records that the
    /// scan unpacked and that are kept are packed again, found by key. The source is flagged Changed when
    /// entries were deleted from it, and any file whose text fields were emptied likewise; a copy changes
    /// no flag.
    ///
    /// A list with a cut is refused with a message, and nothing is marked, when there is no file to take
    /// the copy or the source is a clipboard file, so nothing is deleted without a copy. `frmWaiting`
    /// hears "Tagging Record " with the relative's record key and ID for the first relative and every
    /// 51st after it (with -1), the copy's and the deletion's own reports, and DoneWaiting at the end. The
    /// operation cannot be cancelled; a failure reaches the caller and leaves the marks already made.
    void ProcessRelatives(
        std::string DestFileKey, ProgressCallback* frmWaiting, bool ReplaceClipboard) override;

    // ---------------------------------------------------------------------------------------------------
    // ID reference rename (esFiles_rename.cpp)
    // ---------------------------------------------------------------------------------------------------

    /// Carries changed IDs into the fields that refer to them. `IDList` holds the record keys of records
    /// of the open file `FileKey` (the WorkFile) whose ID changed; each such record keeps its previous ID
    /// in OldID. Every field that a reference rule names, whose rule may point at the type of a listed
    /// record, and that holds a listed record's OldID receives that record's ID; `cbsv` is told of each
    /// change as record type "/" subrecord type "/" field description, two spaces and the referring
    /// record's ID. Only the file `FileKey` is scanned, or with `CheckAllFiles` every open file.
    ///
    /// IDs compare without regard to ASCII case, as the game compares them. Each field is compared with
    /// the value it held before this run and takes the first listed record that matches, so renames that
    /// chain (A to B, then B to C) turn A into B and B into C. An entry whose OldID is empty or equal to
    /// its ID renames nothing. Entries are looked up by key on every run; their RecordIndex is refreshed.
    ///
    /// While it runs Busy is True and ProgAction names the subrecord being checked, with one yield to the
    /// event loop per matching subrecord. A cancel request stops the run at its next test; it is dropped
    /// without a call back. Any failure is caught: unless a cancel was requested it is shown as the error's
    /// number, ": " and its text; changes made before it stay. Afterwards the rules are empty, Busy and
    /// CancelRequested False. A scanned file in which a field changed is marked Changed.
    void ChangeIDReferences(std::string_view FileKey, sorlent::esCheckedEntries& IDList, bool CheckAllFiles,
        esCallbackStringValue* cbsv) override;

    /// The file whose records' IDs the last rename carried; none before the first.
    [[nodiscard]] const std::shared_ptr<esfile>& WorkFile() const noexcept { return workFile_; }

private:
    /// Puts the workspace back to rest when a relatives scan ends, by a return or by a failure.
    class RelativesScanScope;

    /// Adds the starting entries (see RecurseRelatives) and then delivers a pending cancel request. A
    /// failure stops the seeding and keeps what it added.
    void SeedRelatives(const std::string& FileKey, const std::string& RecordKey,
        const std::string& SubRecordKey, bool MarkedEntries, EditAction Action, const std::string& RecordType,
        ProgressCallback* frmWaiting);
    /// The three passes over the file's marks: records, categories, subrecords.
    void SeedMarkedEntries(
        const esfile& file, const std::string& FileKey, EditAction Action, ProgressCallback* frmWaiting);
    /// Lists the record `RecordKey` of `file` (or its subrecord `SubRecordKey`) as a starting entry,
    /// unless it is listed already. A record the file does not hold raises esError.
    void AddStartingEntry(const esfile& file, const std::string& FileKey, const std::string& RecordKey,
        const std::string& SubRecordKey, EditAction Action);
    /// Grows the list in one direction, generation by generation (RelativesSearch), after setting the
    /// list's counters and ID index from the entries listed.
    void FindRelatives(eesRelativeType RecurseType, EditAction Proposal, ProgressCallback* frmWaiting);
    /// Drops every found subrecord entry (generation 1 or more) whose whole record is listed.
    void DropCoveredSubrecordEntries();

    std::shared_ptr<esfile> scanFile_;

    /// The rename's work on one scanned file, `FileKey`.
    void ChangeIDReferencesInFile(
        sorlent::esCheckedEntries& IDList, const std::string& FileKey, esCallbackStringValue* cbsv);

    std::shared_ptr<esfile> workFile_;

private:
    /// One open file under the key that identifies it.
    struct OpenFile
    {
        std::string Key; ///< the key as given, or the canonical path for a path
        std::shared_ptr<esfile> File;
    };
    using FileCollection = KeyedCollection<OpenFile>;

    /// The key that identifies the file `key` names: the canonical path for an absolute path (the
    /// normalised path when the file system cannot tell), else `key` itself.
    [[nodiscard]] static std::string FileIdentity(std::string_view key);
    /// The open file under `key`, or none.
    [[nodiscard]] std::shared_ptr<OpenFile> Find(std::string_view key) const;
    /// The first open clipboard file in collection order, or none.
    [[nodiscard]] std::shared_ptr<esfile> FirstClipboardFile() const;

    /// Announces a stage of a release in ProgAction and yields once to the event loop.
    void AnnounceStage(std::string text);
    /// Releases the file of `entry` in stages and takes it out of the collection.
    void Unload(const std::shared_ptr<OpenFile>& entry);

    FileCollection files_;
    /// Shutdown has released the collection: nothing can be added any more.
    bool collectionReleased_ = false;

    bool safeCutBehaviour_ = false;
    bool leaveRecordsUnpacked_ = false;
    std::shared_ptr<const sorlent::Config> config_;
    std::filesystem::path indexFolder_;

    std::string progAction_;
    std::int32_t progPercent_ = 0;
    bool busy_ = false;
    bool cancelRequested_ = false;
    /// The window that asked for the cancel, to be called back; never kept alive by the workspace.
    std::weak_ptr<ProgressCallback> CancelCallback;
    /// Calls counted by ThrottledWaiting since it last called Waiting.
    std::int32_t WaitingCallCount = 0;

    YieldPacer releasePacer_;
};

/// Enumerates the open files of an esFiles in collection order.
class esFiles::const_iterator
{
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::shared_ptr<esfile>;
    using difference_type = std::ptrdiff_t;
    using pointer = const value_type*;
    using reference = const value_type&;

    const_iterator() = default;
    explicit const_iterator(FileCollection::const_iterator position)
        : position_(position)
    { }

    reference operator*() const { return (*position_)->File; }
    pointer operator->() const { return &(*position_)->File; }
    const_iterator& operator++()
    {
        ++position_;
        return *this;
    }
    const_iterator operator++(int)
    {
        auto before = *this;
        ++position_;
        return before;
    }
    friend bool operator==(const const_iterator&, const const_iterator&) = default;

private:
    FileCollection::const_iterator position_;
};

inline esFiles::const_iterator esFiles::begin() const noexcept
{
    return const_iterator(files_.begin());
}

inline esFiles::const_iterator esFiles::end() const noexcept
{
    return const_iterator(files_.end());
}

} // namespace sorlent
