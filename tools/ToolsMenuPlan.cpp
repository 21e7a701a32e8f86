/*
 * Parses the "Tools" and "ToolFolders" settings groups and turns them into the layout of the
 * Additional Tools menu. ToolValueFields, ReadToolFlag and SplitToolEntry read one tool value,
 * rejecting malformed ones. ToolCategories orders the categories. PlanToolsMenu combines both,
 * placing the Root tools at the top level and then one submenu per ordered category.
 */
#include "tools/ToolsMenuPlan.h"

#include "config/Config.h"
#include "config/LeadingNumber.h"
#include "model/TextCompare.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace sorlent {

namespace {

// Accepts any finite decimal, not only whole numbers. A leading "+" is skipped because from_chars
// rejects it, and the text must be consumed to its end. For example, "+2.5" gives 2.5, "1e3" gives
// 1000, "2x" gives nothing, and "inf" gives nothing.
std::optional<double> WholeNumber(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    const char* begin = text.data() + (text.front() == '+' ? 1 : 0);
    const char* end = text.data() + text.size();
    double number = 0;
    const auto [stop, error] = std::from_chars(begin, end, number, std::chars_format::general);
    if (error != std::errc() || stop != end || !std::isfinite(number))
        return std::nullopt;
    return number;
}

} // namespace

// Always returns at least one field. "" gives one empty field, "a,,b" gives three, and "a," gives
// "a" plus an empty field. The views point into `value`, which must outlive them.
std::vector<std::string_view> ToolValueFields(std::string_view value)
{
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const auto comma = value.find(',', start);
        if (comma == std::string_view::npos) {
            fields.push_back(value.substr(start));
            return fields;
        }
        fields.push_back(value.substr(start, comma - start));
        start = comma + 1;
    }
}

std::optional<bool> ReadToolFlag(std::string_view field)
{
    field = TrimSpaces(field);
    if (EqualsNoCase(field, "True"))
        return true;
    if (EqualsNoCase(field, "False"))
        return false;
    if (const auto number = WholeNumber(field))
        return *number != 0;
    return std::nullopt;
}

std::optional<ToolEntry> SplitToolEntry(std::string_view value)
{
    const auto fields = ToolValueFields(value);
    if (fields.size() < 3)
        return std::nullopt;
    const auto isDocument = ReadToolFlag(fields[2]);
    if (!isDocument)
        return std::nullopt;
    return ToolEntry { std::string(fields[0]), std::string(fields[1]), *isDocument };
}

std::vector<ToolCategory> ToolCategories(const Config& settings)
{
    std::vector<ToolCategory> categories;
    const auto group = settings.Groups().Item(ToolFoldersGroupName);
    if (!group)
        return categories;
    for (const auto& variable : group->Variables()) {
        // Only the exact spelling "Root" is excluded, so an entry named "root" becomes a submenu
        // of its own.
        if (variable->Name != RootCategory)
            categories.push_back({ variable->Name, LeadingWholeNumber(variable->Value) });
    }
    // stable_sort keeps entries with equal order values in the group's own order.
    std::stable_sort(categories.begin(), categories.end(),
        [](const ToolCategory& a, const ToolCategory& b) { return a.Order < b.Order; });
    return categories;
}

ToolsMenuPlan PlanToolsMenu(Config& settings)
{
    (void)settings.AddGroup(ToolsGroupName);
    // Item is used without a null check, relying on the AddGroup call just above.
    const auto tools = settings.Groups().Item(ToolsGroupName);

    // Each value is split once; a malformed one gives no item anywhere.
    std::vector<std::pair<std::string, ToolMenuItem>> listed;
    for (const auto& variable : tools->Variables()) {
        if (const auto entry = SplitToolEntry(variable->Value))
            listed.push_back({ entry->Category, { variable->Name, variable->Value } });
    }

    ToolsMenuPlan plan;
    const auto toolsOf = [&listed](std::string_view category) {
        std::vector<ToolMenuItem> items;
        for (const auto& [itsCategory, item] : listed)
            if (itsCategory == category)
                items.push_back(item);
        return items;
    };
    plan.TopLevel = toolsOf(RootCategory);
    for (ToolCategory& category : ToolCategories(settings)) {
        auto items = toolsOf(category.Name);
        // A category with no tools still gets a submenu, with an empty Tools list.
        plan.Submenus.push_back({ std::move(category.Name), std::move(items) });
    }
    return plan;
}

} // namespace sorlent
