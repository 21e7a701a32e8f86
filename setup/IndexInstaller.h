#pragma once

#include <QString>
#include <QStringList>

namespace tallisk {

/// What an install did: how many index files it found, the names of those it copied and one line for
/// each step that failed.
struct InstallReport
{
    qsizetype Found = 0;
    QStringList Copied;
    QStringList Failures;

    /// True when nothing failed.
    [[nodiscard]] bool Complete() const { return Failures.isEmpty(); }
};

/// Copies the prepared index files into the "Indices" folder of an editor's program folder.
///
/// The files come from the first of the source folders that exists. Every ordinary file of it is copied
/// unchanged: regular files (or links to them) that are not hidden, never folders. Each copy is written to
/// a temporary file in the target folder and renamed over the target, so a failed copy leaves the old
/// file as it was. A file that cannot be copied is noted and the others are still copied; nothing is
/// rolled back.
class IndexInstaller
{
public:
    explicit IndexInstaller(QStringList sourceFolders);

    /// True when `installDir` names an existing folder (an empty name names none).
    [[nodiscard]] static bool InstallFolderExists(const QString& installDir);

    /// Makes the folder "Indices" in `installDir` when it is missing and copies the index files into it.
    [[nodiscard]] InstallReport Install(const QString& installDir) const;

private:
    QStringList sourceFolders_;
};

} // namespace tallisk
