#pragma once

#include "config/Config.h"
#include "support/TempDir.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace sorlent::test {

/// Writes `text` byte for byte as the file `name` in `folder` and returns its path.
inline std::filesystem::path WriteText(
    const TempDir& folder, const std::string& name, const std::string& text)
{
    const auto file = folder / name;
    std::ofstream(file, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
    return file;
}

/// The whole content of a file as text, byte for byte.
inline std::string ReadText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// The configuration as Save writes it, with "|" for the line ends.
inline std::string SavedText(const Config& config)
{
    auto text = config.ToText();
    for (auto at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
        text.replace(at, 2, "|");
    return text;
}

/// The names of the entries of a folder, sorted.
inline std::vector<std::string> FolderEntries(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace sorlent::test
