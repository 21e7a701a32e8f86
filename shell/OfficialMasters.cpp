#include "shell/OfficialMasters.h"

#include "model/TextCompare.h"

#include <algorithm>
#include <system_error>

namespace sorlent {

bool IsOfficialMasterName(std::string_view path)
{
    const std::string capitals = ToUpperAscii(path);
    return std::any_of(OfficialMasterNames.begin(), OfficialMasterNames.end(),
        [&capitals](std::string_view name) { return std::string_view(capitals).ends_with(name); });
}

bool WritesOverOfficialMaster(const std::filesystem::path& target)
{
    if (IsOfficialMasterName(target.string()))
        return true;
    // A save replaces the file a link leads to, so that file's name counts too.
    std::error_code error;
    const auto resolved = std::filesystem::weakly_canonical(target, error);
    return !error && IsOfficialMasterName(resolved.string());
}

} // namespace sorlent
