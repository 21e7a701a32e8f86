/*
 * Wires ApplicationState's dialog entry points to the functions that open the dialogs.
 * ConnectDialogLaunchers stores lambdas that capture the state by reference and a guarded pointer
 * to the owner window. DisconnectDialogLaunchers empties them again. Because of the reference
 * capture, the launchers must not run after the state is destroyed; disconnecting lets a caller
 * drop them first.
 */
#include "shell/DialogLaunchers.h"

#include "app/ApplicationState.h"
#include "search/frmReferences.h"
#include "search/frmScanReferences.h"
#include "search/frmScanRelatives.h"
#include "shell/MainWindowBrowserHost.h"
#include "shell/frmDump.h"
#include "shell/frmMain.h"
#include "shell/frmSupport.h"

#include <QPointer>

namespace sorlent {

void ConnectDialogLaunchers(ApplicationState& state, QWidget* owner)
{
    // QPointer becomes null when the owner is deleted, so a launcher called later passes no parent
    // rather than a dangling pointer.
    const QPointer<QWidget> mainWindow(owner);
    state.ShowScanReferences = [&state, mainWindow] { ShowScanReferences(state, mainWindow); };
    state.ShowScanRelatives
        = [&state, mainWindow](EditAction Operation, bool MarkedEntries, const std::string& FileKey,
              const std::string& RecordKey, const std::string& SubRecordKey, const std::string& RecordType) {
              ShowScanRelatives(
                  state, Operation, MarkedEntries, FileKey, RecordKey, SubRecordKey, RecordType, mainWindow);
          };
    state.ShowReferences = [&state, mainWindow](const std::string& FileKey, const std::string& RecordID,
                               const std::string& RecordType) {
        // Only an frmMain owner gets a browser host; any other owner, or one already destroyed,
        // gives ShowReferences none.
        auto* main = qobject_cast<frmMain*>(mainWindow.data());
        (void)ShowReferences(state, FileKey, RecordID, RecordType,
            main ? std::make_shared<MainWindowBrowserHost>(*main) : nullptr, mainWindow);
    };
    state.ShowDump = [&state, mainWindow] { ShowDump(state, mainWindow); };
    state.ShowSupportFiles = [&state, mainWindow] { ShowSupportFiles(state, mainWindow); };
}

void DisconnectDialogLaunchers(ApplicationState& state)
{
    state.ShowScanReferences = nullptr;
    state.ShowScanRelatives = nullptr;
    state.ShowReferences = nullptr;
    state.ShowDump = nullptr;
    state.ShowSupportFiles = nullptr;
}

} // namespace sorlent
