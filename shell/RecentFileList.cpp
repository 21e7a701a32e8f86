/*
 * Keeps the recent-files entries in a vector, newest first, rotating a found or new entry to the
 * front. It builds menu captions from positions and copies the list to and from a settings group.
 * The group is written oldest first, so loading it through repeated AddRecentFile calls leaves the
 * newest on top.
 */
#include "shell/RecentFileList.h"

#include "config/Config.h"

#include <algorithm>

namespace sorlent {

namespace {

/// Titles longer than this are shortened in the first entry.
constexpr std::size_t LongestShownTitle = 30;
constexpr std::size_t ShortenedTitle = 27;

} // namespace

void RecentFileList::AddRecentFile(std::string_view FileTitle, std::string_view FileName)
{
    auto found = std::find_if(entries_.begin(), entries_.end(),
        [FileName](const Entry& entry) { return entry.FileName == FileName; });
    // A new path takes the last slot. Below five entries the slot is appended; at five it is the
    // oldest entry, which the rotation brings to the front to be overwritten.
    if (found == entries_.end()) {
        if (Count() < MaximumEntries)
            entries_.emplace_back();
        found = entries_.end() - 1;
    }
    // The entries above the one taken move down one place; the new one goes on top.
    std::rotate(entries_.begin(), found, found + 1);
    entries_.front() = Entry { std::string(FileTitle), std::string(FileName) };
}

std::string RecentFileList::Caption(std::int32_t position) const
{
    std::string title = entries_.at(static_cast<std::size_t>(position - 1)).FileTitle;
    // A 35-character title in the first entry shows as its first 27 characters and "...", 30 in
    // all; other positions show the whole title.
    if (position == 1 && title.size() > LongestShownTitle)
        title = title.substr(0, ShortenedTitle) + "...";
    return "&" + std::to_string(position) + ". " + title;
}

void RecentFileList::SaveRecentFiles(Config& AppSettings) const
{
    if (!AppSettings.GroupExists(SettingsGroup))
        (void)AppSettings.AddGroup(SettingsGroup);
    Variables& variables = AppSettings.Groups().Item(SettingsGroup)->Variables();
    // Removing from the highest position down keeps the lower positions valid while the group
    // empties.
    for (std::int32_t position = variables.Count(); position >= 1; --position)
        variables.Remove(position);
    for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry)
        (void)AppSettings.AddVar(SettingsGroup, entry->FileTitle, entry->FileName);
}

void RecentFileList::LoadRecentFiles(const Config& AppSettings)
{
    const auto group = AppSettings.Groups().Item(SettingsGroup);
    if (!group)
        return;
    std::int32_t taken = 0;
    for (const auto& variable : group->Variables()) {
        if (++taken > MaximumEntries)
            break;
        AddRecentFile(variable->Name, variable->Value);
    }
}

} // namespace sorlent
