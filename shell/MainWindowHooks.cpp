/*
 * Carries out the main window's default load and unload steps. The splash, the recent files and
 * the Additional Tools section are handed to their own windows and menus, and the tools section
 * gets its manage hook on first use. The editor page is one frmLowLevelEdit, built on first
 * request with its record form, form pane, button handlers and clipboard commands; after that it
 * is only moved between parents, and on release it is hidden rather than deleted. The Credits page
 * is made and loaded afresh each time and deleted on release. MainWindowEditorHost forwards the
 * editor window's requests to frmMain.
 */
#include "shell/MainWindowHooks.h"

#include "app/HandlerGuard.h"
#include "editor/form/EditorWindowFormContext.h"
#include "editor/form/FieldButtonCommands.h"
#include "editor/form/FormButtonActions.h"
#include "editor/form/RecordFormController.h"
#include "editor/form/RecordFormPane.h"
#include "editor/tree/ClipboardCommands.h"
#include "editor/tree/EditorHost.h"
#include "editor/tree/frmLowLevelEdit.h"
#include "shell/CloseOpenFile.h"
#include "shell/CoolBar.h"
#include "shell/FileDialogs.h"
#include "shell/RecentFilesMenu.h"
#include "shell/frmComingSoon.h"
#include "shell/frmIntro.h"
#include "shell/frmMain.h"
#include "tools/AdditionalToolsMenu.h"
#include "tools/frmManageTools.h"

#include <QAction>
#include <QCursor>
#include <QLayout>
#include <QMenu>

namespace sorlent {

namespace {

/// The main window as the editor window sees it.
class MainWindowEditorHost final : public EditorHost
{
public:
    // Keeps a plain reference, so the main window must outlive the editor window that owns this
    // host.
    explicit MainWindowEditorHost(frmMain& main)
        : main_(main)
    { }

    ProgressCallback* Progress() override { return &main_; }
    void SetStatusText() override { main_.SetStatusText(); }
    void Report(const CommandFact& fact) override { main_.Report(fact); }
    void SetPageTabsEnabled(bool enabled) override { main_.SetPageTabsEnabled(enabled); }
    bool CommandEnabled(CommandId command) const override
    {
        // A command the main window does not have counts as disabled.
        const QAction* action = main_.Command(command);
        return action && action->isEnabled();
    }
    void SetCoolBarEnabled(bool enabled) override { main_.CommandBar()->setEnabled(enabled); }
    void ShowRecentFileItems() override
    {
        for (QAction* item : RecentFilesMenu::Of(main_).Items())
            item->setVisible(true);
    }
    void ClickFileButton(const std::string& key) override { main_.ClickFileButton(key); }
    void PopupContextMenu(std::optional<ScreenPoint> at) override
    {
        // With no point given, the menu opens at the mouse cursor; a command with no menu shows
        // nothing.
        if (QMenu* menu = main_.Command(CommandId::mnuLLEdit)->menu())
            menu->popup(at ? QPoint(at->X, at->Y) : QCursor::pos());
    }

private:
    frmMain& main_;
};

} // namespace

void MainWindowHooks::ShowSplash(frmMain& main)
{
    (new frmIntro(&main))->show();
}

void MainWindowHooks::LoadRecentFiles(frmMain& main)
{
    RecentFilesMenu::Of(main).LoadRecentFiles();
}

namespace {

/// The Additional Tools section of the main window's Tools menu, its manage hook showing the tool manager.
AdditionalToolsMenu* ToolsSection(frmMain& main)
{
    QAction* tools = main.Command(CommandId::mnuTools);
    QAction* manage = main.Command(CommandId::mnuATManage);
    // Null when the Tools menu or its manage item is missing, which makes both callers do nothing.
    if (!tools || !tools->menu() || !manage)
        return nullptr;
    auto& section = AdditionalToolsMenu::Of(main.State(), *tools->menu(), *manage);
    // The hook is set only while empty, so repeated calls keep the first one.
    if (!section.ManageTools)
        section.ManageTools = [&main] { ShowManageTools(main.State(), &main); };
    return &section;
}

} // namespace

void MainWindowHooks::BuildToolsMenu(frmMain& main)
{
    if (auto* section = ToolsSection(main))
        section->BuildToolsMenu();
}

void ManageAdditionalTools(frmMain& main)
{
    if (auto* section = ToolsSection(main))
        section->mnuATManage_Click();
}

namespace {

/// The open-file dialog of a file field: the field's folder, its file preset, its filter selected after
/// "All Files". None after Cancel.
std::optional<std::filesystem::path> ChooseFieldFile(frmMain& main, const FileChoice& choice)
{
    QFileDialog cdlg(&main);
    PrepareFileDialog(cdlg, "Open", QFileDialog::AcceptOpen, QFileDialog::ExistingFile, choice.Folder);
    const QStringList filters { FileDialogFilter("All Files (*.*)", {}),
        FileDialogFilter(choice.FilterText, choice.Extensions) };
    cdlg.setNameFilters(filters);
    // Index 1 is the field's own filter, preselected although All Files is listed first.
    cdlg.selectNameFilter(filters[1]);
    cdlg.selectFile(choice.FileName);
    // The dialog allows one existing file, and only the first selected path is returned.
    if (cdlg.exec() != QDialog::Accepted || cdlg.selectedFiles().isEmpty())
        return std::nullopt;
    return ChosenPath(cdlg.selectedFiles().front());
}

/// The buttons beside the form's fields open the record dialogs and the main window's file dialog.
void GiveFieldButtonsWork(
    frmMain& main, frmLowLevelEdit& editor, RecordFormController& form, RecordFormPane& pane)
{
    // The record dialogs stay as given; only the file chooser is replaced by the main window's
    // dialog.
    FieldButtonDialogs dialogs = RecordFieldDialogs(main.State(), &main);
    dialogs.ChooseFile = [&main](const FileChoice& choice) { return ChooseFieldFile(main, choice); };
    // Shared so that the handler copies kept by the pane keep the commands alive.
    auto commands
        = std::make_shared<FieldButtonCommands>(main.State(), editor, form, pane, std::move(dialogs));
    pane.SetFieldButtonHandler([commands](FieldButton button, std::int32_t position) {
        RunHandler([&] { commands->Run(button, position); });
    });
}

} // namespace

QWidget* MainWindowHooks::CreatePage(frmMain& main, int page, QWidget* parent)
{
    // The Credits page is made anew on every request and deleted by ReleasePage.
    if (page == CreditsPageIndex) {
        auto* credits = new frmComingSoon(main, frmComingSoon::ProgramFade(), parent);
        RunHandler([credits] { credits->Form_Load(); });
        return credits;
    }
    // The editor window is built once. The QPointer turns null if the window is destroyed, and a
    // later call then builds it again.
    if (!editor_) {
        editor_ = new frmLowLevelEdit(main.State(), std::make_unique<MainWindowEditorHost>(main), parent);
        frmLowLevelEdit* editor = editor_;
        // Order matters: the form wraps the editor, and the pane needs both. The handlers are set
        // before the pane goes to the form and the form goes to the editor, each taking ownership.
        auto form = std::make_unique<RecordFormController>(main.State(), EditorWindowFormContext(*editor));
        auto pane = std::make_unique<RecordFormPane>(*editor, *form);
        pane->SetButtonHandler([actions = FormButtonActions(*editor, *form)](FormButton button,
                                   std::int32_t position) { actions.Click(button, position); });
        GiveFieldButtonsWork(main, *editor, *form, *pane);
        form->SetView(std::move(pane));
        editor_->SetRecordForm(std::move(form));
        editor_->SetClipboardCommands(std::make_unique<ClipboardCommands>(*editor));
    } else if (editor_->parentWidget() != parent)
        editor_->setParent(parent);
    // A file the window cannot show is reported; the window is there all the same.
    RunHandler([this] { editor_->Form_Load(); });
    return editor_;
}

void MainWindowHooks::ReleasePage(frmMain&, int, QWidget* widget)
{
    // Anything but the editor window, including null, is deleted; the Credits page is unloaded
    // first.
    if (!widget || widget != editor_) {
        if (auto* credits = qobject_cast<frmComingSoon*>(widget))
            RunHandler([credits] { credits->Form_Unload(); });
        delete widget;
        return;
    }
    RunHandler([this] { editor_->Form_Unload(); });
    // Taken out of its parent's layout and hidden but kept, so that CreatePage can reuse it.
    if (QWidget* area = editor_->parentWidget(); area && area->layout())
        area->layout()->removeWidget(editor_);
    editor_->hide();
}

bool MainWindowHooks::CloseOpenFile(frmMain& main, const std::string& FileKey, bool CanCancel)
{
    // Qualified so that it calls the free function, not this member.
    return sorlent::CloseOpenFile(main, FileKey, CanCancel);
}

void MainWindowHooks::SaveRecentFiles(frmMain& main)
{
    RecentFilesMenu::Of(main).SaveRecentFiles();
}

} // namespace sorlent
