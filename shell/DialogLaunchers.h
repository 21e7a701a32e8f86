#pragma once

class QWidget;

namespace sorlent {

class ApplicationState;

/// Fills the state's dialog launchers, through which windows of other folders open the dialogs that the
/// main window owns, with dialogs owned by `owner`.
void ConnectDialogLaunchers(ApplicationState& state, QWidget* owner);
/// Empties them again when the owner goes.
void DisconnectDialogLaunchers(ApplicationState& state);

} // namespace sorlent
