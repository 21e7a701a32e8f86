#pragma once

#include "engine/esfile.h"
#include "shell/OpenFilesFixture.h"
#include "support/ModalDriver.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>

#include <filesystem>
#include <functional>
#include <optional>

namespace sorlent::test {

/// What the save dialog showed.
struct SaveDialogSeen
{
    QString Title;
    QString Folder;
    QString Proposal;
    QStringList Filters;
};

/// The program with the shipped template, its game folder the temporary program folder (holding "Data
/// Files" and "Saves"), the real editor window, and helpers that answer the save dialog.
class SavingTest : public OpenFilesTest
{
protected:
    SavingTest() { std::filesystem::create_directory(saves_); }

    /// Writes a data file of `fileTypeCode` (0 plug-in, 1 master, 32 saved game) with one game setting.
    std::filesystem::path DataFile(const std::filesystem::path& path, std::int32_t fileTypeCode = 0)
    {
        DataFileBuilder builder;
        builder.Header(fileTypeCode).Record("GMST").SubZ("NAME", "sSetting").SubZ("STRV", "text");
        return builder.Write(path);
    }

    /// Opens a file from disk, shows it and marks it changed.
    std::shared_ptr<esfile> OpenChanged(const std::filesystem::path& path)
    {
        OpenFileList(*window_, { path });
        const auto file = files_->Item(path.string());
        file->MarkChanged();
        return file;
    }

    /// Adds a changed new file under `key`, titled `key`, and shows it.
    std::shared_ptr<esfile> NewChanged(const std::string& key)
    {
        const auto file = Open(key, key);
        file->MarkChanged();
        window_->RefreshFileButtons({});
        window_->ClickFileButton(key);
        return file;
    }

    /// Runs `command`, answering a save dialog by choosing `choice` (replacing a file there when the dialog
    /// asks), or with Cancel when there is none.
    /// Returns what the dialog showed; nothing when no save dialog came.
    std::optional<SaveDialogSeen> AnsweringSaveDialog(
        const std::function<void()>& command, std::optional<std::filesystem::path> choice)
    {
        std::optional<SaveDialogSeen> seen;
        ModalDriver<QFileDialog> driver([&](QFileDialog& dialog) {
            seen = SaveDialogSeen { dialog.windowTitle(), dialog.directory().absolutePath(),
                dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text(), dialog.nameFilters() };
            // The user confirms replacing a file that exists.
            dialog.setOption(QFileDialog::DontConfirmOverwrite);
            if (choice)
                ChooseFile(dialog, *choice);
            else
                dialog.reject();
        });
        command();
        return seen;
    }

    [[nodiscard]] QString StatusText() const
    {
        return window_->findChild<QLabel*>(QStringLiteral("Status1Text"))->text();
    }

    [[nodiscard]] static QString Text(const std::filesystem::path& path)
    {
        return QString::fromStdString(path.string());
    }

    std::filesystem::path saves_ = folder_ / "Saves";
};

} // namespace sorlent::test
