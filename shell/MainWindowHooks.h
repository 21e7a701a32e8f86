#pragma once

#include <QPointer>

#include <string>

class QWidget;

namespace sorlent {

class frmLowLevelEdit;
class frmMain;

/// The steps of the main window's load and unload that other windows of the program carry out: the
/// splash window, the recent-files list, the Additional Tools menu, the pages and closing a changed file.
/// Each default does nothing, or gives an empty page, until the window that carries the step out fills it.
class MainWindowHooks
{
public:
    virtual ~MainWindowHooks() = default;

    /// The page numbers of the page tabs.
    static constexpr int EditorPageIndex = 0;
    static constexpr int CreditsPageIndex = 1;

    /// Shows the splash window, modeless and owned by the main window.
    virtual void ShowSplash(frmMain& main);
    /// Fills the File menu's recent-files list from the settings.
    virtual void LoadRecentFiles(frmMain& main);
    /// Builds the Additional Tools section at the end of the Tools menu from the settings. The default
    /// builds it with AdditionalToolsMenu, which starts the tool of an item when it is chosen.
    virtual void BuildToolsMenu(frmMain& main);
    /// Makes the page shown for page tab `page` (the editor window or the Credits page) as a child of
    /// `parent`. The page must also be an EditorPage to receive the main window's commands. The default
    /// loads the one editor window, made on first use, and makes and loads the Credits page.
    virtual QWidget* CreatePage(frmMain& main, int page, QWidget* parent);
    /// Takes away the page `widget` of page tab `page` when another page replaces it. The default unloads
    /// the editor window, which stays for its next load, and unloads and deletes any other page.
    virtual void ReleasePage(frmMain& main, int page, QWidget* widget);
    /// Closes the open file `FileKey` (empty: the current file), asking first whether to save it when it is
    /// changed; with `CanCancel` False the question offers only Yes and No. Returns whether the file was
    /// closed: Cancel, or a save that was cancelled or failed, keeps it open. The default is the main
    /// window's close routine (see sorlent::CloseOpenFile).
    virtual bool CloseOpenFile(frmMain& main, const std::string& FileKey, bool CanCancel);
    /// Writes the recent-files list into the settings (the settings file is written afterwards).
    virtual void SaveRecentFiles(frmMain& main);

private:
    QPointer<frmLowLevelEdit> editor_;
};

/// The manage command of the Additional Tools: the tool manager, shown modally, then the section rebuilt.
void ManageAdditionalTools(frmMain& main);

} // namespace sorlent
