/*
 * Builds the names of index files. IdIndexPath refuses names that could leave the index folder,
 * then finds the ".idx" entry without regard to case. RefIndexFileName joins a cleaned, shortened
 * title with eight hex digits of a hash of the file key, so the same key always yields the same
 * name.
 */
#include "engine/IndexFileNames.h"

#include "platform/WindowsPath.h"

#include <array>
#include <cstdint>

namespace sorlent {

namespace {

/// Leaves room for the hash and the extension within the 255 bytes a file name may have.
constexpr std::size_t MaxTitleBytes = 200;

// Each byte is taken as unsigned, so bytes above 0x7F hash alike whether char is signed or not.
std::uint32_t Fnv1a32(std::string_view text) noexcept
{
    std::uint32_t hash = 2166136261u;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

std::string Hex8(std::uint32_t value)
{
    static constexpr std::array<char, 16> digits
        = { '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'a', 'b', 'c', 'd', 'e', 'f' };
    std::string text(8, '0');
    // Fills from the last digit back, shifting four bits each step, so 0x1A gives "0000001a".
    for (int i = 7; i >= 0; --i, value >>= 4)
        text[static_cast<std::size_t>(i)] = digits[value & 0xF];
    return text;
}

} // namespace

bool IsSafeIndexName(std::string_view name) noexcept
{
    // The three-character view keeps the NUL in the set; a plain literal would end before it.
    return !name.empty() && name != "." && name != ".."
        && name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::optional<std::filesystem::path> IdIndexPath(
    const std::filesystem::path& indexFolder, std::string_view name)
{
    if (indexFolder.empty() || !IsSafeIndexName(name))
        return std::nullopt;
    return FindBelowNoCase(indexFolder, { std::string(name) + std::string(IdIndexExtension) });
}

std::string RefIndexFileName(std::string_view fileTitle, std::string_view fileKey)
{
    std::string name(fileTitle.substr(0, MaxTitleBytes));
    for (auto& c : name) {
        if (c == '/' || c == '\0')
            c = '_';
    }
    if (!name.empty())
        name += '.';
    name += Hex8(Fnv1a32(fileKey));
    name += RefIndexExtension;
    return name;
}

} // namespace sorlent
