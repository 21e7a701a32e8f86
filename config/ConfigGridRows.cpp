/*
 * Keeps a flat list of grid rows that mirrors a Config: each group gives a name row (Property set,
 * Value holding the group name), then one row per instruction, written with "@", and one per
 * variable. Fill builds the rows from a Config and RebuildConfig writes them back. Edits, inserts,
 * moves and deletes change rows_ and set ConfigChanged. DisplayGroups sorts the groups with
 * GroupShownBefore, and a name that clashes gets a number from NumberAfter appended.
 */
#include "config/ConfigGridRows.h"

#include "config/LeadingNumber.h"
#include "model/TextCompare.h"

#include <algorithm>
#include <map>

namespace sorlent {

namespace {

constexpr std::string_view NewGroupPrefix = "@NewGroup";
constexpr std::string_view NewVariablePrefix = "Variable";

bool StartsWithNoCase(std::string_view text, std::string_view prefix) noexcept
{
    // The size test comes first, so the prefix is compared only against text at least as long as
    // it.
    return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

/// The number that makes `prefix` unique: 1, raised above the leading number of the text after `prefix`
/// in every row whose chosen text begins with it (any case). The walk goes in table order and raises the
/// number only when a row's number reaches it, so the result is one more than the largest such number,
/// and at least 1.
template <class Text>
std::int64_t NumberAfter(const std::vector<ConfigGridRow>& rows, std::string_view prefix, Text text)
{
    std::int64_t n = 1;
    for (const auto& row : rows) {
        const std::string_view candidate = text(row);
        if (!StartsWithNoCase(candidate, prefix))
            continue;
        const std::int64_t found = LeadingWholeNumber(candidate.substr(prefix.size()));
        // Example: with rows "Variable1" and "Variable3", n goes from 1 to 2, then to 4.
        if (found >= n)
            n = found + 1;
    }
    return n;
}

const std::string& GroupText(const ConfigGridRow& row)
{
    return row.Group;
}

const std::string& VariableText(const ConfigGridRow& row)
{
    return row.Variable;
}

struct GroupOrder
{
    bool operator()(const std::string& a, const std::string& b) const noexcept
    {
        return ConfigGridRows::GroupShownBefore(a, b);
    }
};

} // namespace

void ConfigGridRows::Fill(const Config& config)
{
    // Cleared first, so the rows hold only this config's groups.
    rows_.clear();
    const auto append
        = [this](bool property, const std::string& group, std::string variable, const std::string& value) {
              // Each row is numbered one past LastRow(), so the numbers follow the order of
              // appending.
              rows_.push_back({ {}, LastRow() + 1, property, group, std::move(variable), value });
          };
    for (const auto& group : config.Groups()) {
        append(true, group->Name, std::string(GroupNameLabel), group->Name);
        for (const auto& instruction : group->Instructions())
            append(false, group->Name, "@" + instruction->Name, instruction->Value);
        for (const auto& variable : group->Variables())
            append(false, group->Name, variable->Name, variable->Value);
    }
}

void ConfigGridRows::RebuildConfig(Config& config) const
{
    // Empties the groups but keeps path. The first pass creates the groups in the order of their
    // name rows; AddGroup's -1 for a repeated name is ignored.
    config.clear();
    for (const auto& row : rows_) {
        if (row.Property)
            (void)config.AddGroup(row.Group);
    }
    for (const auto& row : rows_) {
        if (row.Property)
            continue;
        // Every group has its name row, so the group exists; a row without one still keeps its entry.
        (void)config.AddGroup(row.Group);
        // An "@" row becomes an instruction without the "@". A taken name gives no entry, and
        // AddVar's -1 is ignored, so an earlier entry of the same name wins.
        if (!row.Variable.empty() && row.Variable.front() == '@')
            config.Groups().Item(row.Group)->Instructions().Add(
                std::string_view(row.Variable).substr(1), row.Value);
        else
            (void)config.AddVar(row.Group, row.Variable, row.Value);
    }
}

bool ConfigGridRows::GroupShownBefore(std::string_view a, std::string_view b) noexcept
{
    // Finds the first position where the names differ, ignoring case.
    const auto [differA, differB] = std::mismatch(a.begin(), a.end(), b.begin(), b.end(),
        [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
    // The first differing character decides, compared as lowercase unsigned bytes: "alpha" comes
    // before "Beta".
    if (differA != a.end() && differB != b.end()) {
        return static_cast<unsigned char>(AsciiLower(*differA))
            < static_cast<unsigned char>(AsciiLower(*differB));
    }
    // One name is a prefix of the other, ignoring case, so the shorter comes first: "ab" before
    // "abc".
    if (a.size() != b.size())
        return a.size() < b.size();
    // Names equal but for case fall back to a byte comparison, so "A" precedes "a" and the map
    // keeps both as separate groups.
    return a < b;
}

std::vector<ConfigGridGroup> ConfigGridRows::DisplayGroups() const
{
    // The map sorts the groups in display order instead of file order; operator[] creates each
    // group the first time its name is seen.
    std::map<std::string, ConfigGridGroup, GroupOrder> groups;
    for (const auto& row : rows_) {
        auto& group = groups[row.Group];
        group.Name = row.Group;
        // The name row goes to the front, so it heads its group even when entries were seen before
        // it.
        if (row.Property)
            group.Rows.insert(group.Rows.begin(), row.Row);
        else
            group.Rows.push_back(row.Row);
    }
    std::vector<ConfigGridGroup> shown;
    shown.reserve(groups.size());
    for (auto& [name, group] : groups)
        shown.push_back(std::move(group));
    return shown;
}

std::string ConfigGridRows::UnPad(std::string_view text)
{
    return std::string(TrimSpaces(text));
}

std::string ConfigGridRows::Fix_Name(std::int32_t row, std::string_view name, std::string_view group) const
{
    // The trimmed name is compared, ignoring case, with the other rows of the same group; the row
    // itself is excluded.
    std::string fixed = UnPad(name);
    const bool clash = std::any_of(rows_.begin(), rows_.end(), [&](const ConfigGridRow& other) {
        return other.Row != row && other.Group == group && EqualsNoCase(other.Variable, fixed);
    });
    // The number is above every number that follows the name anywhere, so the numbered name clashes with
    // no row.
    if (clash)
        fixed += std::to_string(NumberAfter(rows_, fixed, VariableText));
    return fixed;
}

std::string ConfigGridRows::NextNewGroupName() const
{
    // Both the prefix test and the numbering ignore case: with "@NewGroup1" and "@newgroup2" held,
    // the result is "@NewGroup3".
    return std::string(NewGroupPrefix) + std::to_string(NumberAfter(rows_, NewGroupPrefix, GroupText));
}

std::int32_t ConfigGridRows::InsertGroup()
{
    ConfigChanged = true;
    const auto name = NextNewGroupName();
    // The new name row goes to the end of rows_; DisplayGroups decides where it shows.
    rows_.push_back({ {}, LastRow() + 1, true, name, std::string(GroupNameLabel), name });
    return LastRow();
}

std::string ConfigGridRows::NextVariableName() const
{
    return std::string(NewVariablePrefix)
        + std::to_string(NumberAfter(rows_, NewVariablePrefix, VariableText));
}

std::int32_t ConfigGridRows::InsertVariable(std::string_view group)
{
    ConfigChanged = true;
    auto name = NextVariableName();
    // The number is taken over every row of every group, and the value starts empty; the group is
    // not checked for existence.
    rows_.push_back({ {}, LastRow() + 1, false, std::string(group), std::move(name), {} });
    return LastRow();
}

void ConfigGridRows::Renumber()
{
    // Keeps each Row equal to its index, which the erase by position in Delete relies on.
    for (std::size_t i = 0; i < rows_.size(); ++i)
        rows_[i].Row = static_cast<std::int32_t>(i);
}

bool ConfigGridRows::Delete(std::int32_t row)
{
    // Name rows are refused here; a group goes only through DeleteGroup.
    if (At(row).Property)
        return false;
    ConfigChanged = true;
    rows_.erase(rows_.begin() + row);
    Renumber();
    return true;
}

void ConfigGridRows::DeleteGroup(std::string_view group)
{
    ConfigChanged = true;
    // Removes the name row and every entry whose group matches exactly, case included.
    std::erase_if(rows_, [group](const ConfigGridRow& row) { return row.Group == group; });
    Renumber();
}

std::string ConfigGridRows::MoveTarget(std::string_view group, MoveDirection direction) const
{
    // The neighbour is taken in display order, not in rows_ order. An unknown group, or one at the
    // edge, returns itself, so the entry stays where it is.
    const auto shown = DisplayGroups();
    const auto at = std::find_if(shown.begin(), shown.end(),
        [group](const ConfigGridGroup& candidate) { return candidate.Name == group; });
    if (at == shown.end())
        return std::string(group);
    if (direction == MoveDirection::Up)
        return at == shown.begin() ? std::string(group) : std::prev(at)->Name;
    return std::next(at) == shown.end() ? std::string(group) : std::next(at)->Name;
}

bool ConfigGridRows::MoveEntry(std::int32_t row, MoveDirection direction)
{
    if (At(row).Property)
        return false;
    ConfigChanged = true;
    auto target = MoveTarget(At(row).Group, direction);
    // The name is fixed against the target group, so a moved entry cannot clash there; the row
    // keeps its place in rows_.
    auto name = Fix_Name(row, At(row).Variable, target);
    auto& moved = rows_[static_cast<std::size_t>(row)];
    moved.Group = std::move(target);
    moved.Variable = std::move(name);
    return true;
}

std::string ConfigGridRows::GroupRenameResult(std::int32_t row, std::string_view newName) const
{
    const bool clash = std::any_of(rows_.begin(), rows_.end(), [&](const ConfigGridRow& other) {
        // Only name rows other than this one are checked, against their Value and ignoring case;
        // the number comes from the group names.
        return other.Row != row && other.Property && EqualsNoCase(other.Value, newName);
    });
    std::string result(newName);
    if (clash)
        result += std::to_string(NumberAfter(rows_, newName, GroupText));
    return result;
}

ConfigCommit ConfigGridRows::CommitEdit(std::int32_t row, ConfigGridColumn column, std::string_view text)
{
    const auto& edited = At(row);
    const bool nameRow = edited.Property;
    // The Variable column is editable only on entry rows and the Value column on every row; all
    // else is read-only.
    if (column == ConfigGridColumn::Variable ? nameRow : column != ConfigGridColumn::Value)
        return ConfigCommit::ReadOnly;
    // Refused before ConfigChanged is set, so the model stays unchanged.
    if (nameRow && text.empty())
        return ConfigCommit::EmptyGroupNameRefused;

    ConfigChanged = true;
    const std::string variable = column == ConfigGridColumn::Variable ? std::string(text) : edited.Variable;
    // The name is trimmed and checked for clashes even when only the value was edited.
    auto fixed = Fix_Name(row, variable, edited.Group);
    auto& stored = rows_[static_cast<std::size_t>(row)];
    stored.Variable = std::move(fixed);
    if (column == ConfigGridColumn::Variable)
        return ConfigCommit::Stored;
    if (!nameRow) {
        // An entry's value is stored as typed, without trimming.
        stored.Value = std::string(text);
        return ConfigCommit::Stored;
    }

    // A copy, because the loop below also rewrites stored.Group; only exact matches of the old
    // name are renamed.
    const std::string oldName = stored.Group;
    const std::string newName = GroupRenameResult(row, text);
    stored.Value = newName;
    for (auto& member : rows_) {
        if (member.Group == oldName)
            member.Group = newName;
    }
    return ConfigCommit::GroupRenamed;
}

} // namespace sorlent
