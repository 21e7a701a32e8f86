#pragma once

#include "setup/InstallLocations.h"
#include "setup/SetupFolders.h"

#include <QDir>
#include <QFile>

#include <vector>

namespace tallisk::test {

/// What lies beside the setup program under the name "ESTemplate.ini".
enum class Template
{
    None,
    File,
    Folder,
};

/// One arrangement of the setup program's folder and environment, and the editor's program folder that
/// follows from it (with a trailing "/").
struct DefaultFolderCase
{
    const char* Name;
    Template Beside;
    SetupEnvironment Environment;
    QString Expected;
};

/// The cases of the program-folder rule over `folders`, whose "app" is the setup program's folder.
inline std::vector<DefaultFolderCase> DefaultFolderCases(const SetupFolders& folders)
{
    const QString home = folders.Path("home");
    const SetupEnvironment xdgSet { home, folders.Path("xdg") };
    const SetupEnvironment xdgUnset { home, QString() };
    const SetupEnvironment xdgRelative { home, QStringLiteral("relative/data") };
    const QString userFolder = home + "/.local/share/sorlent/";
    return {
        { "a portable copy", Template::File, xdgSet, folders.AppPath() + "/" },
        { "XDG_DATA_HOME set", Template::None, xdgSet, folders.Path("xdg/sorlent/") },
        { "XDG_DATA_HOME unset", Template::None, xdgUnset, userFolder },
        { "XDG_DATA_HOME relative", Template::None, xdgRelative, userFolder },
        { "a folder named like the template", Template::Folder, xdgUnset, userFolder },
    };
}

/// Puts into "app" what the case has beside the program.
inline void ArrangeAppFolder(const SetupFolders& folders, const DefaultFolderCase& each)
{
    const QString marker = folders.Path("app/ESTemplate.ini");
    QFile::remove(marker);
    QDir().rmdir(marker);
    if (each.Beside == Template::File)
        folders.Write("app/ESTemplate.ini", "[Template]\n");
    else if (each.Beside == Template::Folder)
        folders.MakeFolder("app/ESTemplate.ini");
}

} // namespace tallisk::test
