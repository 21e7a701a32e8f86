// frmMain: the File menu's save, close, file-type, support-file and ID-index commands, and the closing of
// files at exit and before the format template is edited.

#include "shell/frmMain.h"

#include "app/ApplicationState.h"
#include "app/EditorPage.h"
#include "app/HandlerGuard.h"
#include "app/MainFormLockGuard.h"
#include "config/SafeWrite.h"
#include "engine/IndexFileNames.h"
#include "engine/esfile.h"
#include "platform/MessageBoxService.h"
#include "shell/EditorWindowAway.h"
#include "shell/MainWindowHooks.h"
#include "shell/SaveFile.h"
#include "shell/frmChangeFileType.h"
#include "workspace/ShellWorkspace.h"

namespace sorlent {

void frmMain::mnuFileSave_Click()
{
    // A clipboard file has no place on disk until it is saved through "Save As".
    if (state_.Files->Item(state_.CurrentFileKey)->Clipboard)
        return;
    (void)SaveFile(*this, false);
}

void frmMain::mnuFileSaveAs_Click()
{
    (void)SaveFile(*this, true);
}

void frmMain::mnuSupportFiles_Click()
{
    IgnoringFailure([this] {
        if (EditorPage* page = state_.CurrentEditorForm)
            page->UpdateSupportFiles();
    });
    IgnoringFailure([this] { RefreshFileButtons({}); });
}

void frmMain::mnuFileEnableEdit_Click()
{
    // The editor window is away while the file changes kind, so that it comes back offering the editing
    // commands of an ordinary file; it comes back also when a step fails.
    EditorWindowAway away;
    away.PutAway(*this);
    RunHandler([this] {
        state_.Files->Item(state_.CurrentFileKey)->IsSupport = false;
        RefreshFileButtons({});
    });
    away.Restore();
}

void frmMain::mnuFileIndex_Click()
{
    const auto file = state_.Files->Item(state_.CurrentFileKey);
    SafeWriteResult written;
    {
        const MainFormLockGuard lock(state_);
        written = file->BuildIndex(this);
        SetStatusText();
    }
    if (written.Error) {
        const auto path = IdIndexPath(file->IndexFolder, file->FileTitle).value_or(file->IndexFolder);
        ShowMessage(SafeWriteFailureText(path, written), MsgButtons::OK, MsgIcon::Critical);
    }
}

void frmMain::mnuFileClose_Click()
{
    if (state_.PageBusy())
        return;
    if (state_.Files->Item(state_.CurrentFileKey)->Clipboard)
        return;
    (void)hooks_->CloseOpenFile(*this, {}, true);
}

void frmMain::mnuFileChangeType_Click()
{
    // The page shows the header again whatever the dialog did.
    ShowChangeFileType(state_, state_.CurrentFileKey, this);
    if (state_.CurrentEditorForm)
        state_.CurrentEditorForm->ChangeType();
}

void frmMain::CloseChangedFilesAtExit()
{
    if (!state_.Files)
        return;
    for (auto position = state_.Files->Count(); position >= 1; --position) {
        // Each file is asked about, whatever became of the one before.
        RunHandler([this, position] {
            if (position > state_.Files->Count())
                return;
            const auto file = state_.Files->Item(position);
            if (!file->Changed() || file->Clipboard)
                return;
            state_.ShuttingDown = true;
            // The exit cannot be cancelled, but changes are never lost to a save that did not complete:
            // the question comes again until the file is saved or the user answers No.
            const std::string key = file->FileName;
            while (!hooks_->CloseOpenFile(*this, key, false) && state_.Files->Exists(key)) { }
        });
    }
}

bool frmMain::CloseAllOpenFiles()
{
    for (auto position = state_.Files->Count(); position >= 1; --position) {
        if (position > state_.Files->Count())
            continue;
        const auto file = state_.Files->Item(position);
        if (!file->Clipboard && !hooks_->CloseOpenFile(*this, file->FileName, false))
            return false;
    }
    // Only once every data file is closed do the clipboard files lose their records.
    if (state_.CurrentEditorForm)
        state_.CurrentEditorForm->CloseFile();
    for (std::int32_t position = 1; position <= state_.Files->Count(); ++position) {
        const auto file = state_.Files->Item(position);
        if (file->Clipboard)
            file->ClearRecords(nullptr);
    }
    return !DataFilesOpen();
}

} // namespace sorlent
