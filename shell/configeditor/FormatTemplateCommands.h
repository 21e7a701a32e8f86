#pragma once

#include <functional>

class QWidget;

namespace sorlent {

class ApplicationState;

/// The main window's "Edit" command for the format template. While data files are open
/// (`dataFilesOpen`) it asks whether to close them; No ends the command. On Yes it calls
/// `CloseAllOpenFiles`, which must empty the clipboard file's records and close every other file (with a
/// save question that cannot be cancelled) and return whether every data file is now closed; when one
/// stays open the command ends. Then the configuration editor edits "ESTemplate.ini" and the template is
/// read again. Returns whether the editor was shown: the caller then has the editor window rebuild its
/// form with the new template.
bool EditFormatTemplate(ApplicationState& state, bool dataFilesOpen,
    const std::function<bool()>& CloseAllOpenFiles, QWidget* owner);

/// What RevertFormatTemplate did.
enum class TemplateRevert
{
    Cancelled, ///< the user answered No; nothing changed
    Failed, ///< the default copy is missing or could not be copied (reported); nothing changed
    Reloaded, ///< the default copy replaced the template, which was read again
    ReloadPending ///< the default copy replaced the template; it is read again once no data file is open
};

/// The main window's "Revert to Default" command for the format template: after a question, copies
/// "ESTemplate.def" of the program folder over "ESTemplate.ini" (a safe write; a missing or uncopyable
/// default copy is reported and changes nothing). The template in memory is then read again, unless data
/// files are open (`dataFilesOpen`): they were read with the current template, so the user is told that
/// the default applies once the files are closed and the template is read again.
TemplateRevert RevertFormatTemplate(ApplicationState& state, bool dataFilesOpen);

} // namespace sorlent
