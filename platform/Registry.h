#pragma once

#include "platform/WineRegistryFile.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

namespace sorlent {

/// What a registry value read gives: its text, its 32-bit number, or empty text for a missing value or a
/// value of any other type.
using RegResult = std::variant<std::string, std::int32_t>;

/// The local-machine hive of a Wine prefix, read once from the prefix's "system.reg" when this object is
/// made; a prefix without that file has no keys.
///
/// A 32-bit program in a 64-bit prefix finds the keys below "Software" under "Software\Wow6432Node", and
/// that is where such a game's installer writes them. So a key below "Software" is looked for there
/// first and then as written; a value is taken from the first of the two keys that has it.
class Registry
{
public:
    explicit Registry(std::filesystem::path prefixFolder);

    [[nodiscard]] const std::filesystem::path& PrefixFolder() const noexcept { return prefixFolder_; }

    /// True when the key (names separated by backslashes, any case) exists.
    [[nodiscard]] bool RegKeyExists(std::string_view subKey) const;
    /// The value `valueName` of the key: a text value cut at its first NUL character, or a number value.
    [[nodiscard]] RegResult RegReadValue(std::string_view subKey, std::string_view valueName) const;

private:
    std::filesystem::path prefixFolder_;
    WineRegistryFile hive_;
};

} // namespace sorlent
