#pragma once

#include <QFileDialog>
#include <QString>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace sorlent {

/// A filter of the open and save dialogs: the text the dialog shows, then the patterns, each extension
/// matched in any case ("*.[eE][sS][mM]"), as Windows matches them. No extension gives "*". A dialog that
/// hides filter details shows the text alone.
[[nodiscard]] QString FileDialogFilter(const char* shown, std::initializer_list<const char*> extensions);
[[nodiscard]] QString FileDialogFilter(const QString& shown, const std::vector<std::string>& extensions);

/// Sets up the open or save dialog `cdlg` of the main window: its name, its caption `title`, the program's
/// own dialog (not the desktop's, so that it behaves alike everywhere) without filter details, the mode
/// and the folder it starts in.
void PrepareFileDialog(QFileDialog& cdlg, const char* title, QFileDialog::AcceptMode acceptMode,
    QFileDialog::FileMode fileMode, const std::filesystem::path& folder);

/// A path as the file dialogs show it, and a path they chose as the file system names it.
[[nodiscard]] QString DialogPath(const std::filesystem::path& path);
[[nodiscard]] std::filesystem::path ChosenPath(const QString& chosen);

} // namespace sorlent
