#pragma once

#include "editor/tree/RecordTreeModel.h"
#include "editor/tree/frmLowLevelEdit.h"
#include "shell/MainWindowFixture.h"
#include "shell/OpenFiles.h"
#include "shell/RecentFilesMenu.h"
#include "support/DataFileBuilder.h"

#include <QAction>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace sorlent::test {

/// The program with the shipped format template and a "Data Files" folder in its temporary program folder,
/// its main window shown with the real editor window.
class OpenFilesTest : public MainWindowTest
{
protected:
    OpenFilesTest()
    {
        std::filesystem::copy_file(std::filesystem::path(SORLENT_SOURCE_DIR) / "data" / "ESTemplate.ini",
            folder_ / "ESTemplate.ini", std::filesystem::copy_options::overwrite_existing);
        (void)state_.LoadFormatTemplate();
        std::filesystem::create_directory(dataFiles_);
        state_.DataFilesPath = dataFiles_;
        Start();
    }

    /// Writes a small plug-in named `name` into the data folder: a header and `settings` game settings.
    std::filesystem::path Plugin(const std::string& name, int settings = 1)
    {
        DataFileBuilder builder;
        builder.Header();
        for (int n = 0; n < settings; ++n)
            builder.Record("GMST").SubZ("NAME", "sSetting" + std::to_string(n)).SubZ("STRV", "text");
        return builder.Write(dataFiles_ / name);
    }

    [[nodiscard]] frmLowLevelEdit& Editor() const
    {
        return *dynamic_cast<frmLowLevelEdit*>(window_->CurrentPage());
    }

    /// The open files' keys after the clipboard file, in workspace order.
    [[nodiscard]] std::vector<std::string> OpenKeys() const
    {
        std::vector<std::string> keys;
        for (std::int32_t position = 2; position <= files_->Count(); ++position)
            keys.push_back(files_->Item(position)->FileName);
        return keys;
    }

    [[nodiscard]] std::vector<std::string> RecentPaths() const
    {
        std::vector<std::string> paths;
        for (const auto& entry : RecentFilesMenu::Of(*window_).List().Entries())
            paths.push_back(entry.FileName);
        return paths;
    }

    std::filesystem::path dataFiles_ = folder_ / "Data Files";
};

} // namespace sorlent::test
