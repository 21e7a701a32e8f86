#include "shell/MainWindowHooks.h"

#include "app/HandlerGuard.h"
#include "app/ShellText.h"
#include "editor/form/RecordFormController.h"
#include "editor/tree/EditorHost.h"
#include "editor/tree/frmLowLevelEdit.h"
#include "shell/CloseOpenFile.h"
#include "shell/CoolBar.h"
#include "shell/PlaceholderPage.h"
#include "shell/RecentFilesMenu.h"
#include "shell/frmMain.h"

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
    explicit MainWindowEditorHost(frmMain& main)
        : main_(main)
    { }

    ProgressCallback* Progress() override { return &main_; }
    void SetCommandEnabled(std::string_view name, bool enabled) override
    {
        main_.SetCommandEnabled(main_.Command(std::string(name).c_str()), enabled);
    }
    void SetToolButtonEnabled(std::string_view toolBar, std::string_view key, bool enabled) override
    {
        main_.SetCommandEnabled(main_.CommandBar()->Button(Name(toolBar), Name(key)), enabled);
    }
    void SetPageTabsEnabled(bool enabled) override { main_.SetPageTabsEnabled(enabled); }
    bool CommandEnabled(std::string_view name) const override
    {
        const QAction* command = main_.Command(std::string(name).c_str());
        return command && command->isEnabled();
    }
    void SetCommandCaption(std::string_view name, std::string_view caption) override
    {
        if (QAction* command = main_.Command(std::string(name).c_str()))
            command->setText(ShellText(caption));
    }
    void SetCoolBarEnabled(bool enabled) override { main_.CommandBar()->setEnabled(enabled); }
    void ShowRecentFileItems() override
    {
        for (QAction* item : RecentFilesMenu::Of(main_).Items())
            item->setVisible(true);
    }
    void ClickFileButton(const std::string& key) override { main_.ClickFileButton(key); }
    void PopupContextMenu() override
    {
        if (auto* menu = main_.findChild<QMenu*>(QStringLiteral("mnuLLEdit")))
            menu->popup(QCursor::pos());
    }

private:
    static QString Name(std::string_view name)
    {
        return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
    }

    frmMain& main_;
};

} // namespace

void MainWindowHooks::ShowSplash(frmMain&) { }

void MainWindowHooks::LoadRecentFiles(frmMain& main)
{
    RecentFilesMenu::Of(main).LoadRecentFiles();
}

void MainWindowHooks::BuildToolsMenu(frmMain&) { }

QWidget* MainWindowHooks::CreatePage(frmMain& main, int page, QWidget* parent)
{
    if (page == CreditsPageIndex)
        return new PlaceholderPage(QStringLiteral("frmComingSoon"), Qt::black, parent);
    if (!editor_) {
        editor_ = new frmLowLevelEdit(main.State(), std::make_unique<MainWindowEditorHost>(main), parent);
        // The form belongs to the window, so the window outlives every call the form makes on it.
        frmLowLevelEdit* editor = editor_;
        editor_->SetRecordForm(std::make_unique<RecordFormController>(main.State(),
            RecordFormContext { [editor] { return editor->CurrentFile; }, &editor->TreeModel(),
                [editor] { return editor->Host().Progress(); } }));
    } else if (editor_->parentWidget() != parent)
        editor_->setParent(parent);
    // A file the window cannot show is reported; the window is there all the same.
    RunHandler([this] { editor_->Form_Load(); });
    return editor_;
}

void MainWindowHooks::ReleasePage(frmMain&, int, QWidget* widget)
{
    if (!widget || widget != editor_) {
        delete widget;
        return;
    }
    RunHandler([this] { editor_->Form_Unload(); });
    if (QWidget* area = editor_->parentWidget(); area && area->layout())
        area->layout()->removeWidget(editor_);
    editor_->hide();
}

bool MainWindowHooks::CloseOpenFile(frmMain& main, const std::string& FileKey, bool CanCancel)
{
    return sorlent::CloseOpenFile(main, FileKey, CanCancel);
}

void MainWindowHooks::SaveRecentFiles(frmMain& main)
{
    RecentFilesMenu::Of(main).SaveRecentFiles();
}

} // namespace sorlent
