#include "tools/AdditionalToolsMenu.h"

#include "app/ApplicationState.h"
#include "app/HandlerGuard.h"
#include "app/ShellText.h"
#include "tools/DesktopToolStarter.h"
#include "tools/ToolsMenuPlan.h"

#include <QAction>
#include <QMenu>

#include <utility>

namespace sorlent {

namespace {

const QString TopLevelListName = QStringLiteral("mnuTools0");
const QString SubmenuName = QStringLiteral("mnuToolsFolders");

/// A title or a category name as a menu caption: an "&" is shown, not taken as a mnemonic mark.
QString Caption(std::string_view text)
{
    return ShellText(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

AdditionalToolsMenu& AdditionalToolsMenu::Of(ApplicationState& state, QMenu& toolsMenu, QAction& manageItem)
{
    if (auto* section = toolsMenu.findChild<AdditionalToolsMenu*>(QString(), Qt::FindDirectChildrenOnly))
        return *section;
    return *new AdditionalToolsMenu(state, toolsMenu, manageItem);
}

AdditionalToolsMenu::AdditionalToolsMenu(ApplicationState& state, QMenu& toolsMenu, QAction& manageItem)
    : QObject(&toolsMenu)
    , state_(state)
    , menu_(toolsMenu)
    , starter_(std::make_unique<DesktopToolStarter>())
{
    setObjectName(QStringLiteral("AdditionalTools"));
    // The separator that the menu has after the manage command, or a new one there.
    const QList<QAction*> actions = menu_.actions();
    const auto manage = actions.indexOf(&manageItem);
    if (manage >= 0 && manage + 1 < actions.size() && actions[manage + 1]->isSeparator()) {
        separator_ = actions[manage + 1];
    } else {
        separator_ = new QAction(&menu_);
        separator_->setSeparator(true);
        menu_.insertAction(
            manage >= 0 && manage + 1 < actions.size() ? actions[manage + 1] : nullptr, separator_);
    }
    separator_->setObjectName(QStringLiteral("mnuToolsDiv5"));
    separator_->setVisible(false);
}

void AdditionalToolsMenu::SetStarter(std::unique_ptr<ToolStarter> starter)
{
    starter_ = std::move(starter);
}

void AdditionalToolsMenu::ClearSection()
{
    separator_->setVisible(false);
    // Removed from the menu at once; deleted once control is back in the event loop, because the item
    // being chosen may be among them (a tool manager opened from a missing tool rebuilds the section).
    for (QAction* action : std::exchange(built_, {})) {
        menu_.removeAction(action);
        if (QMenu* submenu = action->menu())
            submenu->deleteLater();
        else
            action->deleteLater();
    }
}

QAction* AdditionalToolsMenu::AddToolItem(
    QMenu& menu, const QString& listName, int index, const std::string& title, const std::string& value)
{
    auto* item = new QAction(Caption(title), &menu);
    item->setObjectName(listName);
    item->setProperty("Index", index);
    item->setData(KeyBytes(value));
    item->setProperty("ToolTitle", KeyBytes(title));
    connect(item, &QAction::triggered, this, [this, item] { RunHandler([this, item] { RunTool(*item); }); });
    menu.addAction(item);
    return item;
}

void AdditionalToolsMenu::BuildToolsMenu()
{
    ClearSection();
    if (!state_.AppSettings)
        return;
    const ToolsMenuPlan plan = PlanToolsMenu(*state_.AppSettings);

    // The section ends the Tools menu: the items follow the separator in the order of the plan.
    separator_->setVisible(true);
    int index = 0;
    for (const ToolMenuItem& tool : plan.TopLevel)
        built_.append(AddToolItem(menu_, TopLevelListName, ++index, tool.Title, tool.Value));

    index = 0;
    for (const ToolSubmenu& category : plan.Submenus) {
        auto* submenu = new QMenu(Caption(category.Category), &menu_);
        submenu->setObjectName(SubmenuName);
        QAction* submenuAction = menu_.addMenu(submenu);
        submenuAction->setObjectName(SubmenuName);
        submenuAction->setProperty("Index", index);
        built_.append(submenuAction);

        const QString listName = QStringLiteral("mnuTools%1").arg(index + 1);
        if (category.Tools.empty())
            (void)AddToolItem(*submenu, listName, 0, {}, {});
        int toolIndex = 0;
        for (const ToolMenuItem& tool : category.Tools)
            (void)AddToolItem(*submenu, listName, toolIndex++, tool.Title, tool.Value);
        ++index;
    }
}

void AdditionalToolsMenu::RunTool(const QAction& item)
{
    const std::string value = KeyText(item.data().toByteArray());
    std::function<void()> manage;
    if (ManageTools)
        manage = [this] { mnuATManage_Click(); };
    sorlent::RunTool(value, FindWine(), *starter_, manage, KeyText(item.property("ToolTitle").toByteArray()));
}

void AdditionalToolsMenu::mnuATManage_Click()
{
    if (ManageTools)
        ManageTools();
    BuildToolsMenu();
}

} // namespace sorlent
