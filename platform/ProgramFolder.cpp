#include "platform/ProgramFolder.h"

#include <unistd.h>

namespace sorlent {

namespace fs = std::filesystem;

namespace {

bool IsPortableFolder(const fs::path& folder, const std::function<bool(const fs::path&)>& isWritable)
{
    std::error_code error;
    return !folder.empty() && fs::is_regular_file(folder / PortableMarkerFile, error) && isWritable(folder);
}

fs::path UserDataFolder(const Environment& environment)
{
    // A relative XDG_DATA_HOME is invalid by the base-directory rules and is ignored.
    const fs::path dataHome = fs::path(environment.XdgDataHome).is_absolute()
        ? fs::path(environment.XdgDataHome)
        : fs::path(environment.Home) / ".local" / "share";
    return dataHome / "sorlent";
}

/// Copies `source` to `target` through a temporary file beside the target that is renamed into place,
/// so the target is either absent or complete. The temporary name is fixed, so a copy that an
/// interrupted start left behind is overwritten by the next one.
std::error_code CopyIntoPlace(const fs::path& source, const fs::path& target)
{
    const fs::path partial = target.parent_path() / ("." + target.filename().string() + ".partial");
    std::error_code error;
    fs::copy_file(source, partial, fs::copy_options::overwrite_existing, error);
    if (!error)
        fs::rename(partial, target, error);
    if (error) {
        std::error_code ignored;
        fs::remove(partial, ignored);
    }
    return error;
}

/// Copies what `installed` has and `setup.Folder` lacks, noting the first failure in `setup`; see
/// PrepareProgramFolder.
void FillFolder(ProgramFolderSetup& setup, const fs::path& installed)
{
    const fs::path& folder = setup.Folder;
    const auto note = [&setup](const fs::path& file, std::error_code error) {
        if (error && !setup.Error) {
            setup.FailedFile = file;
            setup.Error = error;
        }
    };

    std::error_code error;
    fs::create_directories(folder, error);
    note(folder, error);
    if (!fs::is_directory(installed, error))
        return;

    fs::recursive_directory_iterator entries(installed, error);
    note(installed, error);
    for (; !error && entries != fs::recursive_directory_iterator(); entries.increment(error)) {
        const fs::path target = folder / entries->path().lexically_relative(installed);
        std::error_code status;
        if (fs::exists(fs::symlink_status(target, status)))
            continue;
        if (entries->is_directory(status)) {
            fs::create_directory(target, status);
            note(target, status);
        } else if (entries->is_regular_file(status)) {
            note(target, CopyIntoPlace(entries->path(), target));
        }
    }
    note(installed, error);
}

} // namespace

bool FolderIsWritable(const fs::path& folder)
{
    return ::access(folder.c_str(), W_OK) == 0;
}

ProgramFolderSetup PrepareProgramFolder(const fs::path& executableFolder, const Environment& environment,
    const fs::path& installedDataFolder, const std::function<bool(const fs::path&)>& isWritable)
{
    ProgramFolderSetup setup;
    if (IsPortableFolder(executableFolder, isWritable)) {
        setup.Folder = executableFolder;
    } else {
        setup.Folder = UserDataFolder(environment);
        FillFolder(setup, installedDataFolder);
    }
    return setup;
}

fs::path ExecutableFolder()
{
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : executable.parent_path();
}

fs::path InstalledDataFolder(const fs::path& executableFolder)
{
    return executableFolder.parent_path() / "share" / "sorlent";
}

} // namespace sorlent
