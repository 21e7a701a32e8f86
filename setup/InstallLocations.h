#pragma once

#include <QString>
#include <QStringList>

namespace tallisk {

/// The environment variables that decide where the editor keeps its program folder. An empty text means
/// the variable is unset or empty.
struct SetupEnvironment
{
    QString Home;
    QString XdgDataHome;

    /// The running process's values; a missing HOME falls back to the user's entry in the password
    /// database, as the editor does.
    [[nodiscard]] static SetupEnvironment FromProcess();
};

/// `folder` with a "/" at its end (added only when it has none).
[[nodiscard]] QString WithTrailingSlash(const QString& folder);

/// The editor's program folder as the editor itself finds it, with a trailing "/": `appPath` when
/// "ESTemplate.ini" lies in it as a file and the folder is writable (a portable copy, or a build folder
/// holding both programs); otherwise $XDG_DATA_HOME/sorlent, or ~/.local/share/sorlent when XDG_DATA_HOME
/// is unset or not an absolute path.
[[nodiscard]] QString DefaultInstallFolder(const QString& appPath, const SetupEnvironment& environment);

/// Where the prepared index files are looked for, in order: the "Indices" folder beside the setup
/// program, then the installed share/sorlent/Indices.
[[nodiscard]] QStringList IndexSourceFolders(const QString& appPath);

} // namespace tallisk
