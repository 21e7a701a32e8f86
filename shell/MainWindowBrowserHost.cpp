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
    return main_.data();
}

void MainWindowBrowserHost::HoldCommands(bool held)
{
    if (!main_)
        return;
    main_->FileButtons()->setEnabled(!held);
    for (const CommandId menu : { CommandId::mnuFile, CommandId::mnuEdit, CommandId::mnuInsert })
        main_->SetCommandEnabled(menu, !held);
    for (const char* name : { "tbClipboard", "tbFile", "tbNav" }) {
        if (QToolBar* bar = main_->CommandBar()->Band(QString::fromLatin1(name)))
            bar->setEnabled(!held);
    }
}

} // namespace sorlent
