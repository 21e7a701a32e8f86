#pragma once

#include "config/Config.h"
#include "tools/ToolsMenuPlan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <string>
#include <utility>
#include <vector>

namespace sorlent::test {

using SettingLines = std::vector<std::pair<std::string, std::string>>;

/// Adds the group `group` to `settings` with the variables `lines` in their order.
inline void AddToolGroup(Config& settings, std::string_view group, const SettingLines& lines)
{
    ASSERT_EQ(settings.AddGroup(group), 0);
    for (const auto& [name, value] : lines)
        ASSERT_EQ(settings.AddVar(group, name, value), 0);
}

/// Writes `text` as the file `file`, made executable by its owner when `executable`.
inline void WriteToolFile(const std::filesystem::path& file, const std::string& text, bool executable)
{
    std::ofstream(file) << text;
    if (executable)
        std::filesystem::permissions(
            file, std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
}

} // namespace sorlent::test
