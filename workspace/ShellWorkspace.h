#pragma once

#include "model/esTypes.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace sorlent {

class Config;
class ProgressCallback;
class esCallbackStringValue;
class esCheckedEntries;
class esRelatives;
class esTextLookups;
class esfile;

/// What the start-up, the windows and the exit use of the workspace of open files (`Files`). The
/// workspace (esFiles) keeps the open files in the order they were added, under keys that compare without
/// regard to case: a full path, "NewFile" with its number, or a clipboard key such as "<Clipboard>".
/// Tests of the windows derive from the workspace to watch these calls.
class ShellWorkspace
{
public:
    virtual ~ShellWorkspace() = default;

    /// The format template the workspace and the files it adds read (`Files.Config`).
    virtual void SetConfig(std::shared_ptr<const Config> config) = 0;
    /// The performance option; every open file and every file added later receives it.
    virtual void SetLeaveRecordsUnpacked(bool leaveUnpacked) = 0;
    /// Records unpacked by an operation are left unpacked.
    [[nodiscard]] virtual bool LeaveRecordsUnpacked() const noexcept = 0;
    /// The option that makes a cut propose cutting the records that depend on the selection.
    virtual void SetSafeCutBehaviour(bool safeCut) = 0;
    /// The folder of the index files ("Indices" in the program folder) that every file added later
    /// receives.
    virtual void SetIndexFolder(std::filesystem::path folder) = 0;

    /// Creates an empty file under `FileName`, whose FileName and SaveFileName become that key, and adds
    /// it. Returns no file, and changes nothing, when the key is already open.
    virtual std::shared_ptr<esfile> Add(std::string_view FileName) = 0;

    /// The number of open files, the clipboard files included.
    [[nodiscard]] virtual std::int32_t Count() const = 0;
    /// The file at a 1-based position; a position outside 1 to Count raises esError.
    [[nodiscard]] virtual std::shared_ptr<esfile> Item(std::int32_t position) const = 0;
    /// The file under a key; a key that no open file has raises esError.
    [[nodiscard]] virtual std::shared_ptr<esfile> Item(std::string_view key) const = 0;
    [[nodiscard]] virtual bool Exists(std::string_view key) const = 0;
    /// Whether a file is open under `key`, or an open file was saved to the file `key` names; the open-file
    /// command asks before it adds a file.
    [[nodiscard]] virtual bool IsOpen(std::string_view key) const = 0;
    /// Closes the file under `key` in stages, each announced in ProgAction; a key that no open file has
    /// raises esError before anything is released.
    virtual void Remove(std::string_view key) = 0;

    /// The step text of the running release or rename, for a progress window's timer to show.
    [[nodiscard]] virtual std::string ProgAction() const = 0;
    /// Asks the running scan or rename to stop; `frmCallback` is told through CallbackCancel when the
    /// request takes effect (at once when nothing runs). See esFiles::CancelProcess.
    virtual void CancelProcess(std::weak_ptr<ProgressCallback> frmCallback) = 0;
    /// Carries the changed IDs of the records `IDList` names into the fields of the file `FileKey` (of
    /// every open file with `CheckAllFiles`) that still hold the old IDs, telling `cbsv` of each field it
    /// changed. See esFiles::ChangeIDReferences.
    virtual void ChangeIDReferences(
        std::string_view FileKey, esCheckedEntries& IDList, bool CheckAllFiles, esCallbackStringValue* cbsv)
        = 0;
    /// Lists in the relatives list the entries of the file `FileKey` tied to a selection, generation by
    /// generation, each with a proposed action. See esFiles::RecurseRelatives.
    virtual void RecurseRelatives(std::string_view FileKey, std::string_view RecordKey,
        std::string_view SubRecordKey, eesRelativeType RecurseType, bool MarkedEntries, EditAction Action,
        bool clear, std::string_view RecordType, ProgressCallback* frmWaiting)
        = 0;
    /// Copies what is marked for copy in the open file `SourceFileKey` into `DestFileKey` (empty: the
    /// first clipboard file, whose key is written back), or merges it into the record `DestRecordKey`;
    /// every copy, cut and paste ends here. See esFiles::CopyMarked.
    virtual void CopyMarked(std::string_view SourceFileKey, std::string& DestFileKey,
        bool UpdateClipboardHeader, ProgressCallback* frmWaiting, bool ReplaceClipboard, bool& MergeRecords,
        std::string_view DestRecordKey, PasteMergeTypes PasteMergeType)
        = 0;
    /// Carries out the action of every listed relative; see esFiles::ProcessRelatives.
    virtual void ProcessRelatives(
        std::string DestFileKey, ProgressCallback* frmWaiting, bool ReplaceClipboard)
        = 0;
    /// The relatives list of the last scan (`esFiles.esRelatives`), created empty on first use.
    [[nodiscard]] virtual esRelatives& Relatives() = 0;
    /// Releases every open file and the workspace's own objects at exit.
    virtual void Shutdown() = 0;

    // ---- the reference rules, for the windows that list references --------------------------------

    /// Empties the workspace's reference rules and loads them from the format template's "@TEXTLOOKUP"
    /// (see esFiles::BuildTextLookupList).
    virtual void BuildTextLookupList(ProgressCallback* frmWaiting) = 0;
    /// The workspace's reference rules; empty until BuildTextLookupList fills them.
    [[nodiscard]] virtual esTextLookups& TextLookups() = 0;
};

} // namespace sorlent
