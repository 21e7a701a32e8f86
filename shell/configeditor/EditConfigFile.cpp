/*
 * Points the current configuration at a program-folder file, or clears it, runs the editor
 * modally, then rereads the format template when that was the file.
 */
#include "shell/configeditor/EditConfigFile.h"

#include "app/ApplicationState.h"
#include "config/ProgramFiles.h"
#include "model/TextCompare.h"
#include "shell/configeditor/frmConfig.h"

namespace sorlent {

void EditConfigFile(ApplicationState& state, const std::string& fileName, QWidget* owner)
{
    if (fileName.empty()) {
        state.CurrentConfigPath.clear();
        state.CurrentConfigTitle.clear();
    } else {
        state.CurrentConfigPath = state.ProgramFile(fileName).string();
        state.CurrentConfigTitle = fileName;
    }
    {
        // Scoped so that the editor is destroyed before the template is read again.
        frmConfig editor(state, owner);
        editor.exec();
    }
    if (EqualsNoCase(fileName, FormatTemplateFileName))
        (void)state.LoadFormatTemplate();
}

} // namespace sorlent
