/*
 * Works out where the setup program installs and where it reads from: the editor's program folder,
 * from a portable-copy check or the XDG data directory, and the two folders where the index files
 * may lie. FromProcess reads HOME and XDG_DATA_HOME, falling back to the password database when
 * HOME is empty.
 */
#include "setup/InstallLocations.h"

#include <QDir>
#include <QFileInfo>

#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace tallisk {

namespace {

QString HomeFromPasswordDatabase()
{
    // sysconf returns -1 when the system sets no limit; 16384 bytes are used then.
    const long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry {};
    passwd* found = nullptr;
    // A failed lookup, a missing entry or a missing home folder gives an empty text.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found
        || !found->pw_dir)
        return {};
    return QFile::decodeName(found->pw_dir);
}

bool IsPortableFolder(const QString& folder)
{
    // Both needed: a file (not a folder) named ESTemplate.ini, and write access for this process.
    return !folder.isEmpty() && QFileInfo(QDir(folder).filePath(QStringLiteral("ESTemplate.ini"))).isFile()
        && ::access(QFile::encodeName(folder).constData(), W_OK) == 0;
}

} // namespace

SetupEnvironment SetupEnvironment::FromProcess()
{
    SetupEnvironment environment;
    environment.Home = qEnvironmentVariable("HOME");
    if (environment.Home.isEmpty())
        environment.Home = HomeFromPasswordDatabase();
    environment.XdgDataHome = qEnvironmentVariable("XDG_DATA_HOME");
    return environment;
}

QString WithTrailingSlash(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QString DefaultInstallFolder(const QString& appPath, const SetupEnvironment& environment)
{
    if (IsPortableFolder(appPath))
        return WithTrailingSlash(appPath);
    // A relative XDG_DATA_HOME is invalid by the base-directory rules and is ignored.
    const QString dataHome = QDir::isAbsolutePath(environment.XdgDataHome)
        ? environment.XdgDataHome
        : QDir(environment.Home).filePath(QStringLiteral(".local/share"));
    // E.g. XDG_DATA_HOME unset and HOME "/home/u" give "/home/u/.local/share/sorlent/".
    return WithTrailingSlash(QDir(dataHome).filePath(QStringLiteral("sorlent")));
}

QStringList IndexSourceFolders(const QString& appPath)
{
    const QDir app(appPath);
    // E.g. appPath "/opt/x/bin" gives "/opt/x/bin/Indices", then "/opt/x/share/sorlent/Indices".
    return { app.filePath(QStringLiteral("Indices")),
        QDir::cleanPath(app.filePath(QStringLiteral("../share/sorlent/Indices"))) };
}

} // namespace tallisk
