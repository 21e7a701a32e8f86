#include "shell/DialogLaunchers.h"

#include "app/ApplicationState.h"
#include "search/frmScanReferences.h"

#include <QPointer>

namespace sorlent {

void ConnectDialogLaunchers(ApplicationState& state, QWidget* owner)
{
    const QPointer<QWidget> mainWindow(owner);
    state.ShowScanReferences = [&state, mainWindow] { ShowScanReferences(state, mainWindow); };
}

void DisconnectDialogLaunchers(ApplicationState& state)
{
    state.ShowScanReferences = nullptr;
}

} // namespace sorlent
