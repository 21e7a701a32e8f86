#pragma once

#include "support/QtPrinting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tallisk::test {

/// A temporary root holding the setup program's folder "app" (whose "Indices" the tests fill) and an
/// editor's program folder "editor". Paths are given relative to the root.
class SetupFolders
{
public:
    SetupFolders()
    {
        EXPECT_TRUE(root_.isValid());
        MakeFolder(QStringLiteral("app"));
        MakeFolder(QStringLiteral("editor"));
    }

    [[nodiscard]] QString Path(const QString& relative) const { return root_.filePath(relative); }
    [[nodiscard]] QString AppPath() const { return Path(QStringLiteral("app")); }
    [[nodiscard]] QString EditorFolder() const { return Path(QStringLiteral("editor")); }
    [[nodiscard]] QString InstalledIndices() const { return Path(QStringLiteral("editor/Indices")); }

    void MakeFolder(const QString& relative) const
    {
        ASSERT_TRUE(QDir().mkpath(Path(relative))) << relative.toStdString();
    }

    /// Writes `content` to the file `relative`, making its folder.
    void Write(const QString& relative, const QByteArray& content) const
    {
        MakeFolder(QFileInfo(relative).path());
        QFile file(Path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << relative.toStdString();
        file.write(content);
    }

    /// The content of the file `relative`; empty when it cannot be read.
    [[nodiscard]] QByteArray Read(const QString& relative) const
    {
        QFile file(Path(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    /// Every entry of the folder `relative`, hidden ones included, sorted by name.
    [[nodiscard]] QStringList Entries(const QString& relative) const
    {
        return QDir(Path(relative))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }

private:
    QTemporaryDir root_;
};

} // namespace tallisk::test
