#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

namespace sorlent::fuzz {

/// A temporary folder for the files one fuzz target writes and reads, made once per process and removed
/// with its content when the process ends normally.
class ScratchFolder
{
public:
    ScratchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "sorlent-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        path_ = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& Path() const noexcept { return path_; }

    /// Writes `bytes` to the file `name` in the folder, replacing what it held, and returns its path.
    std::filesystem::path Write(const std::string& name, std::span<const std::uint8_t> bytes) const
    {
        const auto path = path_ / name;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out)
            std::abort();
        return path;
    }

private:
    std::filesystem::path path_;
};

} // namespace sorlent::fuzz
