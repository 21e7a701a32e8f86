#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace sorlent {

class Config;

/// One tool as the tool manager lists it.
struct ToolRow
{
    std::string Title;
    std::string Path;
    std::string Category;
    bool IsDocument = false;

    friend bool operator==(const ToolRow&, const ToolRow&) = default;
};

/// Why the tool manager refused an edit.
enum class ToolEditRefusal
{
    None,
    /// The text holds a comma, which would shift the fields of the stored value.
    Comma,
    /// The title holds "=" or begins with "@": the settings store a tool under its title as an entry name,
    /// which ends at the first "=" and, with a leading "@", is read back as an instruction.
    NotAnEntryName,
    /// Another row already has this title (compared without regard to case).
    DuplicateTitle,
    /// A tool needs a title: the settings name its entry by it.
    EmptyTitle,
    /// The row does not exist.
    NoRow,
};

/// The message shown for a refused edit of `text`.
[[nodiscard]] std::string ToolEditRefusalText(ToolEditRefusal refusal, std::string_view text);

/// The name ends in ".exe" or ".bat", in any case: the file is a program whatever its permissions.
[[nodiscard]] bool IsProgramName(std::string_view fileName) noexcept;

/// The tool manager's working copy of the "Tools" group, without any window: loaded from the settings,
/// edited, and stored back into them (in memory only).
class ToolList
{
public:
    /// Replaces the rows with the "Tools" entries of `settings` in their order (adding the group, empty,
    /// when missing), then ResetUnknownCategories. A value with fewer than three fields gives a row of
    /// the fields it has.
    void LoadToolList(Config& settings);
    /// Replaces the entries of "Tools" in `settings` with the rows, each as "category,path,True|False".
    void SaveToolList(Config& settings) const;
    /// Gives every row whose category is no entry of "ToolFolders" (compared without regard to case)
    /// the category "Root"; adds an empty "ToolFolders" group when it is missing.
    void ResetUnknownCategories(Config& settings);
    /// The categories a row may take: the entries of "ToolFolders" in their order.
    [[nodiscard]] static std::vector<std::string> FillCategoryList(const Config& settings);

    [[nodiscard]] const std::vector<ToolRow>& Rows() const noexcept { return rows_; }

    ToolEditRefusal SetTitle(std::size_t row, std::string_view title);
    ToolEditRefusal SetCategory(std::size_t row, std::string_view category);
    /// Locate: the row's path becomes `file` and its document flag follows the file.
    ToolEditRefusal Locate(std::size_t row, const std::filesystem::path& file);
    /// Add File: a row titled with the file's name less its extension, category "Root".
    ToolEditRefusal AddFile(const std::filesystem::path& file);

    void Remove(std::size_t row);
    void RemoveAll() noexcept { rows_.clear(); }

private:
    [[nodiscard]] bool TitleTaken(std::string_view title, std::size_t except) const;

    std::vector<ToolRow> rows_;
};

/// True when `file` names a program (see IsProgramName) or an executable file.
[[nodiscard]] bool IsProgramFile(const std::filesystem::path& file);

} // namespace sorlent
