#pragma once

#include "app/ApplicationState.h"
#include "platform/Registry.h"
#include "shell/Startup.h"
#include "support/DataFileBuilder.h"
#include "support/ScriptedMessageService.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace sorlent::test {

/// Names `prefix` in WINEPREFIX while it lives, so that the dialogs read the registry of a test's prefix.
class ScopedWinePrefix
{
public:
    explicit ScopedWinePrefix(const std::filesystem::path& prefix)
    {
        if (const char* previous = std::getenv("WINEPREFIX"))
            previous_ = previous;
        setenv("WINEPREFIX", prefix.c_str(), 1);
    }
    ~ScopedWinePrefix()
    {
        if (previous_)
            setenv("WINEPREFIX", previous_->c_str(), 1);
        else
            unsetenv("WINEPREFIX");
    }
    ScopedWinePrefix(const ScopedWinePrefix&) = delete;
    ScopedWinePrefix& operator=(const ScopedWinePrefix&) = delete;

private:
    std::optional<std::string> previous_;
};

inline void WriteTo(const std::filesystem::path& file, const std::string& text)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

/// A program folder with the shipped format template and a Wine prefix whose registry places the game at
/// "C:\Games\Morrowind"; WINEPREFIX names the prefix while the test runs. `Workspace` is the workspace
/// class the program starts with.
template <class Workspace> class GameDataFolderTest : public testing::Test
{
protected:
    GameDataFolderTest()
    {
        namespace fs = std::filesystem;
        fs::copy_file(fs::path(SORLENT_SOURCE_DIR) / "data" / "ESTemplate.ini", folder_ / "ESTemplate.ini");
        fs::create_directories(prefix_ / "drive_c");
        fs::create_directories(prefix_ / "dosdevices");
        fs::create_directory_symlink("../drive_c", prefix_ / "dosdevices" / "c:");
        WriteTo(prefix_ / "system.reg",
            "WINE REGISTRY Version 2\n\n[Software\\\\Bethesda Softworks\\\\Morrowind] 1700000000\n"
            "\"Installed Path\"=\"C:\\\\Games\\\\Morrowind\"\n");
        fs::create_directories(dataFiles_);
        StartProgram(state_, Registry(prefix_));
    }

    TempDir folder_;
    ScriptedMessageService messages_;
    const std::filesystem::path prefix_ = folder_ / "prefix";
    const std::filesystem::path dataFiles_ = prefix_ / "drive_c" / "Games" / "Morrowind" / "Data Files";
    std::shared_ptr<Workspace> files_ = std::make_shared<Workspace>();
    ApplicationState state_ { folder_.Path(), files_ };
    ScopedWinePrefix prefixInUse_ { prefix_ };
};

} // namespace sorlent::test
