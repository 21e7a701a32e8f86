/*
 * Reads the prefix's system.reg once and answers key and value queries from it. KeyViews builds
 * the candidate paths, the Wow6432Node twin first, and both lookups walk them in order, stopping
 * at the first key that has what is asked.
 */
#include "platform/Registry.h"

#include "model/LittleEndian.h"

#include <utility>
#include <vector>

namespace sorlent {

namespace {

constexpr std::string_view SoftwareKey = "Software";

/// The places a key is looked for, in order: its twin below "Software\Wow6432Node" when the key lies
/// below "Software", then the key itself.
std::vector<std::string> KeyViews(std::string_view subKey)
{
    std::string_view rest = subKey;
    // Leading backslashes are dropped so "\Software\X" and "Software\X" name the same key.
    while (rest.starts_with('\\'))
        rest.remove_prefix(1);
    std::vector<std::string> views;
    // Requiring a backslash after "Software" keeps "Software" alone or "SoftwareX" from getting a
    // twin; "software\Game" gives "Software\Wow6432Node\Game".
    if (rest.size() > SoftwareKey.size() && rest[SoftwareKey.size()] == '\\'
        && EqualsNoCase(rest.substr(0, SoftwareKey.size()), SoftwareKey))
        views.push_back(
            std::string(SoftwareKey) + "\\Wow6432Node" + std::string(rest.substr(SoftwareKey.size())));
    views.emplace_back(rest);
    return views;
}

} // namespace

Registry::Registry(std::filesystem::path prefixFolder)
    : prefixFolder_(std::move(prefixFolder))
    , hive_(WineRegistryFile::Load(prefixFolder_ / "system.reg"))
{ }

bool Registry::RegKeyExists(std::string_view subKey) const
{
    for (const auto& key : KeyViews(subKey))
        if (hive_.KeyExists(key))
            return true;
    return false;
}

RegResult Registry::RegReadValue(std::string_view subKey, std::string_view valueName) const
{
    for (const auto& key : KeyViews(subKey)) {
        const WineRegistryFile::Value* value = hive_.FindValue(key, valueName);
        if (!value)
            continue;
        if (value->Type == RegTypeText)
            return value->Text();
        if (value->Type == RegTypeNumber && value->Data.size() == 4)
            return ReadLE<std::int32_t>(value->Data, 0);
        // A value found with another type, or a number not four bytes long, ends the search with
        // empty text instead of trying the next key.
        return std::string();
    }
    return std::string();
}

} // namespace sorlent
