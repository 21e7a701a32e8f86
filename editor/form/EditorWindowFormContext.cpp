#include "editor/form/EditorWindowFormContext.h"

#include "editor/tree/EditorHost.h"
#include "editor/tree/EditorNavigation.h"
#include "editor/tree/RecordTreeView.h"
#include "editor/tree/frmLowLevelEdit.h"

namespace sorlent {

RecordFormContext EditorWindowFormContext(frmLowLevelEdit& window)
{
    // The form belongs to the window, so the window outlives every call the form makes on it.
    return RecordFormContext { .ShownFile = &window.CurrentFile,
        .Tree = &window.TreeModel(),
        .Progress = [&window] { return window.Host().Progress(); },
        .SelectedNode = [&window] { return window.SelectedNode(); },
        .FormNode = &window.FormNode,
        .BuildSuppressed = [&window] { return window.FormBuildSuppressed; },
        .BuildEnded =
            [&window] {
                window.Navigation().UpdateEditCommands();
                window.Tree1()->setFocus();
            } };
}

} // namespace sorlent
