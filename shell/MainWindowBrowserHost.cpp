/*
 * Gives a browser access to the main window: the window as its progress callback, and a switch
 * that disables the file buttons, the menus and three tool-bar bands while the browser works.
 */
#include "shell/MainWindowBrowserHost.h"

#include "app/CommandId.h"
#include "shell/CoolBar.h"
#include "shell/FileButtonBar.h"
#include "shell/frmMain.h"

#include <QToolBar>

namespace sorlent {

MainWindowBrowserHost::MainWindowBrowserHost(frmMain& main)
    : main_(&main)
{ }

ProgressCallback* MainWindowBrowserHost::Progress()
{
    // The main window itself receives the progress reports.
    return main_.data();
}

void MainWindowBrowserHost::HoldCommands(bool held)
{
    // Nothing is held or released once the main window is gone.
    if (!main_)
        return;
    main_->FileButtons()->setEnabled(!held);
    main_->Report(MenusHeld { held });
    for (const ToolBarId name : { ToolBarId::tbClipboard, ToolBarId::tbFile, ToolBarId::tbNav }) {
        // Band may answer null for a band that is not present; such bands are skipped.
        if (QToolBar* bar = main_->CommandBar()->Band(name))
            bar->setEnabled(!held);
    }
}

} // namespace sorlent
