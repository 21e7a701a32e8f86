/*
 * Builds the menu bar and the pop-up context menu from the command table in a single pass; each
 * row's parent menu must come from an earlier row, whose action is then already stored in
 * `actions`.
 */
#include "shell/MainMenus.h"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace sorlent {

namespace {

QString Name(CommandId command)
{
    const std::string_view name = CommandName(command);
    // The explicit length is passed because a string_view need not end in a null character.
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

void NameMenu(QMenu* menu, CommandId command)
{
    menu->setObjectName(Name(command));
    menu->menuAction()->setObjectName(Name(command));
}

/// The menu that holds `row`'s item or submenu.
QMenu* ParentMenu(const MainCommand& row, const CommandActions& actions)
{
    // When the parent's action is not yet set or has no menu, the answer is null: a Menu row then
    // goes on the menu bar, and an Item row gets no action.
    QAction* parent = row.Menu ? actions.at(static_cast<std::size_t>(*row.Menu)) : nullptr;
    return parent ? parent->menu() : nullptr;
}

} // namespace

void BuildMainMenus(QMainWindow& window, std::span<const MainCommand> commands, CommandActions& actions)
{
    for (const MainCommand& row : commands) {
        // A reference into the array, so each branch below stores the action it makes for this
        // row.
        QAction*& action = actions.at(static_cast<std::size_t>(row.Id));
        const QString caption = QString::fromLatin1(row.Caption);
        // Buttons get no menu entry, and their slot in `actions` is left as it was.
        if (row.Kind == CommandKind::Button)
            continue;
        if (row.Kind == CommandKind::PopupMenu) {
            // Its items follow in rows of their own. Its caption is never shown: it names the menu for
            // screen readers when it pops up.
            auto* menu = new QMenu(caption, &window);
            NameMenu(menu, row.Id);
            // Ampersands are removed so the accessible name has no mnemonic markers.
            menu->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
            // The pop-up is parented to the window but added to no menu, so it appears only where
            // it is popped up.
            action = menu->menuAction();
            continue;
        }

        QMenu* parent = ParentMenu(row, actions);
        if (parent && (row.Separators & SeparatorBefore))
            parent->addSeparator();
        if (row.Kind == CommandKind::Menu) {
            // A Menu row with a parent becomes a submenu; without one it is added to the menu bar
            // in row order.
            QMenu* menu = parent ? parent->addMenu(caption) : window.menuBar()->addMenu(caption);
            NameMenu(menu, row.Id);
            action = menu->menuAction();
        } else if (parent) {
            action = parent->addAction(caption);
            action->setObjectName(Name(row.Id));
            // An empty Shortcut gives an empty key sequence, which sets no shortcut.
            action->setShortcut(QKeySequence(QString::fromLatin1(row.Shortcut)));
            action->setCheckable(row.Kind == CommandKind::CheckItem);
        }
        // Separators are placed only inside a parent menu, before or after this row's entry.
        if (parent && (row.Separators & SeparatorAfter))
            parent->addSeparator();
    }
}

} // namespace sorlent
