#pragma once

#include "editor/tree/EditorClipboard.h"

#include <memory>
#include <string>

namespace sorlent {

class ProgressCallback;
class ShellWorkspace;
class esfile;
class frmLowLevelEdit;

/// The calls the clipboard commands make of the file engine and the workspace, which mark, copy and
/// delete: the seam through which tests watch their order. This base makes them.
class ClipboardEngine
{
public:
    virtual ~ClipboardEngine() = default;

    /// The record, or its subrecord when `SubRecordKey` is not empty, is marked for the next copy.
    virtual void MarkForCopy(esfile& file, const std::string& RecordKey, const std::string& SubRecordKey);
    /// The record, or its subrecord, is marked for the next deletion.
    virtual void MarkAsDeleted(esfile& file, const std::string& RecordKey, const std::string& SubRecordKey);
    /// Removes what is marked for deletion.
    virtual void DeleteMarked(esfile& file, ProgressCallback* progress);
    /// The workspace's CopyMarked, with the header of a clipboard destination left alone.
    virtual void CopyMarked(ShellWorkspace& files, const std::string& SourceFileKey, std::string& DestFileKey,
        ProgressCallback* progress, bool ReplaceClipboard, bool& MergeRecords,
        const std::string& DestRecordKey, PasteMergeTypes PasteMergeType);
};

/// Delete, cut, copy and paste in the editor window, and the emptying of the clipboard. Delete, cut and
/// copy act on a record or subrecord a caller names, on the tree's selection, or on the marked entries;
/// with safe editing on they hand the selection to the Related Records wizard, which does the work. Works
/// on the window's tree, fields, record form and host.
class ClipboardCommands final : public EditorClipboard
{
public:
    /// `engine` none: the file engine itself.
    explicit ClipboardCommands(frmLowLevelEdit& window, std::unique_ptr<ClipboardEngine> engine = nullptr);

    /// Pending form edits are committed first. A delete or cut is confirmed first when its option asks
    /// and safe editing is off. Keys: `RecordKey` (the category is its first four characters) with
    /// `SubRecordKey`, else the selection; with marks and no key given the marked entries are the target
    /// instead. The record or subrecord is copied into the clipboard file (replacing its contents when the
    /// option says so) and deleted as the action asks; a delete or cut then rebuilds the tree, goes to the
    /// same category and record and rebuilds the form. The main window is locked and the tree ignores
    /// keys meanwhile; the file is flagged changed only when something was deleted.
    void CopyCutDelete(
        EditAction Action, const std::string& RecordKey, const std::string& SubRecordKey) override;
    /// A merge asks first which clipboard records to merge, and a cancel there ends the paste. Pending
    /// edits are committed; the clipboard's marked entries (all its records but the file header when none
    /// is marked) are copied into the shown file, or into one record with `PasteInto`; the tree is rebuilt
    /// and the selection shown again. The main window is locked and the tree ignores keys meanwhile.
    void Paste(bool MergeRecords, bool PasteInto, const std::string& DestinationKey) override;
    /// Every clipboard file loses its records and its marks; a clipboard shown in the window leaves an
    /// empty tree and form.
    void ClearClipboard() override;
    /// Every marked category, record and subrecord, in the order of the marks, is marked for deletion
    /// and then for copying as the flags ask (safe editing hands the marks to the Related Records wizard
    /// instead); then the copy into the clipboard file (replacing its contents when the option says so)
    /// and the deletion, after which no mark is left. Pending form edits are committed first. The tree
    /// is rebuilt and the selection shown again; the file is flagged changed only when something was
    /// deleted.
    void CutCopyDeleteMarked(bool bDelete, bool bCopy) override;

private:
    /// Marks the clipboard's records for copying before a paste: those its marks name, or, without marks,
    /// every record but the file header. False when nothing was marked.
    bool MarkClipboardRecords(esfile& clipboard);
    /// The direct road of CopyCutDelete on the selection keys of the window.
    void CopyCutDeleteSelection(esfile& file, bool Remove, bool Copy);
    /// The direct road of CutCopyDeleteMarked; True when something was marked for deletion.
    bool MarkMarkedEntries(esfile& file, bool bDelete, bool bCopy);
    /// After a delete or cut: the tree is rebuilt, the window goes to the selection's category and record
    /// again and the form is built afresh.
    void ShowSelectionAgain();

    frmLowLevelEdit& window_;
    std::unique_ptr<ClipboardEngine> engine_;
};

} // namespace sorlent
