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

#include <string_view>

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

    if (file->Marked && RecordKey.empty()) {
        // The marked entries have a command of their own; until it is there the editing commands are
        // disabled while the file has marks, and a command reaching here does nothing.
        return;
    }
    if (state.Options.EnableSafeEdit) {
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
        file.Changed = true;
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
        file->Changed = true;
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
        file->CheckedNodes->clear();
        file->Marked = false;
    }
    if (window_.CurrentFile && window_.CurrentFile->Clipboard) {
        // The form shows a record that is gone.
        window_.RecordForm().ClearForm(false);
        window_.BuildTree();
    }
}

} // namespace sorlent
