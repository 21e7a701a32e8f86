#pragma once

#include "model/Bytes.h"
#include "model/TextCompare.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

namespace sorlent {

/// Type numbers of registry values.
inline constexpr std::uint32_t RegTypeText = 1; ///< a text, stored as UTF-16 with a closing NUL
inline constexpr std::uint32_t RegTypeNumber = 4; ///< a 32-bit little-endian number

/// The keys and values of one registry file as Wine saves it (system.reg, user.reg): section lines
/// "[Software\\\\Vendor\\\\Program] 1700000000" name a key, with the backslashes between its names and
/// other special characters escaped; the lines below give its values as "name"="text", @="default text",
/// "name"=dword:0000002a, "name"=str(2):"text", "name"=hex:01,02 or "name"=hex(7):... with hexadecimal
/// data continued over lines that end in a backslash. Comments (";"), options ("#") and the header line
/// are skipped, and so is a line that cannot be read. Key and value names compare without regard to
/// ASCII case, as the registry's do.
class WineRegistryFile
{
public:
    /// One registry value: its type number and its data as Windows keeps them (texts as UTF-16LE).
    struct Value
    {
        std::uint32_t Type = 0;
        Bytes Data;

        /// The data read as UTF-16LE text, converted to UTF-8 and cut at the first NUL character.
        [[nodiscard]] std::string Text() const;
    };

    /// Reads the keys and values of the file's text.
    [[nodiscard]] static WineRegistryFile Parse(std::string_view text);
    /// Reads and parses `file`; a missing or unreadable file gives a registry without keys.
    [[nodiscard]] static WineRegistryFile Load(const std::filesystem::path& file);

    /// True when the key (names separated by single backslashes) is in the file, as a section of its
    /// own or as the parent of one.
    [[nodiscard]] bool KeyExists(std::string_view key) const;
    /// The value `name` of the key, nothing when the key or the value is missing. An empty name is
    /// the key's default value.
    [[nodiscard]] const Value* FindValue(std::string_view key, std::string_view name) const;

private:
    using Values = std::unordered_map<std::string, Value, NoCaseHash, NoCaseEqual>;
    std::unordered_map<std::string, Values, NoCaseHash, NoCaseEqual> keys_;

    /// The entry of `key`, made with those of all its parents when missing.
    Values& KeyEntry(std::string_view key);
};

} // namespace sorlent
