// frmMain: the table of the window's commands, and the one place that enables them.

#include "shell/frmMain.h"

#include "app/ApplicationState.h"
#include "app/EditorPage.h"
#include "app/HandlerGuard.h"
#include "platform/MessageBoxService.h"
#include "shell/CoolBar.h"
#include "shell/MainMenus.h"
#include "shell/MainWindowHooks.h"
#include "shell/NewFile.h"
#include "shell/OpenFiles.h"
#include "shell/configeditor/FormatTemplateCommands.h"

#include <QAction>

namespace sorlent {

std::span<const MainCommand> frmMain::Commands()
{
    using enum CommandId;
    using enum CommandKind;
    // A command's work is its Handler; a later command is wired by giving its row one. The handlers are
    // written here, inside the window's class, so they may call its private members.
    // clang-format off
    static const MainCommand table[] = {
        { .Id = mnuFile, .Kind = Menu, .Caption = "&File" },
        { .Id = mnuFileNew, .Kind = Item, .Menu = mnuFile, .Caption = "&New", .Shortcut = "Ctrl+N",
            .Button = CommandButton { "tbFile", "FileNew" },
            .Handler = [](frmMain& main) { mnuFileNew_Click(main); } },
        { .Id = mnuFileOpen, .Kind = Item, .Menu = mnuFile, .Caption = "&Open", .Shortcut = "Ctrl+O",
            .Button = CommandButton { "tbFile", "FileOpen" },
            .Handler = [](frmMain& main) { OpenFiles(main, true, {}, {}); } },
        { .Id = mnuFileClose, .Kind = Item, .Menu = mnuFile, .Caption = "&Close", .Shortcut = "Shift+F4",
            .StartsEnabled = false,
            .Handler = [](frmMain& main) { main.mnuFileClose_Click(); } },
        { .Id = mnuFileSave, .Kind = Item, .Menu = mnuFile, .Caption = "&Save", .Shortcut = "Ctrl+S",
            .StartsEnabled = false, .Separators = SeparatorBefore, .Button = CommandButton { "tbFile", "FileSave" },
            .Handler = [](frmMain& main) { main.mnuFileSave_Click(); } },
        { .Id = mnuFileSaveAs, .Kind = Item, .Menu = mnuFile, .Caption = "Save &As",
            .StartsEnabled = false,
            .Handler = [](frmMain& main) { main.mnuFileSaveAs_Click(); } },
        { .Id = mnuFileChangeType, .Kind = Item, .Menu = mnuFile, .Caption = "Change &File Type",
            .StartsEnabled = false, .Separators = SeparatorBefore,
            .Handler = [](frmMain& main) { main.mnuFileChangeType_Click(); } },
        { .Id = mnuSupportFiles, .Kind = Item, .Menu = mnuFile, .Caption = "Su&pport Files",
            .Separators = SeparatorBefore, .Button = CommandButton { "tbFile", "FileSupport" } },
        { .Id = mnuFileEnableEdit, .Kind = Item, .Menu = mnuFile, .Caption = "&Edit Support File",
            .StartsEnabled = false },
        { .Id = mnuFileIndex, .Kind = Item, .Menu = mnuFile, .Caption = "Rebuild ID &Index for Current File",
            .Separators = SeparatorBefore },
        { .Id = mnuFileIndexManager, .Kind = Item, .Menu = mnuFile, .Caption = "&Manage ID Indices",
            .Button = CommandButton { "tbFile", "FileManageIndices" } },
        { .Id = mnuFileStatistics, .Kind = Item, .Menu = mnuFile, .Caption = "Statis&tics",
            .StartsEnabled = false, .Separators = SeparatorBefore },
        // The recent-files list stands between this item and the separator before "E&xit".
        { .Id = mnuFileDump, .Kind = Item, .Menu = mnuFile, .Caption = "&Dump to Text File",
            .StartsEnabled = false, .Separators = SeparatorBefore },
        { .Id = mnuFileExit, .Kind = Item, .Menu = mnuFile, .Caption = "E&xit", .Separators = SeparatorBefore,
            .Handler = [](frmMain& main) { main.close(); } },

        { .Id = mnuEdit, .Kind = Menu, .Caption = "&Edit" },
        { .Id = mnuEditMarkAll, .Kind = Item, .Menu = mnuEdit, .Caption = "Mark &All Entries", .Shortcut = "Ctrl+A",
            .StartsEnabled = false },
        { .Id = mnuEditEditMarked, .Kind = Item, .Menu = mnuEdit, .Caption = "&Edit Marked Entries",
            .Shortcut = "Ctrl+E", .StartsEnabled = false },
        { .Id = mnuEditUnmark, .Kind = Item, .Menu = mnuEdit, .Caption = "Unmar&k Entries", .Shortcut = "Ctrl+U",
            .StartsEnabled = false },
        { .Id = mnuEditDelete, .Kind = Item, .Menu = mnuEdit, .Caption = "&Delete Selected/Marked",
            .Shortcut = "Shift+Del", .StartsEnabled = false, .Separators = SeparatorBefore,
            .Button = CommandButton { "tbClipboard", "Delete" } },
        { .Id = mnuEditCut, .Kind = Item, .Menu = mnuEdit, .Caption = "C&ut Selected/Marked", .Shortcut = "Ctrl+X",
            .StartsEnabled = false, .Button = CommandButton { "tbClipboard", "Cut" } },
        { .Id = mnuEditCopy, .Kind = Item, .Menu = mnuEdit, .Caption = "&Copy Selected/Marked",
            .Shortcut = "Ctrl+C", .StartsEnabled = false, .Button = CommandButton { "tbClipboard", "Copy" } },
        { .Id = mnuEditPaste, .Kind = Item, .Menu = mnuEdit, .Caption = "&Paste - Replace Records with same IDs",
            .Shortcut = "Ctrl+V", .StartsEnabled = false, .Separators = SeparatorBefore,
            .Button = CommandButton { "tbClipboard", "PasteReplace" } },
        { .Id = mnuEditPasteAdd, .Kind = Item, .Menu = mnuEdit, .Caption = "Paste - &Merge Records with same IDs",
            .Shortcut = "Ctrl+D", .StartsEnabled = false, .Button = CommandButton { "tbClipboard", "PasteMerge" } },
        { .Id = mnuEditPasteSubrecords, .Kind = Item, .Menu = mnuEdit,
            .Caption = "Paste Marked Su&brecords into Record", .Shortcut = "Ctrl+B", .StartsEnabled = false,
            .Button = CommandButton { "tbClipboard", "PasteInto" } },
        { .Id = mnuClearClipboard, .Kind = Item, .Menu = mnuEdit, .Caption = "Clear Cli&pboard",
            .Separators = SeparatorBefore },
        { .Id = mnuEditRawData, .Kind = Item, .Menu = mnuEdit, .Caption = "Edit/Analyse &Raw Data",
            .StartsEnabled = false, .Separators = SeparatorBefore },
        { .Id = mnuEditFind, .Kind = Item, .Menu = mnuEdit, .Caption = "&Find", .Shortcut = "Ctrl+F",
            .Separators = SeparatorBefore, .Button = CommandButton { "tbClipboard", "Find" } },
        { .Id = mnuEditFindAll, .Kind = Item, .Menu = mnuEdit, .Caption = "Find All", .StartsEnabled = false,
            .Button = CommandButton { "tbClipboard", "FindAll" } },
        { .Id = mnuEditFindRefs, .Kind = Item, .Menu = mnuEdit, .Caption = "Browse Record &References ",
            .Shortcut = "Ctrl+R", .StartsEnabled = false },
        { .Id = mnuEditSortSubrecords, .Kind = Item, .Menu = mnuEdit, .Caption = "Sort Record Subrecords ",
            .Shortcut = "Ctrl+T", .StartsEnabled = false, .Separators = SeparatorBefore,
            .Handler = [](frmMain& main) { main.ToPage(&EditorPage::SortSubrecords); } },
        { .Id = mnuEditOptions, .Kind = Menu, .Menu = mnuEdit, .Caption = "&Editing Options",
            .Separators = SeparatorBefore },
        { .Id = mnuEditEnableDelete, .Kind = CheckItem, .Menu = mnuEditOptions, .Caption = "Enable Deleting",
            .StartsEnabled = false,
            .Handler = [](frmMain& main) {
                main.ToggleOption(main.state_.Options.EnableDelete, mnuEditEnableDelete); } },
        { .Id = mnuEditConfirmDelete, .Kind = CheckItem, .Menu = mnuEditOptions,
            .Caption = "Confirm Delete Operations", .Separators = SeparatorBefore,
            .Handler = [](frmMain& main) {
                main.ToggleOption(main.state_.Options.ConfirmDelete, mnuEditConfirmDelete); } },
        { .Id = mnuEditConfirmCut, .Kind = CheckItem, .Menu = mnuEditOptions, .Caption = "Confirm Cut Operations",
            .Handler = [](frmMain& main) {
                main.ToggleOption(main.state_.Options.ConfirmCut, mnuEditConfirmCut); } },
        { .Id = mnuEditClipboardMode, .Kind = CheckItem, .Menu = mnuEditOptions,
            .Caption = "Replace Clipboard Contents", .Separators = SeparatorBefore,
            .Handler = [](frmMain& main) {
                main.ToggleOption(main.state_.Options.ReplaceClipboard, mnuEditClipboardMode); } },
        { .Id = mnuEditSafeEditing, .Kind = CheckItem, .Menu = mnuEditOptions, .Caption = "Safe Editing",
            .Separators = SeparatorBefore,
            .Handler = [](frmMain& main) { main.SafeEditingCommand(true); } },

        { .Id = mnuInsert, .Kind = Menu, .Caption = "&Insert" },
        { .Id = mnuInsertRecord, .Kind = Item, .Menu = mnuInsert, .Caption = "&Record", .Shortcut = "Ctrl+Ins",
            .StartsEnabled = false, .Button = CommandButton { "tbInsert", "InsertRecord" } },
        { .Id = mnuInsertSubRecord, .Kind = Item, .Menu = mnuInsert, .Caption = "&Subrecord",
            .Shortcut = "Shift+Ins", .StartsEnabled = false,
            .Button = CommandButton { "tbInsert", "InsertSubrecord" } },

        { .Id = mnuTools, .Kind = Menu, .Caption = "&Tools" },
        { .Id = mnuToolsOptions, .Kind = Item, .Menu = mnuTools, .Caption = "&Options",
            .Handler = [](frmMain& main) { main.mnuToolsOptions_Click(); } },
        { .Id = mnuToolsFormat, .Kind = Menu, .Menu = mnuTools, .Caption = "&File Format Template",
            .Separators = SeparatorBefore },
        { .Id = mnuToolsFormatEdit, .Kind = Item, .Menu = mnuToolsFormat, .Caption = "&Edit (Caution Advised)",
            .Handler = [](frmMain& main) { main.mnuToolsFormatEdit_Click(); } },
        { .Id = mnuToolsFormatRevert, .Kind = Item, .Menu = mnuToolsFormat, .Caption = "&Revert to Default",
            .Separators = SeparatorBefore,
            .Handler = [](frmMain& main) { (void)RevertFormatTemplate(main.state_, main.DataFilesOpen()); } },
        // The entries of the Additional Tools menu follow this item and its separator.
        { .Id = mnuATManage, .Kind = Item, .Menu = mnuTools, .Caption = "&Manage/Scan for Additional Tools",
            .Separators = SeparatorBefore | SeparatorAfter,
            .Handler = [](frmMain& main) { ManageAdditionalTools(main); } },

        { .Id = mnuHelp, .Kind = Menu, .Caption = "&Help" },
        { .Id = mnuLLEdit, .Kind = PopupMenu },

        // The navigation buttons start disabled: the editor window enables them from its history and
        // selection.
        { .Id = Back, .Kind = Button, .StartsEnabled = false, .Button = CommandButton { "tbNav", "Back" },
            .Handler = [](frmMain& main) { main.ToPage(&EditorPage::Back); } },
        { .Id = Forward, .Kind = Button, .StartsEnabled = false, .Button = CommandButton { "tbNav", "Forward" },
            .Handler = [](frmMain& main) { main.ToPage(&EditorPage::Forward); } },
        { .Id = UpLevel, .Kind = Button, .StartsEnabled = false, .Button = CommandButton { "tbNav", "UpLevel" },
            .Handler = [](frmMain& main) { main.ToPage(&EditorPage::UpLevel); } },
        { .Id = SafeEditing, .Kind = Button, .Button = CommandButton { "tbClipboard", "SafeEditing" },
            .Handler = [](frmMain& main) { main.ToggleSafeEditing(); } },
        { .Id = Debug, .Kind = Button, .Button = CommandButton { "tbDebug", "Debug" },
            .Handler = [](frmMain& main) { main.tbDebug_ButtonClick(QStringLiteral("Debug")); } },
        { .Id = Orientation, .Kind = Button, .Button = CommandButton { "tbOrientation", "Orientation" },
            .Handler = [](frmMain& main) { main.tbOrientation_ButtonClick(); } },
    };
    // clang-format on
    return table;
}

void frmMain::BuildCommands()
{
    BuildMainMenus(*this, Commands(), actions_);
    const QStringList unknown = CoolBar1_->AddButtons(Commands(), actions_);
    if (!unknown.isEmpty()) {
        ShowMessage("These tool-bar buttons run no command of the program and are left out: "
                + unknown.join(QStringLiteral(", ")).toStdString(),
            MsgButtons::OK, MsgIcon::Critical);
    }
    Command(CommandId::SafeEditing)->setCheckable(true);

    for (const MainCommand& row : Commands()) {
        if (QAction* action = Command(row.Id); action && row.Handler) {
            connect(action, &QAction::triggered, this,
                [this, handler = row.Handler] { RunHandler([this, handler] { handler(*this); }); });
        }
        SetCommandEnabled(row.Id, row.StartsEnabled);
    }
}

QAction* frmMain::Command(CommandId command) const
{
    return actions_.at(static_cast<std::size_t>(command));
}

void frmMain::SetCommandEnabled(CommandId command, bool enabled)
{
    const MainCommand* row = FindCommandRow(Commands(), command);
    QAction* action = Command(command);
    if (!row || !action)
        return;
    // A menu has no handler of its own: it opens whenever it is enabled.
    const bool menu = row->Kind == CommandKind::Menu || row->Kind == CommandKind::PopupMenu;
    action->setEnabled(enabled && (row->Handler || menu));
}

void frmMain::ToPage(void (EditorPage::*member)())
{
    if (EditorPage* page = state_.CurrentEditorForm)
        (page->*member)();
}

void frmMain::tbFile_ButtonClick(const QString& key)
{
    // Each button of tbFile runs its File menu item's command; a key of no button finds no handler.
    const MainCommand* row = FindButtonCommand(Commands(), "tbFile", key.toStdString());
    if (row && row->Handler)
        row->Handler(*this);
}

} // namespace sorlent
