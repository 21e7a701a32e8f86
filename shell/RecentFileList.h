#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sorlent {

class Config;

/// The File menu's list of recently opened files, at most five, the most recent first. Each entry keeps the
/// file's title (its name without folder) untouched and its full path; its caption is computed from its
/// position. Paths are compared exactly, so paths that differ only in case are separate entries. The list
/// never shrinks while the program runs: a sixth file takes the place of the oldest.
class RecentFileList
{
public:
    static constexpr std::int32_t MaximumEntries = 5;
    /// The settings group that keeps the list between runs.
    static constexpr std::string_view SettingsGroup = "RecentFiles";

    struct Entry
    {
        std::string FileTitle;
        std::string FileName; ///< the full path
    };

    /// Puts the file at the top: an entry with this path moves up, the entries above it moving down one
    /// place; a new file enters at the top, the oldest entry dropping out when five are listed.
    void AddRecentFile(std::string_view FileTitle, std::string_view FileName);

    /// The entries, the most recent first.
    [[nodiscard]] const std::vector<Entry>& Entries() const noexcept { return entries_; }
    [[nodiscard]] std::int32_t Count() const noexcept { return static_cast<std::int32_t>(entries_.size()); }

    /// The menu caption of the entry at the 1-based `position`: "&", the position, ". " and the title; the
    /// first entry shows a title of more than 30 characters as its first 27 and "...".
    [[nodiscard]] std::string Caption(std::int32_t position) const;

    /// Replaces the settings group "RecentFiles" with one variable per entry, oldest first, named by the
    /// title and holding the path. Of two entries with the same title only the older is kept, as a group
    /// holds each name once.
    void SaveRecentFiles(Config& AppSettings) const;
    /// Adds the variables of the settings group "RecentFiles" in file order (oldest first), stopping
    /// after the fifth; nothing when the group is missing.
    void LoadRecentFiles(const Config& AppSettings);

private:
    std::vector<Entry> entries_;
};

} // namespace sorlent
