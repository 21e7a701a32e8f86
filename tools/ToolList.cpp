/*
 * Holds the Additional Tools rows that the tool manager edits, and turns them to and from the
 * "Tools" group. Loading splits each value into category, path and document flag, then moves rows
 * whose category is not in "ToolFolders" to Root. Saving writes each row back as
 * "category,path,True" or "...,False" under its title. The setters refuse input that would break
 * that format: commas in fields, "=" in a title or an "@" at its start, and titles already used
 * regardless of case. They report why through ToolEditRefusal, which ToolEditRefusalText turns
 * into a message. IsProgramFile decides whether a located or added file counts as a program or a
 * document.
 */
#include "tools/ToolList.h"

#include "config/Config.h"
#include "model/TextCompare.h"
#include "tools/ToolsMenuPlan.h"

#include <algorithm>
#include <system_error>

namespace sorlent {

namespace fs = std::filesystem;

std::string ToolEditRefusalText(ToolEditRefusal refusal, std::string_view text)
{
    const std::string quoted = "\"" + std::string(text) + "\"";
    switch (refusal) {
    case ToolEditRefusal::Comma:
        return quoted + " holds a comma. A tool's title, category and path cannot hold a comma.";
    case ToolEditRefusal::NotAnEntryName:
        return quoted
            + " holds \"=\" or begins with \"@\". A tool's title cannot hold \"=\" or begin with \"@\".";
    case ToolEditRefusal::DuplicateTitle:
        return "A tool titled " + quoted + " is listed already. Please choose another title.";
    case ToolEditRefusal::EmptyTitle:
        return "A tool needs a title.";
    // These two give an empty string; there is nothing to tell the user.
    case ToolEditRefusal::NoRow:
    case ToolEditRefusal::None:
        break;
    }
    return {};
}

namespace {

/// Refuses a title the settings could not store as the name of the tool's entry.
ToolEditRefusal CheckTitleIsEntryName(std::string_view title)
{
    // "=" is refused anywhere, while "@" is checked after blanks are trimmed, so " @x" is refused
    // too.
    if (title.find('=') != std::string_view::npos || TrimSpaces(title).starts_with('@'))
        return ToolEditRefusal::NotAnEntryName;
    return ToolEditRefusal::None;
}

} // namespace

bool IsProgramName(std::string_view fileName) noexcept
{
    // A name shorter than four characters cannot end in ".exe" or ".bat".
    if (fileName.size() < 4)
        return false;
    const auto extension = fileName.substr(fileName.size() - 4);
    return EqualsNoCase(extension, ".exe") || EqualsNoCase(extension, ".bat");
}

bool IsProgramFile(const fs::path& file)
{
    // A Windows extension makes the file a program, whatever its permissions and whether or not it
    // exists.
    if (IsProgramName(file.filename().string()))
        return true;
    std::error_code error;
    const auto status = fs::status(file, error);
    // Any one of the three execute bits is enough. A status that cannot be read makes the file
    // count as a document.
    return !error && fs::is_regular_file(status)
        && (status.permissions() & (fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec))
        != fs::perms::none;
}

void ToolList::LoadToolList(Config& settings)
{
    rows_.clear();
    if (const auto group = settings.Groups().Item(ToolsGroupName)) {
        for (const auto& variable : group->Variables()) {
            const auto fields = ToolValueFields(variable->Value);
            ToolRow row;
            row.Title = variable->Name;
            // Fields missing from the value keep the row's defaults, and an unreadable flag counts
            // as not a document.
            if (!fields.empty())
                row.Category = std::string(fields[0]);
            if (fields.size() > 1)
                row.Path = std::string(fields[1]);
            if (fields.size() > 2)
                row.IsDocument = ReadToolFlag(fields[2]).value_or(false);
            rows_.push_back(std::move(row));
        }
    } else {
        (void)settings.AddGroup(ToolsGroupName);
    }
    // This runs after all rows are read, because it compares each row's category with
    // "ToolFolders".
    ResetUnknownCategories(settings);
}

void ToolList::SaveToolList(Config& settings) const
{
    // Clearing and re-adding makes the stored order follow the row order.
    if (const auto group = settings.Groups().Item(ToolsGroupName))
        group->Variables().clear();
    else
        (void)settings.AddGroup(ToolsGroupName);
    for (const auto& row : rows_) {
        // A second row of the same title is refused by the group; the title checks keep that from happening.
        (void)settings.AddVar(ToolsGroupName, row.Title,
            row.Category + "," + row.Path + "," + (row.IsDocument ? "True" : "False"));
    }
}

void ToolList::ResetUnknownCategories(Config& settings)
{
    // The group is created so the lookups below have a group to search; with an empty group, every
    // row's category becomes Root.
    if (!settings.GroupExists(ToolFoldersGroupName))
        (void)settings.AddGroup(ToolFoldersGroupName);
    for (auto& row : rows_) {
        if (!settings.VarExists(ToolFoldersGroupName, row.Category))
            row.Category = std::string(RootCategory);
    }
}

std::vector<std::string> ToolList::FillCategoryList(const Config& settings)
{
    // The names come in the order stored in the group, not sorted by their menu order.
    std::vector<std::string> categories;
    if (const auto group = settings.Groups().Item(ToolFoldersGroupName)) {
        for (const auto& variable : group->Variables())
            categories.push_back(variable->Name);
    }
    return categories;
}

bool ToolList::TitleTaken(std::string_view title, std::size_t except) const
{
    // The row at `except` is skipped so a row can keep its own title; a place past the rows, as
    // AddFile passes, compares every row.
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        if (row != except && EqualsNoCase(rows_[row].Title, title))
            return true;
    }
    return false;
}

ToolEditRefusal ToolList::SetTitle(std::size_t row, std::string_view title)
{
    if (row >= rows_.size())
        return ToolEditRefusal::NoRow;
    // The title is not trimmed, so the checks run on the text exactly as typed.
    if (title.empty())
        return ToolEditRefusal::EmptyTitle;
    if (title.find(',') != std::string_view::npos)
        return ToolEditRefusal::Comma;
    if (const auto refusal = CheckTitleIsEntryName(title); refusal != ToolEditRefusal::None)
        return refusal;
    if (TitleTaken(title, row))
        return ToolEditRefusal::DuplicateTitle;
    rows_[row].Title = std::string(title);
    return ToolEditRefusal::None;
}

ToolEditRefusal ToolList::SetCategory(std::size_t row, std::string_view category)
{
    if (row >= rows_.size())
        return ToolEditRefusal::NoRow;
    if (category.find(',') != std::string_view::npos)
        return ToolEditRefusal::Comma;
    rows_[row].Category = std::string(category);
    return ToolEditRefusal::None;
}

ToolEditRefusal ToolList::Locate(std::size_t row, const fs::path& file)
{
    if (row >= rows_.size())
        return ToolEditRefusal::NoRow;
    const auto path = file.string();
    if (path.find(',') != std::string::npos)
        return ToolEditRefusal::Comma;
    rows_[row].Path = path;
    // Locating a file decides again whether the row is a document, from the new file.
    rows_[row].IsDocument = !IsProgramFile(file);
    return ToolEditRefusal::None;
}

ToolEditRefusal ToolList::AddFile(const fs::path& file)
{
    const auto path = file.string();
    if (path.find(',') != std::string::npos)
        return ToolEditRefusal::Comma;
    // The title is the file name without its extension, or the whole file name when that part is
    // empty.
    auto title = file.stem().string();
    if (title.empty())
        title = file.filename().string();
    if (const auto refusal = CheckTitleIsEntryName(title); refusal != ToolEditRefusal::None)
        return refusal;
    // For example, adding "/opt/Tool.sh" is refused when a row titled "tool" exists, because
    // titles are compared regardless of case.
    if (TitleTaken(title, rows_.size()))
        return ToolEditRefusal::DuplicateTitle;
    // Added files always start in the Root category.
    rows_.push_back({ .Title = title,
        .Path = path,
        .Category = std::string(RootCategory),
        .IsDocument = !IsProgramFile(file) });
    return ToolEditRefusal::None;
}

void ToolList::Remove(std::size_t row)
{
    // A place past the rows removes nothing.
    if (row < rows_.size())
        rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(row));
}

} // namespace sorlent
