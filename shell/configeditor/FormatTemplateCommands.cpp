/*
 * Two format-template commands for the main window, both reporting through message boxes. Editing
 * first gets the open data files closed through the caller's callback, then runs the configuration
 * editor on the template file. Reverting copies the default copy over the template and rereads it
 * only when no data file is open. The returned value tells the caller whether the template in
 * memory changed.
 */
#include "shell/configeditor/FormatTemplateCommands.h"

#include "app/ApplicationState.h"
#include "config/DefaultCopy.h"
#include "config/ProgramFiles.h"
#include "platform/MessageBoxService.h"
#include "shell/configeditor/EditConfigFile.h"

#include <string>

namespace sorlent {

namespace {

constexpr std::string_view CloseFilesQuestion
    = "All open files must be closed in to edit the format template. "
      "Do you wish to close all open files (Yes) or cancel this process (No)?";
constexpr std::string_view RevertQuestion
    = "Revert to default (install) settings? This will undo all changes you have made to the format template "
      "since installing the editor.";
constexpr std::string_view RevertCaption = "Confirm File Revert";

} // namespace

bool EditFormatTemplate(ApplicationState& state, bool dataFilesOpen,
    const std::function<bool()>& CloseAllOpenFiles, QWidget* owner)
{
    if (dataFilesOpen) {
        // Any answer other than Yes ends the command without showing the editor.
        if (ShowMessage(CloseFilesQuestion, MsgButtons::YesNo, MsgIcon::Question) != MsgAnswer::Yes)
            return false;
        // Open files were read with the template in memory; it must not change under them.
        if (!CloseAllOpenFiles())
            return false;
    }
    EditConfigFile(state, std::string(FormatTemplateFileName), owner);
    return true;
}

TemplateRevert RevertFormatTemplate(ApplicationState& state, bool dataFilesOpen)
{
    if (ShowMessage(RevertQuestion, MsgButtons::YesNo, MsgIcon::Question, RevertCaption) != MsgAnswer::Yes)
        return TemplateRevert::Cancelled;
    // A failure comes back as a non-empty text, which is put into the message; an empty text means
    // the copy succeeded.
    const auto failure = CopyFileSafely(
        state.ProgramFile(FormatTemplateDefaultFileName), state.ProgramFile(FormatTemplateFileName));
    if (!failure.empty()) {
        ShowMessage("The format template could not be reverted to its default. " + failure
                + " The format template was not changed.",
            MsgButtons::OK, MsgIcon::Critical);
        return TemplateRevert::Failed;
    }
    // The file has changed, but the template in memory stays, so open files keep the one they were
    // read with.
    if (dataFilesOpen) {
        ShowMessage("The default format template has been restored. The open files keep using the current "
                    "template; the default applies after all open files are closed and the template is read "
                    "again.",
            MsgButtons::OK, MsgIcon::Information);
        return TemplateRevert::ReloadPending;
    }
    (void)state.LoadFormatTemplate();
    return TemplateRevert::Reloaded;
}

} // namespace sorlent
