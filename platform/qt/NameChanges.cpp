/*
 * Sends Qt accessibility NameChanged events for a table cell or for an action's menu items. Each
 * item's accessible interface is found through the widget that holds it.
 */
#include "platform/qt/NameChanges.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>

namespace sorlent {

namespace {

void Announce(QAccessibleInterface* renamed)
{
    if (!renamed)
        return;
    QAccessibleEvent event(renamed, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

} // namespace

void AnnounceNewName(QTableWidget& table, int row, int column)
{
    // Without an active accessibility client, no interface is made and no event is sent.
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(&table);
    QAccessibleTableInterface* cells = view ? view->tableInterface() : nullptr;
    Announce(cells ? cells->cellAt(row, column) : nullptr);
}

void AnnounceNewName(QAction& action)
{
    if (!QAccessible::isActive())
        return;
    for (QObject* holder : action.associatedObjects()) {
        // A menu's and a menu bar's items are their actions, in order; a tool bar's buttons announce their
        // new captions themselves.
        auto* menu = qobject_cast<QWidget*>(holder);
        // A holder that is no widget gives null here, so neither cast matches it and it is
        // skipped.
        if (!qobject_cast<QMenu*>(menu) && !qobject_cast<QMenuBar*>(menu))
            continue;
        // indexOf gives -1 when the menu no longer lists the action, and then nothing is
        // announced.
        const qsizetype item = menu->actions().indexOf(&action);
        QAccessibleInterface* items = QAccessible::queryAccessibleInterface(menu);
        if (item >= 0 && items)
            Announce(items->child(static_cast<int>(item)));
    }
}

} // namespace sorlent
