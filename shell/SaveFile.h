#pragma once

namespace sorlent {

class frmMain;

/// The main window's save routine for the current file (the file of CurrentFileKey when it starts).
///
/// The record form's pending edits are committed, the editor window is unloaded and the main window
/// locked for the time of the save. The save dialog "Save File As" chooses the file name when
/// `ForceSaveAs` is set, when the file was never written (a new file, a clipboard file) and when it is one
/// of the game's master files; it opens in the game's "Data Files" folder ("Saves" for a saved game) and
/// proposes a numbered name that is free in the folder it opens in. No file is ever written over one of the
/// game's master files: such a name is refused with a message. The previous file is kept as a backup (its
/// name followed by ".bak").
///
/// After a save through the dialog the file keeps its key but takes the chosen path and title, gets a
/// recent-files entry, and a clipboard file becomes an ordinary file while a new, empty clipboard file
/// takes its place. A completed save clears Changed and sets FileExists.
///
/// Cancel in the dialog ends it silently; a refused name and a failed save are reported, and leave the
/// file with its names, its flags and its changes as they were, and the files on disk untouched. On every
/// path the file buttons are rebuilt with the file's button pressed, the status text shows its path and
/// the editor window is loaded again. Returns whether the file was saved.
bool SaveFile(frmMain& main, bool ForceSaveAs);

} // namespace sorlent
