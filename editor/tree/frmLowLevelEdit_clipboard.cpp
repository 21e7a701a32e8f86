// frmLowLevelEdit: the clipboard commands the main window forwards, carried out by the window's
// ClipboardCommands.

#include "editor/tree/frmLowLevelEdit.h"

namespace sorlent {

void frmLowLevelEdit::CopyCutDelete(EditAction Action)
{
    clipboard_->CopyCutDelete(Action, std::string(), std::string());
}

void frmLowLevelEdit::Paste(bool MergeRecords, bool PasteInto)
{
    clipboard_->Paste(MergeRecords, PasteInto, std::string());
}

void frmLowLevelEdit::ClearClipboard()
{
    clipboard_->ClearClipboard();
}

} // namespace sorlent
