#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sorlent {

class Config;

/// The settings group listing the Additional Tools, one variable per tool: the title as its name, and
/// "category,path,document flag" as its value.
inline constexpr std::string_view ToolsGroupName = "Tools";
/// The settings group listing the tool categories, one variable per category: the name, and the menu order
/// as its value.
inline constexpr std::string_view ToolFoldersGroupName = "ToolFolders";
/// The category of the tools shown at the top level of the section; compared with its letter case.
inline constexpr std::string_view RootCategory = "Root";

/// The fields of one "Tools" value.
struct ToolEntry
{
    std::string Category;
    std::string Path;
    bool IsDocument = false;
};

/// The fields of a "Tools" value: its text split at every comma (no quoting, no escaping).
[[nodiscard]] std::vector<std::string_view> ToolValueFields(std::string_view value);

/// Splits a "Tools" value at its commas; fields after the third are ignored. Nothing for a malformed value:
/// fewer than three fields, or a third field that reads as no Boolean (see ReadToolFlag).
[[nodiscard]] std::optional<ToolEntry> SplitToolEntry(std::string_view value);

/// A document flag read as a Boolean: "True" or "False" in any letter case, or a decimal number, 0 being
/// False; blanks around it are ignored. Nothing for any other text.
[[nodiscard]] std::optional<bool> ReadToolFlag(std::string_view field);

/// One category of the "ToolFolders" group.
struct ToolCategory
{
    std::string Name;
    std::int32_t Order = 0;

    friend bool operator==(const ToolCategory&, const ToolCategory&) = default;
};

/// The categories of `settings` in menu order: every "ToolFolders" variable except "Root" (exact case),
/// its order read as the leading number of its value rounded half to even, sorted by order with equal
/// orders kept in the group's order. Empty without the group.
[[nodiscard]] std::vector<ToolCategory> ToolCategories(const Config& settings);

/// One tool as the menu shows it: the caption and the whole "Tools" value it starts from.
struct ToolMenuItem
{
    std::string Title;
    std::string Value;

    friend bool operator==(const ToolMenuItem&, const ToolMenuItem&) = default;
};

/// One category submenu and its tools in the order of the "Tools" group.
struct ToolSubmenu
{
    std::string Category;
    std::vector<ToolMenuItem> Tools;
};

/// What the Additional Tools section shows below its separator: the "Root" tools, then one submenu per
/// category in menu order. A tool whose category is neither "Root" nor a category's exact name, and a
/// malformed value, get no item; the settings keep them.
struct ToolsMenuPlan
{
    std::vector<ToolMenuItem> TopLevel;
    std::vector<ToolSubmenu> Submenus;
};

/// The section's contents from `settings`. A missing "Tools" group is added, empty, in memory only.
[[nodiscard]] ToolsMenuPlan PlanToolsMenu(Config& settings);

} // namespace sorlent
