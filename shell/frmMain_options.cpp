// frmMain: the Tools menu's options and format template, and the editing options' check marks.

#include "shell/frmMain.h"

#include "app/ApplicationState.h"
#include "app/EditorPage.h"
#include "app/ThemeIcon.h"
#include "platform/MessageBoxService.h"
#include "shell/SafeEditingQuestion.h"
#include "shell/configeditor/FormatTemplateCommands.h"
#include "shell/options/frmOptions.h"

#include <QAction>

namespace sorlent {

void frmMain::mnuToolsOptions_Click()
{
    // Hot tracking and the background picture change while the dialog is open, so Cancel leaves changes
    // for the menus and the editor window to take over too.
    (void)ShowOptionsDialog(state_, this);
    SyncEditMenus();
    state_.PassOptionsToWorkspace();
    if (state_.CurrentEditorForm) {
        state_.CurrentEditorForm->SetHotTracking();
        state_.CurrentEditorForm->LoadbgImage();
    }
}

void frmMain::mnuToolsFormatEdit_Click()
{
    if (!EditFormatTemplate(
            state_, DataFilesOpen(), [this] { return CloseAllOpenFiles(); }, this))
        return;
    // The selection is shown afresh, its tree and form built with the template read again.
    if (state_.CurrentEditorForm)
        state_.CurrentEditorForm->RefreshForm();
}

void frmMain::ToggleOption(bool& flag, CommandId menuItem)
{
    flag = !flag;
    Command(menuItem)->setChecked(flag);
}

void frmMain::SyncEditMenus()
{
    const ProgramOptions& options = state_.Options;
    Command(CommandId::mnuEditSafeEditing)->setChecked(options.EnableSafeEdit);
    UpdateSafeEditingButton();
    Command(CommandId::mnuEditConfirmDelete)->setChecked(options.ConfirmDelete);
    Command(CommandId::mnuEditConfirmCut)->setChecked(options.ConfirmCut);
    Command(CommandId::mnuEditEnableDelete)->setChecked(options.EnableDelete);
    Command(CommandId::mnuEditClipboardMode)->setChecked(options.ReplaceClipboard);
}

void frmMain::UpdateSafeEditingButton()
{
    const bool on = state_.Options.EnableSafeEdit;
    QAction* button = Command(CommandId::SafeEditing);
    button->setToolTip(
        on ? QStringLiteral("Safe editing is ENABLED") : QStringLiteral("Safe editing is DISABLED"));
    button->setIcon(on ? ThemeIcon("security-high", QStyle::SP_DialogApplyButton)
                       : ThemeIcon("security-low", QStyle::SP_DialogCancelButton));
    button->setChecked(on);
    Command(CommandId::mnuEditSafeEditing)->setChecked(on);
}

void frmMain::SafeEditingCommand(bool menuWording)
{
    bool& safeEdit = state_.Options.EnableSafeEdit;
    if (safeEdit) {
        if (ShowMessage(SafeEditingOffQuestion(menuWording), MsgButtons::YesNo, MsgIcon::Question)
            == MsgAnswer::Yes)
            safeEdit = false;
    } else {
        safeEdit = true;
    }
    UpdateSafeEditingButton();
}

void frmMain::ToggleSafeEditing()
{
    SafeEditingCommand(false);
}

} // namespace sorlent
