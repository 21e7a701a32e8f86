#include "shell/MainWindowBrowserHost.h"

#include "app/CommandId.h"
#include "shell/CoolBar.h"
#include "shell/FileButtonBar.h"
#include "shell/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QToolBar>

#include <array>

namespace sorlent {

namespace {

constexpr std::array HeldMenus = { CommandId::mnuFile, CommandId::mnuEdit, CommandId::mnuInsert };
constexpr std::array HeldToolBars = { "tbClipboard", "tbFile", "tbNav" };

/// Whether `menu` or one of its submenus holds `action`.
bool MenuHolds(const QMenu* menu, const QAction* action)
{
    for (const QAction* item : menu->actions()) {
        if (item == action || (item->menu() && MenuHolds(item->menu(), action)))
            return true;
    }
    return false;
}

} // namespace

MainWindowBrowserHost::MainWindowBrowserHost(frmMain& main)
    : main_(&main)
{ }

MainWindowBrowserHost::~MainWindowBrowserHost()
{
    if (held_)
        qApp->removeEventFilter(this);
}

ProgressCallback* MainWindowBrowserHost::Progress()
{
    return main_.data();
}

void MainWindowBrowserHost::HoldCommands(bool held)
{
    if (!main_)
        return;
    main_->FileButtons()->setEnabled(!held);
    for (const CommandId menu : HeldMenus)
        main_->SetCommandEnabled(menu, !held);
    for (const char* name : HeldToolBars) {
        if (QToolBar* bar = main_->CommandBar()->Band(QString::fromLatin1(name)))
            bar->setEnabled(!held);
    }
    if (held && !held_)
        qApp->installEventFilter(this);
    else if (!held && held_)
        qApp->removeEventFilter(this);
    held_ = held;
}

bool MainWindowBrowserHost::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Shortcut) {
        if (const auto* action = qobject_cast<const QAction*>(watched);
            action && ShownInHeldContainer(action))
            return true;
    }
    return QObject::eventFilter(watched, event);
}

bool MainWindowBrowserHost::ShownInHeldContainer(const QAction* action) const
{
    if (!main_)
        return false;
    for (const CommandId menu : HeldMenus) {
        const QAction* menuAction = main_->Command(menu);
        if (menuAction == action
            || (menuAction && menuAction->menu() && MenuHolds(menuAction->menu(), action)))
            return true;
    }
    for (const char* name : HeldToolBars) {
        const QToolBar* bar = main_->CommandBar()->Band(QString::fromLatin1(name));
        if (bar && bar->actions().contains(const_cast<QAction*>(action)))
            return true;
    }
    return false;
}

} // namespace sorlent
