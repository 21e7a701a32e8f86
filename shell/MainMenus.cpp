#include "shell/MainMenus.h"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <optional>

namespace sorlent {

namespace {

/// The commands of the context menu in order; none stands for a separator.
const std::optional<CommandId> ContextMenuItems[] = { CommandId::mnuEditMarkAll, CommandId::mnuEditEditMarked,
    CommandId::mnuEditUnmark, std::nullopt, CommandId::mnuEditDelete, CommandId::mnuEditCut,
    CommandId::mnuEditCopy, std::nullopt, CommandId::mnuEditPaste, CommandId::mnuEditPasteAdd,
    CommandId::mnuEditPasteSubrecords, std::nullopt, CommandId::mnuInsertRecord,
    CommandId::mnuInsertSubRecord, std::nullopt, CommandId::mnuEditFind, CommandId::mnuEditFindAll,
    CommandId::mnuEditFindRefs, std::nullopt, CommandId::mnuEditSortSubrecords };

QString Name(CommandId command)
{
    const std::string_view name = CommandName(command);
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
    QAction* parent = row.Menu ? actions.at(static_cast<std::size_t>(*row.Menu)) : nullptr;
    return parent ? parent->menu() : nullptr;
}

} // namespace

void BuildMainMenus(QMainWindow& window, std::span<const MainCommand> commands, CommandActions& actions)
{
    for (const MainCommand& row : commands) {
        QAction*& action = actions.at(static_cast<std::size_t>(row.Id));
        const QString caption = QString::fromLatin1(row.Caption);
        if (row.Kind == CommandKind::Button)
            continue;
        if (row.Kind == CommandKind::PopupMenu) {
            // The context menu holds the main menus' own items, so an item is enabled, captioned and
            // handled alike wherever it is shown.
            auto* menu = new QMenu(&window);
            NameMenu(menu, row.Id);
            for (const std::optional<CommandId>& item : ContextMenuItems) {
                if (item)
                    menu->addAction(actions.at(static_cast<std::size_t>(*item)));
                else
                    menu->addSeparator();
            }
            action = menu->menuAction();
            continue;
        }

        QMenu* parent = ParentMenu(row, actions);
        if (parent && (row.Separators & SeparatorBefore))
            parent->addSeparator();
        if (row.Kind == CommandKind::Menu) {
            QMenu* menu = parent ? parent->addMenu(caption) : window.menuBar()->addMenu(caption);
            NameMenu(menu, row.Id);
            action = menu->menuAction();
        } else if (parent) {
            action = parent->addAction(caption);
            action->setObjectName(Name(row.Id));
            action->setShortcut(QKeySequence(QString::fromLatin1(row.Shortcut)));
            action->setCheckable(row.Kind == CommandKind::CheckItem);
        }
        if (parent && (row.Separators & SeparatorAfter))
            parent->addSeparator();
    }
}

} // namespace sorlent
