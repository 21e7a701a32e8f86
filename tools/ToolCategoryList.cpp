/*
 * Keeps the category rows of the categories dialog in memory, from loading the "ToolFolders" group
 * through the edits to OK's write-back. Loading takes each name with the order read from its value
 * and pushes the shared next-order counter above every stored order. AddRow, MoveUp and MoveDown
 * change orders and sort again through SortKeeping, which tells the caller where the touched row
 * ended up. Store rewrites "ToolFolders" in row order and carries renames into the "Tools" values
 * by matching each row's former name. LoadToolCategories should come before the edits, since it
 * fills the OldName that Store's renames rely on.
 */
#include "tools/ToolCategoryList.h"

#include "config/Config.h"
#include "config/LeadingNumber.h"
#include "model/TextCompare.h"
#include "tools/ToolsMenuPlan.h"

#include <algorithm>
#include <limits>
#include <map>
#include <numeric>

namespace sorlent {

ToolCategoryList::ToolCategoryList(std::int32_t& nextOrder)
    : nextOrder_(nextOrder)
{ }

void ToolCategoryList::LoadToolCategories(const Config& settings)
{
    rows_.clear();
    addingRows_ = true;
    if (const auto group = settings.Groups().Item(ToolFoldersGroupName)) {
        for (const auto& variable : group->Variables()) {
            const double order = LeadingNumber(variable->Value);
            rows_.push_back({ variable->Name, order, variable->Name });
            // The counter is shared and may already be higher; otherwise a stored order of 7 makes
            // the next added row get 8.
            if (order >= nextOrder_)
                nextOrder_ = RoundHalfEven(order + 1);
        }
    }
    SortCategories();
}

void ToolCategoryList::SortCategories()
{
    // Stable sorting keeps rows of equal order in their load order.
    std::stable_sort(rows_.begin(), rows_.end(),
        [](const ToolCategoryRow& a, const ToolCategoryRow& b) { return a.Order < b.Order; });
}

// Sorts a list of places rather than the rows themselves, so the old place of `row` can be
// followed: orders [1, 3, 2] with row 2 give places [0, 2, 1], and 1 is returned.
std::size_t ToolCategoryList::SortKeeping(std::size_t row)
{
    std::vector<std::size_t> places(rows_.size());
    std::iota(places.begin(), places.end(), std::size_t { 0 });
    std::stable_sort(places.begin(), places.end(),
        [this](std::size_t a, std::size_t b) { return rows_[a].Order < rows_[b].Order; });
    std::vector<ToolCategoryRow> sorted;
    sorted.reserve(rows_.size());
    std::size_t kept = row;
    for (std::size_t place = 0; place < places.size(); ++place) {
        if (places[place] == row)
            kept = place;
        sorted.push_back(std::move(rows_[places[place]]));
    }
    // Every row was moved into `sorted`, so the moved-from vector is replaced as a whole.
    rows_ = std::move(sorted);
    return kept;
}

bool ToolCategoryList::IsRootRow(std::size_t row) const
{
    return row < rows_.size() && rows_[row].Name == RootCategory;
}

bool ToolCategoryList::AcceptableName(std::string_view name) noexcept
{
    return name.find_first_of(",=") == std::string_view::npos;
}

std::optional<std::size_t> ToolCategoryList::AddRow(std::string_view name)
{
    name = TrimSpaces(name);
    // Adding stays off after the list grew past MaxRowsForAdding, until the next load turns it on
    // again.
    if (!addingRows_ || name.empty() || !AcceptableName(name))
        return std::nullopt;
    // The empty OldName marks the row as added, so Store renames no tool values for it.
    rows_.push_back({ std::string(name), static_cast<double>(nextOrder_), {} });
    // The counter stops at the largest order a settings value can be read as.
    if (nextOrder_ < std::numeric_limits<std::int32_t>::max())
        ++nextOrder_;
    // Loading does not limit the rows: with 30 loaded rows one add still succeeds and makes 31,
    // which is more than 22 and turns adding off.
    if (rows_.size() > MaxRowsForAdding)
        addingRows_ = false;
    return SortKeeping(rows_.size() - 1);
}

bool ToolCategoryList::Rename(std::size_t row, std::string_view name)
{
    name = TrimSpaces(name);
    if (row >= rows_.size() || IsRootRow(row) || !AcceptableName(name))
        return false;
    rows_[row].Name = std::string(name);
    return true;
}

bool ToolCategoryList::Delete(std::size_t row)
{
    if (row >= rows_.size() || IsRootRow(row))
        return false;
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(row));
    return true;
}

// Callers check both places first. The row takes the neighbour's order and the neighbour takes the
// row's order rounded; with row 2.0 and neighbour 1.5, the row gets 1.5 and sorts above. With
// equal orders the stable sort leaves both rows where they were.
std::optional<std::size_t> ToolCategoryList::Exchange(std::size_t row, std::size_t neighbour)
{
    const double order = rows_[row].Order;
    rows_[row].Order = rows_[neighbour].Order;
    rows_[neighbour].Order = RoundHalfEven(order);
    return SortKeeping(row);
}

std::optional<std::size_t> ToolCategoryList::MoveUp(std::optional<std::size_t> current)
{
    // A place at or past the end, including the blank row, moves nothing.
    if (!current || *current == 0 || *current >= rows_.size())
        return std::nullopt;
    return Exchange(*current, *current - 1);
}

std::optional<std::size_t> ToolCategoryList::MoveDown(std::optional<std::size_t> current)
{
    // This excludes both the last row and the blank row after it.
    if (!current || *current + 1 >= rows_.size())
        return std::nullopt;
    return Exchange(*current, *current + 1);
}

void ToolCategoryList::Store(Config& settings) const
{
    (void)settings.AddGroup(ToolFoldersGroupName);
    auto& folders = settings.Groups().Item(ToolFoldersGroupName)->Variables();
    // Removing from the last position down keeps the lower positions valid while entries go.
    for (auto position = folders.Count(); position >= 1; --position)
        folders.Remove(std::int64_t { position });

    // Former name to new name, exact case; a row added here renames nothing.
    std::map<std::string, std::string, std::less<>> renames;
    for (const auto& row : rows_) {
        // A second row of the same name is refused by the group and not stored.
        (void)folders.Add(row.Name, std::to_string(RoundHalfEven(row.Order)));
        if (!row.OldName.empty())
            renames.emplace(row.OldName, row.Name);
    }

    const auto tools = settings.Groups().Item(ToolsGroupName);
    if (!tools)
        return;
    for (const auto& variable : tools->Variables()) {
        const auto fields = ToolValueFields(variable->Value);
        // Values with fewer than three fields are left as they are.
        if (fields.size() < 3)
            continue;
        const auto renamed = renames.find(fields[0]);
        if (renamed == renames.end())
            continue;
        // Only the first three fields are kept: "Old,/opt/x,False,more" becomes "New,/opt/x,False"
        // when Old was renamed to New.
        variable->Value = renamed->second + ',' + std::string(fields[1]) + ',' + std::string(fields[2]);
    }
}

} // namespace sorlent
