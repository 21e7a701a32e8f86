/*
 * Puts the ToolStarter interface onto Qt and the desktop: StartProgram turns the arguments and
 * paths into Qt strings and starts a detached QProcess, OpenDocument hands the file to
 * OpenWithDesktop, and FindWine looks up the wine command on the search path.
 */
#include "tools/DesktopToolStarter.h"

#include "platform/FileOpener.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace sorlent {

namespace {

QString PathText(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

} // namespace

std::string DesktopToolStarter::StartProgram(const std::filesystem::path& program,
    const std::vector<std::string>& arguments, const std::filesystem::path& folder)
{
    QStringList argumentList;
    for (const std::string& argument : arguments)
        argumentList << QString::fromStdString(argument);
    QProcess process;
    process.setProgram(PathText(program));
    process.setArguments(argumentList);
    process.setWorkingDirectory(PathText(folder));
    // A detached start does not wait, and the started program keeps running after the local
    // QProcess object is destroyed on return; the empty string is the interface's sign of success.
    if (process.startDetached())
        return {};
    // The failure text names the program and adds the reason QProcess reported for the failed
    // start.
    return PathText(program).toStdString() + " could not be started: " + process.errorString().toStdString();
}

bool DesktopToolStarter::OpenDocument(const std::filesystem::path& document)
{
    return OpenWithDesktop(document);
}

std::filesystem::path FindWine()
{
    // findExecutable gives an empty string when no wine is found, so the path is empty, which
    // PlanToolLaunch reads as no Wine installed.
    return QStandardPaths::findExecutable(QStringLiteral("wine")).toStdString();
}

} // namespace sorlent
