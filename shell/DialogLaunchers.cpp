#include "shell/DialogLaunchers.h"

#include "app/ApplicationState.h"
#include "search/frmReferences.h"
#include "search/frmScanReferences.h"
#include "shell/MainWindowBrowserHost.h"
#include "shell/frmMain.h"

#include <QPointer>

namespace sorlent {

void ConnectDialogLaunchers(ApplicationState& state, QWidget* owner)
{
    const QPointer<QWidget> mainWindow(owner);
    state.ShowScanReferences = [&state, mainWindow] { ShowScanReferences(state, mainWindow); };
    state.ShowReferences = [&state, mainWindow](const std::string& FileKey, const std::string& RecordID,
                               const std::string& RecordType) {
        auto* main = qobject_cast<frmMain*>(mainWindow.data());
        (void)ShowReferences(state, FileKey, RecordID, RecordType,
            main ? std::make_shared<MainWindowBrowserHost>(*main) : nullptr, mainWindow);
    };
}

void DisconnectDialogLaunchers(ApplicationState& state)
{
    state.ShowScanReferences = nullptr;
    state.ShowReferences = nullptr;
}

} // namespace sorlent
