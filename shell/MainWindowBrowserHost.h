#pragma once

#include "search/ReferenceBrowserHost.h"

#include <QPointer>

namespace sorlent {

class frmMain;

/// The main window as the reference browser sees it. Its hold disables the containers of the file and
/// editing commands: the file buttons `Toolbar1`, the menus `mnuFile`, `mnuEdit` and `mnuInsert` and the
/// tool bars `tbClipboard`, `tbFile` and `tbNav` of the cool bar. The commands inside them (menu items and
/// the tool-bar buttons that show them) are never touched, so they keep whatever states the editor window
/// gives them; a disabled menu's items run no shortcut either.
class MainWindowBrowserHost final : public ReferenceBrowserHost
{
public:
    explicit MainWindowBrowserHost(frmMain& main);

    ProgressCallback* Progress() override;
    void HoldCommands(bool held) override;

private:
    QPointer<frmMain> main_;
};

} // namespace sorlent
