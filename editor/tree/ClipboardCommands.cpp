#include "editor/tree/ClipboardCommands.h"

#include "app/ApplicationState.h"
#include "app/MainFormLockGuard.h"
#include "controls/frmMergeOptions.h"
#include "editor/tree/EditorHost.h"
#include "editor/tree/NodeAppearance.h"
#include "editor/tree/RecordTreeView.h"
#include "editor/tree/frmLowLevelEdit.h"
#include "engine/DataFileFormat.h"
#include "engine/esfile.h"
#include "platform/AtScopeEnd.h"
#include "platform/MessageBoxService.h"
#include "platform/ScopedFlag.h"
#include "workspace/ShellWorkspace.h"

#include <string>
#include <string_view>
#include <vector>

namespace sorlent {

// ---- the engine seam ----------------------------------------------------------------------------------

void ClipboardEngine::MarkForCopy(esfile& file, const std::string& RecordKey, const std::string& SubRecordKey)
{
    file.MarkForCopy(RecordKey, SubRecordKey);
}

void ClipboardEngine::MarkAsDeleted(
    esfile& file, const std::string& RecordKey, const std::string& SubRecordKey)
{
    file.MarkAsDeleted(RecordKey, SubRecordKey);
}

void ClipboardEngine::DeleteMarked(esfile& file, ProgressCallback* progress)
{
    file.DeleteMarked(false, progress);
}

void ClipboardEngine::CopyMarked(ShellWorkspace& files, const std::string& SourceFileKey,
    std::string& DestFileKey, ProgressCallback* progress, bool ReplaceClipboard, bool& MergeRecords,
    const std::string& DestRecordKey, PasteMergeTypes PasteMergeType)
{
    files.CopyMarked(SourceFileKey, DestFileKey, false, progress, ReplaceClipboard, MergeRecords,
        DestRecordKey, PasteMergeType);
}

namespace {

/// Whether a delete or cut may go ahead: the user is asked when the action's option says so, unless the
/// Related Records wizard will show what the action takes with it. A copy is never asked about.
bool Confirmed(const ProgramOptions& options, EditAction action)
{
    std::string_view question;
    if (action == EditDelete && options.ConfirmDelete)
        question = "Delete marked Records?";
    else if (action == EditCut && options.ConfirmCut)
        question = "Cut marked Records?";
    if (question.empty() || options.EnableSafeEdit)
        return true;
    return ShowMessage(question, MsgButtons::YesNo, MsgIcon::None) == MsgAnswer::Yes;
}

/// The action the Related Records wizard proposes for the selection.
EditAction WizardMode(bool Remove, bool Copy)
{
    if (!Remove)
        return EditCopy;
    return Copy ? EditCut : EditDelete;
}

} // namespace

ClipboardCommands::ClipboardCommands(frmLowLevelEdit& window, std::unique_ptr<ClipboardEngine> engine)
    : window_(window)
    , engine_(engine ? std::move(engine) : std::make_unique<ClipboardEngine>())
{ }

// ---- delete, cut and copy -----------------------------------------------------------------------------

void ClipboardCommands::CopyCutDelete(
    EditAction Action, const std::string& RecordKey, const std::string& SubRecordKey)
{
    const std::shared_ptr<esfile> file = window_.CurrentFile;
    if (!file)
        return;
    ApplicationState& state = window_.State();
    // Whatever happened, the status bar names the file again and the tree takes the focus, once the main
    // window is unlocked.
    const AtScopeEnd finish([this] {
        window_.Host().SetStatusText();
        window_.Tree1()->setFocus();
    });
    const MainFormLockGuard lock(state);
    const ScopedFlag running(window_.EditInProgress);

    window_.RecordForm().CommitFormEntries();
    const bool Remove = Action == EditDelete || Action == EditCut;
    const bool Copy = Action == EditCut || Action == EditCopy;
    if (!Confirmed(state.Options, Action))
        return;

    if (!RecordKey.empty()) {
        window_.SelectedRecord = RecordKey;
        window_.SelectedType = RecordKey.substr(0, 4);
        window_.SelectedSubrecord = SubRecordKey;
    } else {
        window_.Navigation().GetSelection();
    }

    if (file->Marked() && RecordKey.empty()) {
        CutCopyDeleteMarked(Remove, Copy);
    } else if (state.Options.EnableSafeEdit) {
        // The wizard finds what the selection takes with it, lets the user choose, and does the work.
        if (state.ShowScanRelatives)
            state.ShowScanRelatives(WizardMode(Remove, Copy), false, file->FileName, window_.SelectedRecord,
                window_.SelectedSubrecord, window_.SelectedType);
    } else if (!window_.SelectedType.empty() && !window_.SelectedRecord.empty()) {
        CopyCutDeleteSelection(*file, Remove, Copy);
    }
    if (Remove)
        ShowSelectionAgain();
}

void ClipboardCommands::CopyCutDeleteSelection(esfile& file, bool Remove, bool Copy)
{
    const std::string record = window_.SelectedRecord;
    const std::string subrecord = window_.SelectedSubrecord;
    ApplicationState& state = window_.State();
    ProgressCallback* progress = window_.Host().Progress();
    if (Copy)
        engine_->MarkForCopy(file, record, subrecord);
    if (Remove)
        engine_->MarkAsDeleted(file, record, subrecord);
    if (Copy) {
        std::string clipboardKey;
        bool merged = false;
        engine_->CopyMarked(*state.Files, file.FileName, clipboardKey, progress,
            state.Options.ReplaceClipboard, merged, {}, SameRecordType);
    }
    if (Remove) {
        engine_->DeleteMarked(file, progress);
        file.MarkChanged();
    }
}

void ClipboardCommands::ShowSelectionAgain()
{
    window_.LastSelectedNode.Clear();
    window_.OpenRecordNode.Clear();
    window_.FormNode.Clear();
    window_.BuildTree();
    (void)window_.Navigation().GotoRecord(
        window_.SelectedType, window_.SelectedRecord, {}, {}, true, false, false);
    window_.RecordForm().BuildForm(1, true, false, {});
}

// ---- the marked entries -------------------------------------------------------------------------------

void ClipboardCommands::CutCopyDeleteMarked(bool bDelete, bool bCopy)
{
    const std::shared_ptr<esfile> file = window_.CurrentFile;
    if (!file)
        return;
    ApplicationState& state = window_.State();
    const AtScopeEnd finish([this] { window_.Tree1()->setFocus(); });
    const MainFormLockGuard lock(state);
    const ScopedFlag running(window_.EditInProgress);

    // The form's pending edits belong in what is copied, and must not be written into deleted records.
    window_.RecordForm().CommitFormEntries();
    window_.LastSelectedNode.Clear();
    window_.OpenRecordNode.Clear();
    window_.Navigation().GetSelection();

    if (state.Options.EnableSafeEdit) {
        if (state.ShowScanRelatives)
            state.ShowScanRelatives(WizardMode(bDelete, bCopy), true, file->FileName, {}, {}, {});
    } else if (MarkMarkedEntries(*file, bDelete, bCopy)) {
        engine_->DeleteMarked(*file, window_.Host().Progress());
        window_.ClearMarks();
        file->MarkChanged();
    }

    window_.RecordForm().KeepPaneVisible();
    window_.LastSelectedNode.Clear();
    window_.OpenRecordNode.Clear();
    window_.FormNode.Clear();
    window_.BuildTree();
    window_.UpdateMarkedFlag();
    (void)window_.Navigation().GotoRecord(
        window_.SelectedType, window_.SelectedRecord, {}, {}, true, true, false);
    window_.Host().SetStatusText();
    if (ProgressCallback* progress = window_.Host().Progress())
        progress->DoneWaiting();
}

bool ClipboardCommands::MarkMarkedEntries(esfile& file, bool bDelete, bool bCopy)
{
    ProgressCallback* progress = window_.Host().Progress();
    const esCheckedEntries& marks = *file.CheckedNodes;
    bool removing = false;
    // Each entry is marked for deletion before it is marked for copying.
    const auto mark = [&](const std::string& record, const std::string& subrecord) {
        if (bDelete) {
            engine_->MarkAsDeleted(file, record, subrecord);
            removing = true;
        }
        if (bCopy)
            engine_->MarkForCopy(file, record, subrecord);
    };
    const auto report = [&](const std::string& text) {
        if (progress)
            progress->Waiting(-1, text);
    };
    const auto marked = [&marks](std::string_view key) { return marks.Exists(key); };

    std::vector<std::string> keys;
    for (const auto& entry : marks)
        keys.push_back(entry->Key);
    for (const std::string& key : keys) {
        const MarkKeyParts parts = SplitMarkKey(key);
        const std::string record(parts.RecordKey);
        const std::string subrecord(parts.SubRecordKey);
        if (parts.NamesCategory()) {
            if (!file.esRecArrayCatIndex->CatExists(record))
                continue;
            std::vector<std::string> members;
            for (const auto& member : *file.esRecArrayCatIndex->Item(record)->esRecArrayCatEntries)
                members.push_back(member->Key);
            for (const std::string& member : members) {
                const tesRecord& each = file.RecordView(member);
                report("Marking Record " + each.RecordType + " " + each.ID);
                mark(member, {});
            }
            continue;
        }
        // A mark left by a record that is gone names nothing to act on.
        if (!file.esRecArrayIndex->Exists(record))
            continue;
        const tesRecord& each = file.RecordView(record);
        if (subrecord.empty()) {
            report("Marking Record " + each.RecordType + " " + each.ID);
            mark(record, {});
        } else if (!marked(record) && !marked(each.RecordType)) {
            // A subrecord whose record or category is marked goes with it whole: marking it alone for
            // copying would turn the whole record's copy into a copy of some of its subrecords.
            report("Cutting SubRecord " + each.RecordType + "/" + subrecord + " " + each.ID);
            mark(record, subrecord);
        }
    }

    if (bCopy) {
        ApplicationState& state = window_.State();
        std::string clipboardKey;
        bool merged = false;
        engine_->CopyMarked(*state.Files, file.FileName, clipboardKey, progress,
            state.Options.ReplaceClipboard, merged, {}, SameRecordType);
    }
    return removing;
}

// ---- paste --------------------------------------------------------------------------------------------

void ClipboardCommands::Paste(bool MergeRecords, bool PasteInto, const std::string& DestinationKey)
{
    const std::shared_ptr<esfile> file = window_.CurrentFile;
    ApplicationState& state = window_.State();
    const std::shared_ptr<esfile> clipboard = state.ClipboardFile;
    if (!file || !clipboard)
        return;

    PasteMergeTypes mergeType = AllRecordTypes;
    if (MergeRecords) {
        const auto chosen = ShowMergeOptions(state, window_.window());
        if (!chosen)
            return;
        mergeType = *chosen;
    } else {
        state.PasteMergeChoice = AllRecordTypes;
    }
    // The copy lets events in while it reports progress: the window is locked and the tree ignores keys
    // meanwhile, so that no delete or close runs into the file being pasted into.
    const MainFormLockGuard lock(state);
    const ScopedFlag running(window_.EditInProgress);

    window_.RecordForm().CommitFormEntries();
    window_.Navigation().GetSelection();
    const std::string type = window_.SelectedType;
    const std::string record = window_.SelectedRecord;
    const std::string subrecord = window_.SelectedSubrecord;
    const std::string destinationRecord = !PasteInto ? std::string()
        : DestinationKey.empty()                     ? record
                                                     : DestinationKey;

    window_.LastSelectedNode.Clear();
    window_.OpenRecordNode.Clear();
    const bool pasting = MarkClipboardRecords(*clipboard);
    std::string destination = file->FileName;
    engine_->CopyMarked(*state.Files, clipboard->FileName, destination, window_.Host().Progress(), false,
        MergeRecords, destinationRecord, mergeType);

    window_.BuildTree();
    (void)window_.Navigation().GotoRecord(type, record, {}, subrecord, true, false, false);
    window_.Host().SetStatusText();
    if (pasting)
        file->MarkChanged();
}

bool ClipboardCommands::MarkClipboardRecords(esfile& clipboard)
{
    bool marked = false;
    const auto mark = [&](const std::string& recordKey, const std::string& subRecordKey) {
        engine_->MarkForCopy(clipboard, recordKey, subRecordKey);
        marked = true;
    };

    const esCheckedEntries& marks = *clipboard.CheckedNodes;
    if (marks.Count() < 1) {
        // The file header would take the place of the destination's own, with its masters and
        // description: it is pasted only when the user marked it.
        for (std::int32_t index = 0; index <= clipboard.RecordCount; ++index) {
            const tesRecord& each = clipboard.RecordView(index);
            if (!each.Key.empty() && each.RecordType != FileHeaderType)
                mark(each.Key, {});
        }
        return marked;
    }
    for (const auto& entry : marks) {
        const MarkKeyParts parts = SplitMarkKey(entry->Key);
        const std::string first(parts.RecordKey);
        if (parts.NamesCategory()) {
            if (!clipboard.esRecArrayCatIndex->CatExists(first))
                continue;
            for (const auto& member : *clipboard.esRecArrayCatIndex->Item(first)->esRecArrayCatEntries)
                mark(member->Key, {});
        } else {
            mark(first, std::string(parts.SubRecordKey));
        }
    }
    return marked;
}

// ---- clearing -----------------------------------------------------------------------------------------

void ClipboardCommands::ClearClipboard()
{
    ShellWorkspace& files = *window_.State().Files;
    for (std::int32_t position = 1; position <= files.Count(); ++position) {
        const std::shared_ptr<esfile> file = files.Item(position);
        if (!file->Clipboard)
            continue;
        file->ClearRecords(nullptr);
        // Marks of records that are gone would be pasted next.
        file->ClearMarks();
    }
    if (window_.CurrentFile && window_.CurrentFile->Clipboard) {
        // The form shows a record that is gone.
        window_.RecordForm().ClearForm(false);
        window_.BuildTree();
    }
}

} // namespace sorlent
