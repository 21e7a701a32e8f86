#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sorlent {

class Config;

/// One category as the categories dialog holds it until OK.
struct ToolCategoryRow
{
    /// The name shown and edited.
    std::string Name;
    /// The menu order; a stored value may hold a fraction until it is written back as a whole number.
    double Order = 0;
    /// The name the category had when the dialog loaded; empty for a category added since.
    std::string OldName;
};

/// The categories of the Additional Tools while the categories dialog edits them, without any window:
/// rows kept sorted by order, the protected "Root" row, the growth of the next order and OK's rewrite of
/// the settings. Rows are numbered from 0 in their shown order; the number one past the last row stands
/// for the blank row that adds a category.
class ToolCategoryList
{
public:
    /// The most category rows to which one more can be added in one opening of the dialog.
    static constexpr std::size_t MaxRowsForAdding = 22;

    /// `nextOrder` is the order the next added row receives; it lives as long as the program runs.
    explicit ToolCategoryList(std::int32_t& nextOrder);

    /// Fills the rows from the "ToolFolders" group of `settings` (none without the group), each with its
    /// name as its former name, raises the next order above every stored order, sorts, and offers adding
    /// again.
    void LoadToolCategories(const Config& settings);
    /// Sorts the rows by order; rows of equal order keep their places relative to each other.
    void SortCategories();

    [[nodiscard]] const std::vector<ToolCategoryRow>& Rows() const noexcept { return rows_; }
    /// False once the rows grew past MaxRowsForAdding by an added row, until the next load.
    [[nodiscard]] bool AddingRows() const noexcept { return addingRows_; }
    /// The row is named exactly "Root": it can be moved, but neither given another name nor deleted.
    [[nodiscard]] bool IsRootRow(std::size_t row) const;

    /// A name may hold neither "=", which would split its settings line, nor ",", which would split the
    /// tool values that name it.
    [[nodiscard]] static bool AcceptableName(std::string_view name) noexcept;

    /// Adds a row named `name` (blanks around it dropped) with the next order, which then grows by one.
    /// Returns the row's place, or nothing when adding is off, the name is empty or not acceptable.
    std::optional<std::size_t> AddRow(std::string_view name);
    /// Gives the row the name `name` (blanks around it dropped). False, changing nothing, for the Root
    /// row, a row that does not exist or a name that is not acceptable.
    bool Rename(std::size_t row, std::string_view name);
    /// Removes the row. False, changing nothing, for the Root row or a row that does not exist.
    bool Delete(std::size_t row);

    /// Exchanges the order of the `current` row with that of the row above (below) it and sorts again.
    /// Nothing happens without a current row, on the first (last) row or on the blank row. Returns the
    /// place of the row that was current, or nothing when nothing happened.
    std::optional<std::size_t> MoveUp(std::optional<std::size_t> current);
    std::optional<std::size_t> MoveDown(std::optional<std::size_t> current);

    /// OK's rewrite of `settings` in memory: "ToolFolders" (created when missing) holds the rows in their
    /// order, each order rounded to a whole number; of rows with the same name only the first is stored.
    /// Every "Tools" value whose category is exactly a row's former name gets the row's name and is cut
    /// to its first three fields. The renames are taken from the names at load all at once, so two
    /// categories that exchanged their names stay apart. A value with fewer than three fields is left as
    /// it is.
    void Store(Config& settings) const;

private:
    /// Sorts and returns the new place of the row that was at `row`.
    std::size_t SortKeeping(std::size_t row);
    std::optional<std::size_t> Exchange(std::size_t row, std::size_t neighbour);

    std::int32_t& nextOrder_;
    std::vector<ToolCategoryRow> rows_;
    bool addingRows_ = true;
};

} // namespace sorlent
