#pragma once

#include "search/ReferenceBrowserHost.h"

#include <QObject>
#include <QPointer>

class QAction;

namespace sorlent {

class frmMain;

/// The main window as the reference browser sees it. Its hold disables the containers of the file and
/// editing commands: the file buttons `Toolbar1`, the menus `mnuFile`, `mnuEdit` and `mnuInsert` and the
/// tool bars `tbClipboard`, `tbFile` and `tbNav` of the cool bar. The commands inside them (menu items and
/// the tool-bar buttons that show them) are never touched, so they keep whatever states the editor window
/// gives them. A menu's items keep their shortcuts while the menu is disabled, so while held the host
/// also eats the shortcut of every command those containers show.
class MainWindowBrowserHost final : public QObject, public ReferenceBrowserHost
{
    Q_OBJECT

public:
    explicit MainWindowBrowserHost(frmMain& main);
    ~MainWindowBrowserHost() override;

    ProgressCallback* Progress() override;
    void HoldCommands(bool held) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Whether one of the held containers shows `action`.
    [[nodiscard]] bool ShownInHeldContainer(const QAction* action) const;

    QPointer<frmMain> main_;
    bool held_ = false;
};

} // namespace sorlent
