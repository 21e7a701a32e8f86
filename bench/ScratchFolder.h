#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace sorlent::bench {

/// A fresh folder under the system's temporary folder for the files a driver writes, removed with its
/// content when the object goes. Its path is empty when the folder could not be made.
class ScratchFolder
{
public:
    explicit ScratchFolder(std::string_view prefix)
    {
        std::string pattern
            = (std::filesystem::temp_directory_path() / (std::string(prefix) + "XXXXXX")).string();
        if (::mkdtemp(pattern.data()))
            path_ = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& Path() const noexcept { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace sorlent::bench
