#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace sorlent {

class frmMain;

/// "&Open" and the recent-file entries. With `ShowDialog` the open dialog `cdlg` chooses one or more files
/// in the game's "Data Files" folder (Cancel ends the command without a message); without it the one file
/// `FilePath` titled `FileTitle` is opened. See OpenFileList for the reading. Nothing happens while the
/// editor window is busy.
void OpenFiles(frmMain& main, bool ShowDialog, const std::string& FilePath, const std::string& FileTitle);

/// Reads the chosen files into the workspace, from the last to the first, so that the first is shown at
/// the end; a file that is already open is passed over. While a file is read the main window is locked,
/// its file buttons, tool bar and page tabs are disabled and the other windows are put away, with progress
/// in the main window. Each file read gets its file button and a recent-files entry.
///
/// A file that is missing is reported (by the load, with its path). A file that cannot be read completely
/// is reported in one message: what the load found wrong (or "Warning! ... unable to properly load the
/// file ..." when it names nothing) and "The file is not opened."; either is closed again, so that a partly
/// read file can never be saved over its original, and the remaining files are still opened.
void OpenFileList(frmMain& main, const std::vector<std::filesystem::path>& chosen);

} // namespace sorlent
