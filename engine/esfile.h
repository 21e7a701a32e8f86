#pragma once

#include "config/SafeWrite.h"
#include "engine/AutoNew.h"
#include "engine/CastFailures.h"
#include "engine/EntrySlab.h"
#include "engine/FastFile.h"
#include "engine/RecordRef.h"
#include "engine/esCheckedEntries.h"
#include "engine/esKeys.h"
#include "engine/esMasterFiles.h"
#include "engine/esRecArrayCatIndex.h"
#include "engine/esRecArrayIndex.h"
#include "engine/esTextLookups.h"
#include "model/Bytes.h"
#include "model/esError.h"
#include "model/tesRecord.h"
#include "model/tesReference.h"
#include "platform/ProgressCallback.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sorlent {

class Config;
class RecordReader;
class StagedFile;
class SubrecordLayouts;
class TextDumpFormat;

/// One data file held in memory: a master file, plug-in, saved game or record template, or
/// the workspace's clipboard file. Records live in one array, index 0 being the file header "TES3"; a
/// record is addressed by its array index or by its record key, the record type followed by the index at
/// which it was read or created ("TES30", "NPC_12"). A key is never renumbered: when records move, the
/// record-key index says where a key now is.
///
/// The members are grouped by concern, one labelled section each; the implementation of each section
/// lives in a file of its own (esfile_pack.cpp, esfile_load.cpp, ...).
class esfile
{
public:
    // ---------------------------------------------------------------------------------------------------
    // Creation and release
    // ---------------------------------------------------------------------------------------------------

    /// An empty file: one blank record slot, RecordCount -1, empty record-key and category indices.
    esfile();
    /// Drops the records, the indices and the marks. Nothing here yields to the event loop: the
    /// workspace's staged release yields between its stages instead.
    ~esfile();
    esfile(const esfile&) = delete;
    esfile& operator=(const esfile&) = delete;

    // ---------------------------------------------------------------------------------------------------
    // Public variables
    // ---------------------------------------------------------------------------------------------------

    std::int32_t FileSize = 0; ///< size of the file in bytes at the last load
    /// The file on disk as this program last read or wrote it: a save asks before it writes over a file
    /// whose size or modification time has changed since, which another program must have done.
    struct DiskStamp
    {
        std::string Path;
        std::int64_t Size = 0;
        std::int64_t ModifiedNs = 0; ///< modification time, in nanoseconds since the epoch

        bool operator==(const DiskStamp&) const = default;
    };
    std::optional<DiskStamp> LastSeenOnDisk;
    /// The bytes of a record of this file could not be decoded and the user has been told: each load
    /// tells it once (see CastFailureBatch).
    bool CastFailuresReported = false;
    /// Collects the cast failures of one operation on this file into one message.
    [[nodiscard]] CastFailureBatch CastFailures()
    {
        return CastFailureBatch(FileName, CastFailuresReported, [this] { return CountUndecodablePlaces(); });
    }
    /// The fields of the whole file whose bytes end before their values do, decoding every subrecord
    /// without keeping what it decodes; records read again for it are let go again.
    [[nodiscard]] std::int64_t CountUndecodablePlaces();
    /// The size and modification time of the regular file at `path` (links followed); none when there is
    /// none.
    [[nodiscard]] static std::optional<DiskStamp> StampOf(const std::string& path);
    /// The highest index of the record array; -1 for a new file and after every record was deleted (the
    /// array then still has its blank slot 0). Kept by every operation that resizes the array.
    std::int32_t RecordCount = -1;
    std::int32_t RecordsWritten = 0; ///< records written by the save in progress
    /// Some tree entries of the file are marked (record tree): whether marks were held when they were
    /// last counted (RecountMarks) or cleared.
    [[nodiscard]] bool Marked() const noexcept { return AnyMarked; }
    std::int32_t NodesChecked = 0; ///< number of marked entries (record tree)
    /// The file's marks, keyed by category key, record key, or record key "." subrecord key.
    AutoNew<sorlent::esCheckedEntries> CheckedNodes;
    /// Marks the entry `key` (a tick in the record tree), once. Marked follows at the next RecountMarks:
    /// the record tree counts the marks once a tick and the ticks it passes on are all made, and a tick
    /// on a category the file lacks marks the type without counting.
    void Mark(std::string_view key);
    /// Takes the mark off the entry `key`, which must be marked; Marked follows at the next RecountMarks.
    void Unmark(std::string_view key);
    /// Unmark for many entries at once, in one pass over the marks; a key not marked is passed over.
    void Unmark(const std::vector<std::string>& keys);
    /// Drops every mark; Marked is False.
    void ClearMarks();
    /// Marked says again whether any mark is held: after Mark and Unmark, and after marks were dropped or
    /// added in CheckedNodes itself (DeleteMarked drops the marks of removed entries).
    void RecountMarks();
    /// The record tree and form show only the marked entries.
    [[nodiscard]] bool ShowMarked() const noexcept { return MarkedView; }
    void SetShowMarked(bool show) noexcept { MarkedView = show; }
    /// The value of Marked when the record form was last built; RememberMarked records it.
    [[nodiscard]] bool LastMarked() const noexcept { return MarkedAtBuild; }
    void RememberMarked() noexcept { MarkedAtBuild = AnyMarked; }
    bool bEndOfRefIndex = false; ///< the reference index reader reached its end
    AutoNew<FastFile> ffRefIndex; ///< reader of the reference index

    // ---------------------------------------------------------------------------------------------------
    // Properties, in the interface's order. A property that only stores its value is a
    // field; an object property "made when none" is an AutoNew, created empty when read while none is
    // held.
    // ---------------------------------------------------------------------------------------------------

    /// Scratch list of keys, IDs and indices used while the record array is compacted.
    AutoNew<sorlent::esKeys> esKeys;
    /// The file's own reference rules; they hold rules only while its reference index is built.
    AutoNew<sorlent::esTextLookups> esTextLookups;
    bool IsTemplate = false; ///< loaded from a name ending in ".EST"
    bool FileExists = false; ///< the file exists on disk
    bool Cancelled = false; ///< cancel request of the text dump
    std::string SaveFileName; ///< path the file is saved to
    bool Clipboard = false; ///< this is the workspace's clipboard file
    bool LeaveRecordsUnpacked = false; ///< records unpacked by an operation are not packed again
    bool IsSupport = false; ///< opened as a support file, to supply records for look-ups
    /// The master files the header names, read by every load and again by UpdateMasterFiles.
    AutoNew<sorlent::esMasterFiles> esMasterFiles;
    /// The entry the editor window last showed in this file, which it returns to when it shows the file
    /// again: its category, record and subrecord keys, empty below the level shown.
    [[nodiscard]] const std::string& CurrentCatKey() const noexcept { return ShownCatKey; }
    [[nodiscard]] const std::string& CurrentSubRecordKey() const noexcept { return ShownSubRecordKey; }
    [[nodiscard]] const std::string& CurrentRecordKey() const noexcept { return ShownRecordKey; }
    /// Remembers the entry the editor window shows; the three keys are set together.
    void SetCurrentEntry(std::string CatKey, std::string RecordKey, std::string SubRecordKey);
    /// Category index: record type to the category's records, ID index and ID recipe.
    AutoNew<sorlent::esRecArrayCatIndex> esRecArrayCatIndex;
    /// Record-key index: record key to array index; made at creation.
    AutoNew<sorlent::esRecArrayIndex> esRecArrayIndex;
    std::string FileTitle; ///< file name without folder; base name of the index and dump files
    bool Busy = false; ///< True while LoadFile, Save or DumpAsText runs
    /// The file has unsaved changes.
    [[nodiscard]] bool Changed() const noexcept { return UnsavedChanges; }
    /// An edit changed the file in memory: it now differs from the file on disk.
    void MarkChanged() noexcept { UnsavedChanges = true; }
    /// The file was written: it no longer has unsaved changes.
    void MarkSaved() noexcept { UnsavedChanges = false; }
    /// Puts back the flag as it was before edits that came to nothing (refused and undone).
    void RestoreChanged(bool changed) noexcept { UnsavedChanges = changed; }
    float ProgPercent = 0; ///< percentage last reported by LoadFile or Save
    std::string ProgAction; ///< step text of the running load
    bool Loaded = false; ///< LoadData of the last load
    /// The kinds of file FileType tells apart.
    static constexpr std::int32_t FileTypeMaster = 0;
    static constexpr std::int32_t FileTypePlugin = 1;
    static constexpr std::int32_t FileTypeSavedGame = 2;
    /// The kind of file the header states: FileTypeMaster (0), FileTypePlugin (1), FileTypeSavedGame (2), or
    /// -1 when the type byte holds another code or there is no header or "HEDR". Reads the first byte of
    /// the header's first "HEDR"'s second field, masked with 35 (bits 0, 1 and 5). Leaves the header
    /// record unpacked.
    [[nodiscard]] std::int32_t FileType();
    /// Sets the file type: 0 stores the code 1, 1 the code 0, 2 the code 32, in the first byte of the second
    /// "HEDR" field only; any other value stores nothing. A file without a header gets one (AddRecord with
    /// its required subrecords), a header without "HEDR" gets a whole one with the template's defaults
    /// (AddSubrecord). The header stays unpacked, so the byte reaches the file with the next save;
    /// Changed is left to the caller.
    void FileType(std::int32_t vData);
    std::string FileName; ///< full path of the file

    /// The format template this file reads (the program's FormatTemplate, the workspace's Config), shared
    /// with the application state. None while no template has been given.
    std::shared_ptr<const Config> FormatTemplate;

    // ---------------------------------------------------------------------------------------------------
    // Record store: addressing, copies, reading a body again
    // ---------------------------------------------------------------------------------------------------

    /// The array index of a record. A key is looked up in the record-key index; a key it does not hold
    /// raises the not-found error. A number is returned unchanged.
    [[nodiscard]] std::int32_t GetRecordIndex(RecordRef Index) const;

    /// A copy of the record: its texts, numbers, flags and arrays (Data, GroupID) are copies, while its
    /// SubRecords, SubRecHeaders and ChildRecords are the stored record's own collections, so changes made
    /// through them reach the file at once. An unknown key, or an index outside the array, raises an error.
    [[nodiscard]] tesRecord Record(RecordRef Index) const;

    /// Stores a copy of `vData` (same sharing as Record) in slot `Index`. The indices, the marks and
    /// Changed are left alone. An index outside the array raises the out-of-range error.
    void ReplaceRecord(std::int32_t Index, const tesRecord& vData);

    /// Reads the body of a record that is not Loaded again from its ESFilename: Size bytes after the
    /// 16-byte header at Offset; then Loaded is True (Packed is not changed). A loaded record is left
    /// alone. When the file is gone, is shorter than the record, or no longer has this record's header at
    /// Offset (its type and size), the file-I/O error is raised and the record is unchanged.
    void LoadRecord(RecordRef RecIndex);

    /// Drops a record's body and subrecords: Packed True, Loaded False, Data a one-byte placeholder,
    /// SubRecords none. Unsaved changes to its subrecords are lost.
    void UnLoadRecordNoSave(RecordRef RecIndex);

    // Helpers for the loader, record creation and tests.

    /// The stored record itself, read-only and without a copy; valid until the array next changes.
    [[nodiscard]] const tesRecord& RecordView(RecordRef Index) const;
    /// The highest index of the record array (at least 0: slot 0 always exists). RecordCount is -1 while the
    /// file holds no record.
    [[nodiscard]] std::int32_t RecordsUBound() const noexcept
    {
        return static_cast<std::int32_t>(Records.size()) - 1;
    }
    /// Grows or cuts the record array to the indices 0..`highestIndex`, keeping the records below; new
    /// slots are blank. RecordCount is not changed: the operations that resize set it.
    void ResizeRecords(std::int32_t highestIndex);

    // ---------------------------------------------------------------------------------------------------
    // Loading
    // ---------------------------------------------------------------------------------------------------

    /// LoadFile's results.
    static constexpr std::int32_t LoadSucceeded = 0;
    /// The file is too short to be a data file, cannot be opened, does not begin with a readable header
    /// record "TES3", or is damaged after it.
    static constexpr std::int32_t LoadRefused = -1;
    /// No file exists at the path.
    static constexpr std::int32_t LoadNoFile = -2;
    /// The file is damaged after its header: only the whole records before the damage were read.
    static constexpr std::int32_t LoadDamaged = -3;

    /// Reads a master file, plug-in, saved game or record template into the record store: every record's
    /// header and body in file order, the parent links of "FollowsParent" records to the last
    /// "PrecedesChildren" record before them, the record-key, category and ID indices, the IDs, the master
    /// files and at last the reference index (when IndexFolder is set). An empty `FileName` loads the
    /// file's FileName again; another one becomes FileName. IsTemplate is set for a name ending in ".EST".
    /// Reports "Reading Offset " with the record index and type to `frmWaiting` every `RecordsPerReport`
    /// records (esfile_load.cpp).
    ///
    /// Every record the file holds is kept, whatever count the header announces; when the count is wrong it
    /// is corrected in the header and Changed is set, and with `ShowWarnings` the user is told once.
    /// Results:
    /// - LoadNoFile: no file at the path; "Error: The file does not exist" is shown whatever `ShowWarnings`
    ///   says; nothing else changes.
    /// - LoadRefused, the records untouched: a file shorter than 308 bytes (no message); a file that
    ///   cannot be opened (said whatever `ShowWarnings` says); a first record that is not a readable "TES3"
    ///   with a record count in its first subrecord (said with `ShowWarnings`). FileSize and Loaded are
    ///   set.
    /// - LoadDamaged: a record after the header whose size runs past the end of the file, whose type is
    ///   not made of letters, digits and "_", or whose subrecords do not fill it exactly (or a partial
    ///   record header at the end). The records before it are loaded and indexed as usual, the header's
    ///   count is corrected to them and the reference index is built; with `ShowWarnings` one warning names
    ///   the file, the record's index, type and offset where reading stopped.
    /// - LoadSucceeded otherwise.
    /// `LoadData` only sets Loaded: every body is read. Busy is True while it runs.
    [[nodiscard]] std::int32_t LoadFile(
        std::string_view FileName, bool LoadData, bool ShowWarnings, ProgressCallback* frmWaiting);

    // ---------------------------------------------------------------------------------------------------
    // Packing records and subrecord headers
    // ---------------------------------------------------------------------------------------------------

    /// Splits a packed record's Data into its SubRecords. Each subrecord gets its Key (its type; the type
    /// followed by its 0-based position when a subrecord before it already has that key), Offset, Size, a
    /// copy of its data, its RawSubRecordType, its SubRecordType (upper case, or the template's variant name
    /// NPDT_12, DATA_24 or NAME_NEXT), and the group number, group type and requirement level of its layout
    /// group in FormatTemplate; the subrecords stay packed. Without `KeepRawData` the record's Data becomes a
    /// one-byte placeholder and Packed False; with it the record stays Packed and keeps Data, and a later
    /// UnPackRecord builds SubRecords again. An unpacked record is left alone; a record that is not Loaded
    /// is read again first (LoadRecord).
    /// A subrecord that runs past the record's Size shows the cast-failure message and raises esError naming
    /// the file, the record key and the subrecord's offset; the record is left exactly as it was.
    void UnPackRecord(RecordRef RecIndex, bool KeepRawData);

    /// Rebuilds Data and Size from SubRecords, in collection order, packing each unpacked subrecord first
    /// (PackSubRecord). Each subrecord is written with its RawSubRecordType while that names its
    /// SubRecordType, else with the first four characters of SubRecordType. Then Packed is True and, unless
    /// `LeaveUnpacked`, SubRecords is released. A packed record is left alone. A record left with no
    /// subrecords has Size 0 and a one-byte Data.
    void PackRecord(RecordRef RecIndex, bool LeaveUnpacked);

    /// A copy of the record holding its subrecords in its bytes as PackRecord writes them, with no
    /// SubRecords of its own. An unpacked record stays unpacked with the same subrecord objects (each one
    /// packed), so their marks survive; a packed record is copied as it is.
    [[nodiscard]] tesRecord PackedCopy(RecordRef RecIndex);

    /// Replaces SubRecHeaders with a collection holding the header of the subrecord at the 1-based position
    /// `SubRecNumber` of the record's Data, keyed as unpacking keys it when `SubRecordType` names its type
    /// (a "NAME" anywhere but at the start of the record is keyed "NAME_NEXT"); empty when there is no such
    /// position. The record must hold its Data. A header with a negative size, or one cut off by the end of
    /// the record, raises esError as UnPackRecord does and leaves the record as it was.
    void UnPackSubHeaders(RecordRef RecIndex, std::string_view SubRecordType, std::int32_t SubRecNumber);

    /// Releases the record's SubRecHeaders.
    void PackSubHeaders(RecordRef RecIndex);

    // ---------------------------------------------------------------------------------------------------
    // Typed properties from the format template
    // ---------------------------------------------------------------------------------------------------

    /// Decodes a subrecord of an unpacked record (its key, or its 1-based position in SubRecords) into typed
    /// properties, as FormatTemplate's group RecordType "." SubRecordType describes, and marks it unpacked.
    /// Every property remembers the exact bytes it was read from (esProperty::SetSource). A subrecord type
    /// without a group gives the one property "Data"; bytes after the last described field give "Unknown
    /// Data". False when the record has no such subrecord; True otherwise, also for a subrecord that is
    /// already unpacked and when decoding failed: then the failure is shown through the message-box service
    /// and the subrecord stays packed with its bytes.
    [[nodiscard]] bool UnpackSubRecord(RecordRef RecIndex, std::string_view SubRecIndex);
    [[nodiscard]] bool UnpackSubRecord(RecordRef RecIndex, std::int32_t SubRecIndex);

    /// Rebuilds an unpacked subrecord's Data and Size from its properties and marks it packed, releasing the
    /// properties. A property whose value still equals the value decoded from its bytes writes those bytes
    /// unchanged; any other is written by the rules of its data type. A packed subrecord is left alone; a
    /// subrecord the record does not have raises the collection's error.
    void PackSubRecord(RecordRef RecIndex, std::string_view SubRecIndex);
    void PackSubRecord(RecordRef RecIndex, std::int32_t SubRecIndex);

    // ---------------------------------------------------------------------------------------------------
    // Record IDs, categories and descriptions
    // ---------------------------------------------------------------------------------------------------

    /// The record's ID, from the fields the format template's "PropID" names for its category; empty when
    /// the category has no ID parts. Sets the record's ID, and moves the ID it held into OldID when the new
    /// one differs. A packed record is read from its bytes (loaded for the time of the call when it is not
    /// loaded), an unpacked one from its subrecords, by one rule, so both forms give the same ID (the rule
    /// is described with esIDRecipe). An unknown key or an index outside the array raises an error.
    std::string GetID(RecordRef RecIndex);

    /// What ChangeRecordID found for a record's new ID.
    enum class IDChange : std::uint8_t
    {
        Moved, ///< the ID index now holds the record under its new ID (when it held it under the old one)
        AlreadyHeld, ///< the ID index holds the new ID for this very record already
        Taken, ///< another record of the category holds the new ID: the index is unchanged
        Emptied, ///< the record's ID fields give an empty ID while it had one: the index is unchanged
    };

    /// After the fields that make up a record's ID were edited: reads its ID again (GetID, which keeps
    /// the ID it held in OldID) and moves its entry in its category's ID index from OldID to the new ID,
    /// keeping the entry's index, description and type, so that a look-up finds the new ID and no longer
    /// the old one. A record with no entry of its own (it had no ID, or another record held its old ID
    /// first) is entered under the new ID, and the other record keeps its entry. The record-key and category
    /// indices do not change: a record's key and type stay. The index is left as it was when the new ID is
    /// empty, or held by another record (see IDChange); the caller then restores the record's fields. An
    /// unknown key or an index outside the array raises an error.
    IDChange ChangeRecordID(RecordRef RecIndex);

    /// After the record at `Index` was replaced by another one (ReplaceRecord), whose ID may differ from
    /// `PreviousID`: the entry of `PreviousID` goes from the category's ID index when it pointed to this
    /// record, and the record's ID is entered, or its entry's description refreshed when the index holds
    /// it for this record already. An empty ID is not entered.
    void ReindexRecordID(std::int32_t Index, std::string_view PreviousID);

    /// Enters `ID` for the record at `Index` in its category's ID index, with `Description`, before the
    /// record itself holds the ID (a record made empty, to be filled from another one). An ID the index
    /// holds already is left to its record.
    void EnterInIDIndex(std::int32_t Index, std::string_view ID, std::string_view Description);

    /// Registers every record under its current index again, after first removing the entries that the
    /// esKeys list names (records removed or moved): in its category's members and ID index, and in the
    /// record-key index. Reports "Clearing Indices...", "Rebuilding Indices..." and "Rebuilding Index
    /// Value " with each index to `frmWaiting`, always with -1. Blank slots and empty IDs are not
    /// registered; a category met here for the first time gets its template set-up.
    void RebuildIndices(ProgressCallback* frmWaiting);

    /// Whether IndexRecord looks for the record's key in the indices before it enters it.
    enum class KeyCheck : std::uint8_t
    {
        Checked, ///< a key held already raises the duplicate-key error
        KnownNew, ///< the caller made the key unique (a load's type followed by the record's index)
    };

    /// Registers a record the load has just read at `RecIndex`: in its category and the record-key index
    /// (the category is set up from the template when it is new), then gives it its ID and enters that ID
    /// in the category's ID index, unless the ID is empty or already held there.
    void IndexLoadedRecord(std::int32_t RecIndex, KeyCheck check = KeyCheck::Checked);

    // ---------------------------------------------------------------------------------------------------
    // Record and subrecord creation, clearing
    // ---------------------------------------------------------------------------------------------------

    /// What AddSubrecord returns when the template allows one subrecord of the type per record and the
    /// record has one.
    static constexpr std::string_view NotUnique = "@NOTUNIQUE";

    /// Appends a new, empty record of `RecordType` and registers it (not in the ID index: its ID is empty
    /// until a caller sets it). Its key is the type followed by its index, or by the first higher number
    /// whose key is free. With `AddRequiredSubrecords` it gets, unpacked, the subrecords whose template
    /// groups have "Requirement" 2, in template order. Returns the new index, or -1 when the type's group
    /// has "Unique" and the file holds a record of the type already. On both paths RecordCount is set and
    /// the header's record count written (UpdateFileHeader with `UpdateClipboardHeader`).
    [[nodiscard]] std::int32_t AddRecord(
        std::string_view RecordType, bool AddRequiredSubrecords, bool UpdateClipboardHeader);

    /// Appends a subrecord of `SubrecordType` (a four-letter type or a template variant name such as
    /// "NPDT_12") to the record, unpacking the record first; every field the template gives it holds its
    /// type's default, and the subrecord is packed. Returns the new subrecord's key: the type followed by
    /// the record's subrecord count plus 1, or the first higher number that is free. Returns NotUnique,
    /// and changes nothing but the record's unpacking, when the type's group has "Unique" and the record
    /// holds such a subrecord. An unknown key or an index outside the array raises an error first.
    [[nodiscard]] std::string AddSubrecord(RecordRef RecIndex, std::string_view SubrecordType);

    /// Releases the record's subrecord collection; nothing else changes (Packed keeps its value). An index
    /// outside the array raises an error.
    void ClearSubRecords(std::int32_t RecordNumber);

    /// Empties the record store: a single blank record at index 0, RecordCount 0, then ClearIndices. An
    /// error in one step does not stop the next.
    void ClearRecords(ProgressCallback* frmWaiting);

    /// Empties the record-key index, then the category index, each reporting to `frmWaiting` as it
    /// clears.
    void ClearIndices(ProgressCallback* frmWaiting);

    // ---------------------------------------------------------------------------------------------------
    // Saving and file-header upkeep
    // ---------------------------------------------------------------------------------------------------

    /// Writes the records to SaveFileName (a non-empty `NewSaveFileName` replaces it first, a non-empty
    /// `NewSaveFileTitle` replaces FileTitle), after setting the header's record count (UpdateFileHeader)
    /// and packing every unpacked record. The order comes from FormatTemplate's "@FILESEQUENCE": record
    /// types in the order it names them, "NOSEQUENCE" standing for every category it does not name, in
    /// category order; each record of a "PrecedesChildren" type is followed by its ChildRecords, and
    /// records of a "FollowsParent" type are written only that way. Every record is written exactly once:
    /// a child without a parent in the file is written before the first record of a parent type (so a
    /// reading keeps it without a parent), and records no pass reaches go at the end in array order.
    /// Without "@FILESEQUENCE" the header is written first and the other records in array order, and a
    /// warning says so. Reports "Saving Record " with the type and ID to `frmWaiting` every
    /// `RecordsPerReport` records (esfile_save.cpp; no DoneWaiting).
    ///
    /// The file is written to a temporary file beside the target; with `BackupOriginal` the file at the
    /// target is then copied to the target's name followed by ".bak", a name too long for it cut first
    /// (replacing an older one, which is deleted when there is no file to copy); at last the temporary file
    /// is renamed over the target. When any step fails the target (and an older backup) is left as it was,
    /// the temporary files are removed, the failure is shown and the result is False. Records unpacked before
    /// the save are unpacked afterwards with the same subrecords, on both paths. Changed and FileExists are
    /// the caller's.
    ///
    /// Before anything is written: a target whose permissions let no one write it (a read-only file) is
    /// refused with a message saying so, and a target that changed on disk since this program last read or
    /// wrote it (LastSeenOnDisk) is written over only when the user says Yes; No returns False, silently.
    [[nodiscard]] bool Save(std::string_view NewSaveFileName, std::string_view NewSaveFileTitle,
        bool BackupOriginal, ProgressCallback* frmWaiting);

    /// Sets the header record's "NumRecords" to the highest index of the record array. Does nothing for the
    /// clipboard file unless `UpdateClipboard`. Creates the header record "TES3" (with its required
    /// subrecords) when the file has none, and its "HEDR" when the header has none. The header records are
    /// left unpacked; Changed is not set.
    void UpdateFileHeader(bool UpdateClipboard);

    // ---------------------------------------------------------------------------------------------------
    // Mark, copy and delete
    //
    // Deleting, cutting and copying work in two stages: records and subrecords are marked one at a time,
    // then one pass acts on the marks (DeleteMarked here, the workspace's copy engine for copies). An empty
    // SubRecordKey names the record itself. None of these members sets Changed: the callers do.
    // ---------------------------------------------------------------------------------------------------

    /// Marks the record, or its subrecord `SubRecordKey`, for deletion by the next DeleteMarked. A record
    /// whose type's template group has "PrecedesChildren" naming a category the file holds also marks the
    /// records of that category whose ParentRecord is this record's key (exact comparison; direct children
    /// only). A subrecord's record is unpacked first when it is packed, and stays unpacked. An unknown
    /// record or subrecord raises the look-up's error (the record may then have been unpacked already).
    void MarkAsDeleted(RecordRef RecordKey, std::string_view SubRecordKey = {});

    /// Empties every text field of the subrecord, unpacking the record and decoding the subrecord first
    /// when needed; other fields keep their values. The subrecord stays decoded: its bytes change when the
    /// record is next packed. An unknown record or subrecord raises the look-up's error.
    void ClearSubrecordLookup(RecordRef RecordKey, std::string_view SubRecordKey);

    /// Marks the whole record for copying (Copy 2), or only the subrecord (the record's Copy 1, even when it
    /// was 2, so that only its marked subrecords are copied; the record is unpacked first when packed). The
    /// modifiers become aieReplace. An unknown record or subrecord raises the look-up's error (the record
    /// may then have Copy 1 and be unpacked already).
    void MarkForCopy(RecordRef RecordKey, std::string_view SubRecordKey = {});

    /// Takes the copy mark off: the record's Copy becomes 0, also when other subrecords are still marked;
    /// a subrecord's Copy becomes False (the record is unpacked first when packed). The modifiers become
    /// aieCancelCopy. Every error is ignored: each step that can run does.
    void UnMarkCopy(RecordRef RecordKey, std::string_view SubRecordKey = {}) noexcept;

    /// Removes every subrecord and record marked for deletion. Kept records keep their order and their
    /// keys (a key is never renumbered: the indices map it to its new position); esKeys lists each removed
    /// record with its key, ID and its index at the moment it was removed. When records went: RecordCount
    /// is set (-1 when none is left, with one blank slot), the record-key, category and ID indices are
    /// rebuilt in one pass each, marks of CheckedNodes whose record, subrecord or category is gone are
    /// dropped (a subrecord mark unpacks its record), removed children leave their parents' ChildRecords,
    /// kept records whose parent went lose their parent link (they stay and are saved like any record
    /// without a parent), and the header's record count is written (UpdateFileHeader with
    /// `UpdateClipboardHeader`, which makes a new header when the old one went). The reference index is
    /// rebuilt in every case. Reports to `frmWaiting` with -1: "Scanning Record ", "Adding Record ",
    /// "Deleting Record " or "Re-indexing Record " with a record's key and ID, at the first report point
    /// and then once per `PointsBetweenReports` + 1 (esfile_mark.cpp); "Resizing Record Collection..." and
    /// "Clearing Checked Entries..." directly.
    /// Cannot be cancelled; Changed is left to the caller; copy marks are neither read nor cleared.
    void DeleteMarked(bool UpdateClipboardHeader, ProgressCallback* frmWaiting);

    /// Asks the running text dump to stop (Cancelled True); nothing else reads the flag.
    void CancelProcess() noexcept;

    /// Links the record to the parent `ParentRecordKey`: ParentRecord and ParentID (the parent's ID) are
    /// set, the record's key joins the parent's ChildRecords (once; the list is made when the parent has
    /// none) and leaves the ChildRecords of its previous parent, so a save writes it once. Both records
    /// are looked up first: an unknown key raises the look-up's error and changes nothing.
    void SetParentRecord(RecordRef RecordKey, std::string_view ParentRecordKey);

    /// Sets the record's copy level: 0 not marked, 1 its marked subrecords, 2 the whole record.
    void SetRecordCopyLevel(RecordRef RecordKey, std::int32_t CopyLevel);

    /// Writes byte `Offset` of the record's packed bytes (its subrecords with their 8-byte headers; offset
    /// 0 is the first letter of the first subrecord's type), reading the body again first when it is not
    /// Loaded. Subrecords kept beside the bytes no longer describe them and are released, so every later
    /// pack, unpack or save reads the edited bytes. An offset outside the record's Size bytes, or a record
    /// that is unpacked (its bytes are a placeholder until it is packed), raises an error and changes
    /// nothing.
    void SetRecordByte(RecordRef RecordKey, std::int32_t Offset, std::uint8_t Value);

    /// Replaces the record's packed bytes with a copy of `Bytes`: Size becomes their length, the record is
    /// Loaded and Packed, and its subrecords, which no longer describe the bytes, are released.
    void SetRecordBytes(RecordRef RecordKey, const sorlent::Bytes& Bytes);

    /// The record's SubRecords become `Subrecords` itself (not a copy). The caller packs the record next,
    /// which writes the subrecords in the new collection's order.
    void SetSubrecords(RecordRef RecordKey, std::shared_ptr<esSubRecords> Subrecords);

    // ---------------------------------------------------------------------------------------------------
    // Reference index and text-lookup rules
    // ---------------------------------------------------------------------------------------------------

    /// The folder of this file's index files: the program folder's "Indices". The engine does not know
    /// the program folder, so whoever creates the file (the workspace) sets it. While it is empty no index
    /// file is written or read: the builders return an error and RefIndexExists is False.
    std::filesystem::path IndexFolder;

    /// Empties the file's rule list and loads the rules of FormatTemplate's group "@TEXTLOOKUP" into it
    /// (see esTextLookups::Load). No template loads no rule.
    void BuildTextLookupList();

    /// Rewrites the file's reference index from the records in memory: one index-file string per field
    /// that a reference rule covers and that holds a value, in record order and subrecord order, the
    /// string joining with NUL the ID (upper case), the record's array index, the subrecord's 1-based
    /// position, the record type, the subrecord type ("NAME_NEXT" for a "NAME" of a "CELL" that is not
    /// its first subrecord) and the property name. Reports "Indexing object references " to `frmWaiting`
    /// at the start, then at most once per `RecordReportLimit` records and per `RuleReportLimit`
    /// rule-bearing records or subrecords (esfile_refindex.cpp), and DoneWaiting at the end. The rule list
    /// is built at the start and emptied at the end; without an index folder nothing is built and the
    /// result is ENOENT.
    ///
    /// The file is written to a temporary file and renamed, so the old index stays whole and readable
    /// until the new one replaces it. Returns the write's outcome; nothing is shown. A packed record's
    /// subrecord whose size runs past the record's bytes shows the cast-failure message and ends that
    /// record's walk. A packed record that is not loaded is skipped. An unpacked record is walked through
    /// its subrecord objects, which are packed or decoded as reading an ID needs and left packed or
    /// unpacked as they were found, with their values.
    [[nodiscard]] SafeWriteResult BuildReferenceIndex(ProgressCallback* frmWaiting);

    /// The reference index of this file: IndexFolder and the name RefIndexFileName gives for FileTitle
    /// and FileName, so two open files with one title keep separate indices. Empty while IndexFolder is.
    [[nodiscard]] std::string RefIndexPath() const;
    /// True when a file exists at RefIndexPath.
    [[nodiscard]] bool RefIndexExists() const;

    /// Opens the reference index for reading with ffRefIndex. When it exists and opens: bEndOfRefIndex is
    /// False, or True at once when the index holds no complete entry (an index of a file without
    /// references is empty), and the result is True. Otherwise False and nothing changes.
    ///
    /// Readers go: RefIndexExists; OpenRefIndex; while bEndOfRefIndex is False, NextRefIndexEntry and
    /// process the entry (the one returned by the call that sets bEndOfRefIndex too); CloseRefIndex.
    [[nodiscard]] bool OpenRefIndex();

    /// Reads the next entry and sets bEndOfRefIndex when no complete entry follows it. The record and
    /// subrecord numbers are the numbers their fields begin with (0 when none). An entry of fewer than
    /// six fields returns the fields it has and the reading goes on; an entry whose length runs past the
    /// end of the file ends the reading. Both are counted as damage, which CloseRefIndex reports. After
    /// the end, or when no index is open, the result is an empty entry and bEndOfRefIndex is True.
    [[nodiscard]] tesReference NextRefIndexEntry();

    /// Closes ffRefIndex; harmless when nothing is open. When the reading met damage, the index is
    /// rebuilt from the records in memory and one message tells it: "Function NextRefIndexEntry: ", the
    /// failure's number, " - ", the index, the count of damaged entries with the first one's offset, and
    /// whether the rebuilding succeeded. An index of many damaged entries is thus one message, not one
    /// for each entry.
    void CloseRefIndex();

    // ---------------------------------------------------------------------------------------------------
    // ID index files
    // ---------------------------------------------------------------------------------------------------

    /// Rewrites the file's ID index: FileTitle followed by ".idx" in IndexFolder (an existing file of that
    /// name in another letter case is replaced), from the category index and each category's ID index:
    /// the category count, the category keys, then per category its key, its ID count, the bytes of its
    /// ID strings (4 plus the length of each ID) and the IDs, all as index-file strings, numbers in
    /// decimal. Reports "Indexing Category " and the key, or "Indexing ID " and the ID, at most once per
    /// `IdIndexReportLimit` + 1 steps (esfile_idindex.cpp), the first category always, then DoneWaiting.
    /// Written to a temporary file and renamed; returns the write's outcome. A title that cannot name a file
    /// in the folder (empty, ".", "..", with a path separator) writes nothing and returns EINVAL.
    [[nodiscard]] SafeWriteResult BuildIndex(ProgressCallback* frmWaiting);

    // ---------------------------------------------------------------------------------------------------
    // Text dump
    // ---------------------------------------------------------------------------------------------------

    /// Writes every record as readable text to "Dumps/<FileTitle>.txt" below `ProgramFolder` (the engine
    /// does not know the program folder, so the caller gives it), replacing an earlier dump, and returns
    /// the file's path. One CR LF line per record (indented layout) or per item (`bFormatTab`: tab-separated
    /// lines that repeat the record's text in front). `eddaDumpDataAs` is the depth: 0 (or less) each
    /// record's type with its raw bytes, 1 each subrecord's type with its raw bytes, 2 (or more) each
    /// subrecord's type with its decoded fields. `bDumpHeaders` adds the header fields and field captions;
    /// `bDumpBytes` writes raw bytes as three-digit values each followed by a TAB, instead of as text in
    /// which LF, ESC and CR read "<LINEFEED>", "<ESCAPE>" and "<ENTER>" (as in field texts); `bTrimData`
    /// stops the values of one record at 255 and of one subrecord at 253.
    ///
    /// The records are read as they are in memory, unsaved edits included, and left exactly as found: their
    /// packed state, subrecord objects, keys and marks do not change. `frmWaiting` gets "Record " and the key
    /// for each record (depth 0) or "RECORD " key " / Subrecord " key for each subrecord, then DoneWaiting.
    /// The event loop runs after each line and after each byte value; CancelProcess stops the dump at its
    /// next check (Cancelled is cleared when it starts), and the lines made so far, the current one with the
    /// data read before the stop, are written. Busy is True while it runs. The text goes to a temporary file
    /// that replaces the old dump only when complete; a missing "Dumps" folder, a FileTitle that cannot name
    /// a file in it, or a failed write raises a file error, with Busy False and the old dump untouched.
    [[nodiscard]] std::string DumpAsText(std::int32_t eddaDumpDataAs, bool bFormatTab, bool bDumpHeaders,
        bool bDumpBytes, bool bTrimData, ProgressCallback* frmWaiting,
        const std::filesystem::path& ProgramFolder);

    /// A text dump as DumpAsText wrote it: the file's path and its text, single-byte as the records hold it.
    struct WrittenDump
    {
        std::string Path;
        std::string Text;
    };
    /// DumpAsText, handing back the text it wrote as well, so that a window shows it without reading the
    /// file again.
    [[nodiscard]] WrittenDump DumpAsWrittenText(std::int32_t eddaDumpDataAs, bool bFormatTab,
        bool bDumpHeaders, bool bDumpBytes, bool bTrimData, ProgressCallback* frmWaiting,
        const std::filesystem::path& ProgramFolder);

    // ---------------------------------------------------------------------------------------------------
    // File header: file type and master files
    // ---------------------------------------------------------------------------------------------------

    /// Reads the master-file list again from the first header record: each "MAST" with a name is listed
    /// with the size of the first "DATA" that follows it before the next "MAST", or 0 when none does. A
    /// name listed already (in any letter case) is skipped. A header that was packed is packed again
    /// unless LeaveRecordsUnpacked. No header leaves the list empty.
    void UpdateMasterFiles();

private:
    // ---------------------------------------------------------------------------------------------------
    // Record store state
    // ---------------------------------------------------------------------------------------------------

    /// The entry shown in the editor window (CurrentCatKey and its kin).
    std::string ShownCatKey;
    std::string ShownSubRecordKey;
    std::string ShownRecordKey;
    /// The file has unsaved changes (Changed).
    bool UnsavedChanges = false;
    /// Marked, ShowMarked and LastMarked.
    bool AnyMarked = false;
    bool MarkedView = false;
    bool MarkedAtBuild = false;

    /// The record array, index 0 to RecordsUBound(); index 0 is the file header.
    std::vector<tesRecord> Records;
    /// During a load the index of the record being read; afterwards the number of records read; AddRecord
    /// sets it to the new record's index plus one.
    std::int32_t NextRecordIndex = 0;
    /// Key and ID of the last record read whose type carries "PrecedesChildren".
    SharedText LastParentKey;
    SharedText LastParentID;
    /// FileName as the records of the load in progress hold it in ESFilename, all sharing one copy.
    SharedText LoadingFileName;
    /// The file's own reader and writer, used by LoadFile and Save.
    FastFile FileReader;

    /// The stored record for a key or index; an unknown key or an index outside the array raises an error.
    [[nodiscard]] tesRecord& RecordAt(RecordRef Index);
    /// Raises the out-of-range error for an array index this file does not have.
    [[noreturn]] void RaiseNoSuchIndex(std::int32_t index) const;
    /// How error messages name this file.
    [[nodiscard]] std::string DescribeFile() const;

    // ---------------------------------------------------------------------------------------------------
    // Loading
    // ---------------------------------------------------------------------------------------------------

    /// Reads the record at the reader's position into `record` as the record at index `i` (see LoadFile).
    /// False when no record is left: `damage` is then empty at the end of the file, and otherwise says
    /// why the bytes left hold no whole record.
    [[nodiscard]] bool ReadNextRecord(
        std::int32_t i, RecordReader& reader, tesRecord& record, std::string& damage);
    /// The record count the header at index 0 announces: the fifth field of its first subrecord. The header
    /// is unpacked for the reading and packed again. Nothing when it cannot be read.
    [[nodiscard]] std::optional<std::int32_t> ReadAnnouncedCount();
    /// Sets up the parent links of a freshly read and indexed record at `i`.
    void LinkToParent(std::int32_t i);
    /// Index of the record LastParentKey names; -1 when none.
    std::int32_t LastParentIndex = -1;
    /// What the template's group of a record type says about parent links (esfile_load.cpp).
    enum class ParentRole : std::uint8_t;
    /// The role of each record type met during a load, so the template is asked once per type.
    std::unordered_map<std::string, ParentRole> ParentRoles;
    [[nodiscard]] ParentRole RoleOf(const std::string& recordType);

    // ---------------------------------------------------------------------------------------------------
    // Packing
    // ---------------------------------------------------------------------------------------------------

    /// Type and size of the subrecord whose header starts at `Offset` in the record's Data. A header cut off
    /// by the end of the record, or one with a negative size, raises esError (after the cast-failure
    /// message).
    [[nodiscard]] esSubRecHeader ReadSubRecordHeader(const tesRecord& record, std::int32_t Offset) const;
    /// A new, unattached, packed subrecord read at `Offset`: its Offset, type (raw and as SubRecordType,
    /// not yet upper-cased), Size and a copy of its data. A subrecord that runs past the record's Size
    /// raises esError as ReadSubRecordHeader does.
    [[nodiscard]] std::shared_ptr<esSubRecord> ReadSubRecord(
        const tesRecord& record, std::int32_t Offset) const;
    /// Reads Offset, Size and Data of the subrecord at `Offset` into `subRecord` as ReadSubRecord does, and
    /// gives its type bytes.
    [[nodiscard]] std::string ReadSubRecordInto(
        esSubRecord& subRecord, const tesRecord& record, std::int32_t Offset) const;
    /// How many subrecord headers the record's bytes hold, as far as they fit.
    [[nodiscard]] static std::size_t CountSubRecords(const tesRecord& record);
    /// The packed bytes of `subRecords` (each packed already), `size` of them with the headers.
    [[nodiscard]] static ByteBlock JoinedBody(const esSubRecords& subRecords, std::int64_t size);
    /// The same bytes without a copy, when the subrecords' data still lie one after another in one buffer,
    /// each behind the header packing would write for it (as a record unpacked from the file's image and
    /// not changed); nothing otherwise.
    [[nodiscard]] static std::optional<ByteBlock> UnchangedBody(
        const esSubRecords& subRecords, std::int64_t size);
    /// Decodes a packed subrecord of `record` (see UnpackSubRecord); false when none was found.
    [[nodiscard]] bool DecodeSubRecord(const tesRecord& record, esSubRecord* found);
    /// Encodes one unpacked subrecord (see PackSubRecord).
    static void EncodeSubRecord(esSubRecord& subRecord);
    /// The layouts read from FormatTemplate, made on first use.
    [[nodiscard]] SubrecordLayouts& Layouts();
    std::shared_ptr<SubrecordLayouts> LayoutCache;

    // ---------------------------------------------------------------------------------------------------
    // IDs and indexing
    // ---------------------------------------------------------------------------------------------------

    /// Registers the record at `I` in its category (made and set up when new) and in the record-key index,
    /// and sets its Category to the first four characters of its key. Both indices hold the same entry. A key
    /// either index holds already raises the duplicate-key error before anything changes, unless `check`
    /// says the caller made it unique.
    void IndexRecord(std::int32_t I, KeyCheck check = KeyCheck::Checked);
    /// The text of category key `C` that the records of the category share in their Category.
    [[nodiscard]] const SharedText& CategoryText(std::string_view C);
    /// One SharedText for each text given, so that the records and subrecords that hold the same text (a
    /// category, a subrecord type or key) share its characters.
    [[nodiscard]] const SharedText& PooledText(std::string_view text);
    struct TextHash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const noexcept
        {
            return std::hash<std::string_view> {}(text);
        }
    };
    std::unordered_map<std::string, SharedText, TextHash, std::equal_to<>> PooledTexts;
    /// Enters the record's ID in its category's ID index; an empty ID, or one the index holds, is left out.
    void IndexRecordID(std::int32_t I);
    /// The entries of the record-key and category indices, the ID indices and the lists of children, made
    /// in blocks: a load makes one of each per record.
    EntrySlab<esRecArrayEntries> KeyEntries;
    EntrySlab<esRecIDEntry> IDEntries;
    EntrySlab<esChildRecordEntry> ChildEntries;
    /// The category entry of `C`; a new one is set up from the template group `C`: its ID parts
    /// ("PropID"), description recipe ("PropDesc") and "HexID".
    std::shared_ptr<esRecArrayCatIndexEntries> AddCategory(std::string_view C);
    /// The ID of the unpacked record at `I`, read from its subrecords by the same rule as a packed record.
    [[nodiscard]] std::string GetIDFromSubRecords(std::int32_t I);

    /// The ID recipe of each category, built the first time a record of the category gets its ID, so the
    /// template is read once per category and not once per record (esfile_ids.cpp).
    class IDRecipeCache;
    std::shared_ptr<IDRecipeCache> IDRecipes;
    /// The cache of ID recipes, made on first use.
    [[nodiscard]] IDRecipeCache& RecipeCache();

    // ---------------------------------------------------------------------------------------------------
    // Saving
    // ---------------------------------------------------------------------------------------------------

    /// The write order being built: the indices in order and which are taken (esfile_save.cpp).
    struct WriteOrderPlan;
    /// The array indices of the records in the order Save writes them (see Save), each once; nothing
    /// when the template has no "@FILESEQUENCE".
    [[nodiscard]] std::optional<std::vector<std::int32_t>> WriteOrder();
    /// Appends the records of one category, and the children of a parent type's records, to the plan.
    void WriteCategory(std::string_view categoryKey, WriteOrderPlan& plan);
    /// Writes one record's header and Size body bytes, and reports progress every `RecordsPerReport`
    /// records.
    void WriteRecord(std::int32_t i, StagedFile& out, ProgressCallback* frmWaiting);

    // ---------------------------------------------------------------------------------------------------
    // Reference index
    // ---------------------------------------------------------------------------------------------------

    /// The length of the next entry of the open reference index, read ahead so that bEndOfRefIndex is set
    /// with the last complete entry; -1 when no complete entry follows.
    std::int32_t NextRefIndexLength = -1;
    /// Bytes read from ffRefIndex in blocks and not yet handed out from RefIndexBufferPos on: a reading
    /// streams the index with a few large reads instead of two small ones per entry.
    Bytes RefIndexBuffer;
    std::size_t RefIndexBufferPos = 0;

    /// What a reading of the reference index found damaged, reported once when it closes.
    struct RefIndexDamage
    {
        std::int32_t ShortEntries = 0; ///< entries of fewer than six fields
        std::int64_t FirstShortEntry = -1; ///< the offset of the first of them
        std::int64_t CutOffAt = -1; ///< the offset of an entry that runs past the end, which ends the reading
        std::optional<esErrorNumber> FirstFailure; ///< the number of the first failure met

        [[nodiscard]] bool Any() const noexcept { return ShortEntries > 0 || CutOffAt >= 0; }
    };
    RefIndexDamage RefIndexDamageFound;

    /// Reads the length of the next entry ahead and sets bEndOfRefIndex when there is none. A length that
    /// runs past the end of the file is noted as damage.
    void ReadRefIndexLengthAhead();
    /// Notes an entry that runs past the end of the index at `offset`; the reading ends there.
    void NoteRefIndexCutOff(std::int64_t offset);
    /// Rebuilds a damaged index and shows the one message that reports the damage.
    void ReportRefIndexDamage();
    /// Makes the next `count` bytes of the open reference index available in RefIndexBuffer from
    /// RefIndexBufferPos on; False, reading nothing, when fewer remain or the read fails.
    [[nodiscard]] bool ReadRefIndexBytes(std::size_t count);
    /// The 0-based offset in the index of the next byte to hand out.
    [[nodiscard]] std::int64_t RefIndexOffset() const;

    // ---------------------------------------------------------------------------------------------------
    // Mark, copy and delete
    // ---------------------------------------------------------------------------------------------------

    /// The record's subrecord `SubRecordKey`, unpacking the record first when it is packed; the look-up's
    /// error when there is none.
    [[nodiscard]] std::shared_ptr<esSubRecord> UnpackedSubRecord(
        std::int32_t index, std::string_view SubRecordKey);
    /// Drops the marks of CheckedNodes whose record, subrecord or category the file no longer holds.
    void DropMarksOfRemovedEntries();
    /// After records went: removed keys leave the ChildRecords of the kept parents in `parentKeys`, and kept
    /// records whose parent went lose their parent link.
    void RepairParentLinks(const esChildRecordIndex& parentKeys);

    // ---------------------------------------------------------------------------------------------------
    // Text dump
    // ---------------------------------------------------------------------------------------------------

    /// Appends the lines of the record at `index` to `out` at `depth` (0 to 2), leaving the record as it
    /// was found (see DumpAsText).
    void DumpRecord(std::int32_t index, std::int32_t depth, const TextDumpFormat& format, std::string& out,
        ProgressCallback* frmWaiting);
    /// A subrecord's bytes as packing would write them; an unpacked subrecord is encoded from a copy.
    [[nodiscard]] static Bytes SubRecordBytes(const esSubRecord& subRecord);

    // ---------------------------------------------------------------------------------------------------
    // Master files
    // ---------------------------------------------------------------------------------------------------

    /// Fills esMasterFiles at the end of a load: each "MAST" of record 0 with the size in the subrecord
    /// right after it, whatever its type. A step that cannot be read is skipped; a name listed already
    /// adds nothing.
    void ReadMasterFiles();
    /// The index of the first header record; -1 when the file has none.
    [[nodiscard]] std::int32_t FirstHeaderIndex() const;
    /// The first subrecord of type "HEDR" (exact case) of the unpacked record `h`; none when it has none.
    [[nodiscard]] std::shared_ptr<esSubRecord> HeaderData(std::int32_t h) const;
    /// HeaderData of `h`, after adding a whole "HEDR" with the template's defaults when it has none; none
    /// when even that gives none.
    [[nodiscard]] std::shared_ptr<esSubRecord> HeaderDataMadeWhenMissing(std::int32_t h);
};

} // namespace sorlent
