#pragma once

#include "platform/Environment.h"

#include <filesystem>
#include <functional>
#include <string_view>
#include <system_error>

namespace sorlent {

/// The file whose presence beside the executable makes the executable's folder the program folder.
inline constexpr std::string_view PortableMarkerFile = "ESTemplate.ini";

/// The program folder in use and the first failure met while filling it: the file or folder that
/// could not be made, and why (no error when all went well).
struct ProgramFolderSetup
{
    std::filesystem::path Folder;
    std::filesystem::path FailedFile;
    std::error_code Error;
};

/// Whether the running process may write into `folder`.
[[nodiscard]] bool FolderIsWritable(const std::filesystem::path& folder);

/// Finds the program folder: the folder that holds the format template and the settings and below which
/// the working folders are made.
///
/// It is `executableFolder` when "ESTemplate.ini" lies in it and the folder is writable (the build tree,
/// a portable copy; `isWritable` tells); such a folder is used as it is. Otherwise it is the user's data
/// folder, $XDG_DATA_HOME/sorlent, or ~/.local/share/sorlent when XDG_DATA_HOME is unset or not absolute.
/// That folder is created when missing and receives every file and folder of `installedDataFolder` that it
/// lacks; a file already there is never replaced, so the user's changes survive every start. Failures
/// do not stop the start: the folder is returned all the same, with the first failure.
[[nodiscard]] ProgramFolderSetup PrepareProgramFolder(const std::filesystem::path& executableFolder,
    const Environment& environment, const std::filesystem::path& installedDataFolder,
    const std::function<bool(const std::filesystem::path&)>& isWritable = FolderIsWritable);

/// The folder of the running executable; empty when it cannot be found.
[[nodiscard]] std::filesystem::path ExecutableFolder();

/// The data folder of an installed program: share/sorlent beside the folder that holds the executable.
[[nodiscard]] std::filesystem::path InstalledDataFolder(const std::filesystem::path& executableFolder);

} // namespace sorlent
