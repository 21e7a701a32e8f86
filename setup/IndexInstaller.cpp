#include "setup/IndexInstaller.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace tallisk {

namespace {

constexpr qint64 ChunkSize = qint64 { 1 } << 20;

/// Copies `source` over `target` through a temporary file beside the target. Returns why it failed, or
/// an empty text.
QString CopyIntoPlace(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return in.errorString();
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return out.errorString();
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(ChunkSize);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            return in.errorString();
        if (out.write(chunk) != chunk.size())
            return out.errorString();
    }
    if (!out.commit())
        return out.errorString();
    return {};
}

/// Makes `folder` unless it is a folder already. Returns why it failed, or an empty text.
QString MakeFolder(const QString& folder)
{
    std::error_code error;
    const std::filesystem::path path(QFile::encodeName(folder).toStdString());
    std::filesystem::create_directory(path, error);
    if (!error && !std::filesystem::is_directory(path, error))
        error = std::make_error_code(std::errc::not_a_directory);
    return error ? QString::fromStdString(error.message()) : QString();
}

} // namespace

IndexInstaller::IndexInstaller(QStringList sourceFolders)
    : sourceFolders_(std::move(sourceFolders))
{ }

bool IndexInstaller::InstallFolderExists(const QString& installDir)
{
    return !installDir.isEmpty() && QFileInfo(installDir).isDir();
}

InstallReport IndexInstaller::Install(const QString& installDir) const
{
    InstallReport report;
    // Both checks run, so that the report names every reason why nothing could be copied.
    const QString targetFolder = QDir(installDir).filePath(QStringLiteral("Indices"));
    const QString folderError = MakeFolder(targetFolder);
    if (!folderError.isEmpty())
        report.Failures
            << QStringLiteral("The folder \"%1\" could not be made: %2.").arg(targetFolder, folderError);

    const auto source = std::find_if(sourceFolders_.begin(), sourceFolders_.end(),
        [](const QString& folder) { return QFileInfo(folder).isDir(); });
    if (source == sourceFolders_.end()) {
        report.Failures << QStringLiteral("No folder of index files was found (looked for \"%1\").")
                               .arg(sourceFolders_.join(QStringLiteral("\", \"")));
    }
    if (!report.Failures.isEmpty())
        return report;

    const QDir sourceDir(*source);
    // Without QDir::Hidden and QDir::System neither dot-files nor broken links are listed.
    const QStringList files = sourceDir.entryList(QDir::Files, QDir::Name);
    if (files.isEmpty()) {
        report.Failures << QStringLiteral("The folder \"%1\" holds no index files.").arg(*source);
        return report;
    }
    report.Found = files.size();
    const QDir targetDir(targetFolder);
    for (const QString& name : files) {
        const QString error = CopyIntoPlace(sourceDir.filePath(name), targetDir.filePath(name));
        if (error.isEmpty())
            report.Copied << name;
        else
            report.Failures << QStringLiteral("\"%1\" could not be copied: %2.").arg(name, error);
    }
    return report;
}

} // namespace tallisk
