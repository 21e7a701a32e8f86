#pragma once

#include "tools/ToolLaunch.h"

#include <QList>
#include <QObject>

#include <functional>
#include <memory>

class QAction;
class QMenu;

namespace sorlent {

class ApplicationState;

/// The Additional Tools section at the end of the Tools menu, below the manage command `mnuATManage`: the
/// separator `mnuToolsDiv5`, the tools of category "Root" (items `mnuTools0`, property "Index" from 1),
/// then one submenu per category (`mnuToolsFolders`, "Index" from 0, in menu order) whose items are
/// `mnuTools1`, `mnuTools2`, ... (the list of submenu k is `mnuTools` k+1, "Index" from 0). Each tool item
/// shows the tool's title and holds its whole "Tools" value as its data; choosing it starts the tool. A
/// category without tools shows one empty entry, which does nothing. Built from the settings in memory by
/// BuildToolsMenu; between two builds it does not follow them.
class AdditionalToolsMenu final : public QObject
{
    Q_OBJECT

public:
    /// The section of `toolsMenu`, made on first use as a child object of that menu; `manageItem` is the
    /// menu's manage command, which the section follows.
    [[nodiscard]] static AdditionalToolsMenu& Of(
        ApplicationState& state, QMenu& toolsMenu, QAction& manageItem);

    /// Rebuilds the section from the "ToolFolders" and "Tools" groups of the settings (see PlanToolsMenu;
    /// a missing "Tools" group is added, empty, in memory).
    void BuildToolsMenu();
    /// Starts the tool of `item` (see sorlent::RunTool); a missing tool offers the tool manager.
    void RunTool(const QAction& item);
    /// The manage command: the tool manager, shown modally, then the section rebuilt.
    void mnuATManage_Click();

    /// Shows the tool manager modally and returns when it has closed. Set by the window that builds the
    /// tool manager; while it is empty, a missing tool is only reported.
    std::function<void()> ManageTools;
    /// Replaces the way tools are started (the desktop's by default).
    void SetStarter(std::unique_ptr<ToolStarter> starter);

    /// The separator between the manage command and the tools.
    [[nodiscard]] QAction* Separator() const noexcept { return separator_; }

private:
    AdditionalToolsMenu(ApplicationState& state, QMenu& toolsMenu, QAction& manageItem);
    /// Removes the items and submenus of the last build.
    void ClearSection();
    /// A tool item of list `listName` at `index` in `menu`.
    QAction* AddToolItem(
        QMenu& menu, const QString& listName, int index, const std::string& title, const std::string& value);

    ApplicationState& state_;
    QMenu& menu_;
    QAction* separator_ = nullptr;
    std::unique_ptr<ToolStarter> starter_;
    /// The top-level items and the submenus' actions of the last build, in menu order.
    QList<QAction*> built_;
};

} // namespace sorlent
