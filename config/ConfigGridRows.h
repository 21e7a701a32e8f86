#pragma once

#include "config/Config.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sorlent {

/// The label in the Variable column of a group name row.
inline constexpr std::string_view GroupNameLabel = "Group Name";

/// The columns of the row table, in table order.
enum class ConfigGridColumn
{
    Key,
    Row,
    Property,
    Group,
    Variable,
    Value
};

/// One row of the configuration editor's row table: a group name row, an instruction or a variable.
struct ConfigGridRow
{
    std::string Key; ///< always empty; the table keeps the column for its shape
    std::int32_t Row = 0; ///< the row's own index in the table
    bool Property = false; ///< True for the group's name row
    std::string Group; ///< the name of the group the row belongs to
    std::string Variable; ///< "Group Name", "@" and an instruction's name, or a variable's name
    std::string Value; ///< the group's name (name row) or the entry's value

    friend bool operator==(const ConfigGridRow&, const ConfigGridRow&) = default;
};

/// One group as the grid shows it: its name and its rows (table indices), name row first, the others in
/// table order.
struct ConfigGridGroup
{
    std::string Name;
    std::vector<std::int32_t> Rows;

    friend bool operator==(const ConfigGridGroup&, const ConfigGridGroup&) = default;
};

enum class MoveDirection
{
    Up, ///< to the group shown above
    Down ///< to the group shown below
};

/// What committing an edited cell did.
enum class ConfigCommit
{
    Stored, ///< the row took the text (a name fixed up by Fix_Name)
    GroupRenamed, ///< a group name row's value was changed: every row of the group took the new name
    EmptyGroupNameRefused, ///< a group cannot be named with the empty text; nothing changed
    ReadOnly ///< the "Group Name" label and the hidden columns cannot be edited; nothing changed
};

/// The configuration editor's row table and every operation that changes it, without any window: filling
/// it from a configuration, rebuilding a configuration from it, the order in which the grid shows it,
/// inserts, deletes, moves to a neighbouring group and the commit of an edited cell with the name
/// fix-up that keeps names unique.
///
/// Rows are addressed by their table index (their `Row` value). Every group has exactly one name row; the
/// other rows of a group need not be adjacent in the table, since new rows are appended and a move
/// changes only a row's `Group`. The grid shows the groups in ascending order of name (see
/// GroupShownBefore), each with its name row first and its other rows in table order.
class ConfigGridRows
{
public:
    /// The table holds edits that have not been saved. Every operation here that changes the table sets
    /// it; the editor clears it when it loads and after a save.
    bool ConfigChanged = false;

    [[nodiscard]] const std::vector<ConfigGridRow>& RowTable() const noexcept { return rows_; }
    /// The index of the last row; -1 for a configuration without groups.
    [[nodiscard]] std::int32_t LastRow() const noexcept
    {
        return static_cast<std::int32_t>(rows_.size()) - 1;
    }
    [[nodiscard]] const ConfigGridRow& At(std::int32_t row) const
    {
        return rows_.at(static_cast<std::size_t>(row));
    }

    /// Replaces the table with the rows of `config`: for each group its name row, then its instructions
    /// ("@" and the name), then its variables, in order. ConfigChanged is left as it is.
    void Fill(const Config& config);

    /// Empties `config` and rebuilds it from the table. Groups are created in the table order of their
    /// name rows before any entry is added, so an entry moved into a group whose name row comes later in
    /// the table still reaches its group. A name its group already holds is not added (none arises
    /// through the operations here, which keep names unique).
    void RebuildConfig(Config& config) const;

    /// True when the grid shows group `a` above group `b`: names compare without regard to ASCII case,
    /// then byte for byte.
    [[nodiscard]] static bool GroupShownBefore(std::string_view a, std::string_view b) noexcept;
    /// The groups in the order the grid shows them, each with its rows in display order.
    [[nodiscard]] std::vector<ConfigGridGroup> DisplayGroups() const;

    /// `text` without leading and trailing spaces (U+0020 only).
    [[nodiscard]] static std::string UnPad(std::string_view text);
    /// The name to store for row `row` when it is named `name` in group `group`: the name without
    /// surrounding spaces, or, when another row of that group (exact group text) holds it already in any
    /// case, the name followed by the lowest number above every number that follows the name in any row
    /// of the table ("Foo" with "foo" in the group and "Foo5" anywhere gives "Foo6").
    [[nodiscard]] std::string Fix_Name(std::int32_t row, std::string_view name, std::string_view group) const;

    /// The name InsertGroup gives: "@NewGroup" and a number above every number that follows "@NewGroup"
    /// (any case) in a Group text.
    [[nodiscard]] std::string NextNewGroupName() const;
    /// Appends a new group's name row named NextNewGroupName(); returns its table index.
    std::int32_t InsertGroup();

    /// The name InsertVariable gives: "Variable" and a number above every number that follows "Variable"
    /// (any case) in a Variable text of any group.
    [[nodiscard]] std::string NextVariableName() const;
    /// Appends a variable named NextVariableName() with an empty value to `group`; returns its table index.
    std::int32_t InsertVariable(std::string_view group);

    /// Removes an instruction or variable row and renumbers the rows after it. A group name row is kept
    /// (a group is deleted as a whole); returns whether the row was removed.
    bool Delete(std::int32_t row);
    /// Removes the group's name row and every row of the group (exact group text).
    void DeleteGroup(std::string_view group);

    /// The group an entry of `group` moves to: the group shown directly above or below it, or the group
    /// itself when none is shown there.
    [[nodiscard]] std::string MoveTarget(std::string_view group, MoveDirection direction) const;
    /// Moves an instruction or variable row into the neighbouring group (MoveTarget); the row keeps its
    /// place in the table and its name passes Fix_Name in the target group. A group name row does not
    /// move; returns whether the row was an entry.
    bool MoveEntry(std::int32_t row, MoveDirection direction);
    bool MoveEntryUp(std::int32_t row) { return MoveEntry(row, MoveDirection::Up); }
    bool MoveEntryDown(std::int32_t row) { return MoveEntry(row, MoveDirection::Down); }

    /// The name a group takes when its name row's value is edited to `newName`: `newName` itself, or,
    /// when another group is named so in any case, `newName` followed by the lowest number above every
    /// number that follows `newName` in a Group text ("gmst" with GMST and GMST3 gives "gmst4").
    [[nodiscard]] std::string GroupRenameResult(std::int32_t row, std::string_view newName) const;

    /// Commits the text the user typed into one cell of row `row`. The Variable column stores Fix_Name of
    /// the text; the Value column stores the text as typed, and on a group name row renames the group
    /// (GroupRenameResult) in every row that belongs to it. The label of a group name row and the hidden
    /// columns are read-only, and a group cannot take the empty name; such a commit changes nothing.
    ConfigCommit CommitEdit(std::int32_t row, ConfigGridColumn column, std::string_view text);

private:
    void Renumber();

    std::vector<ConfigGridRow> rows_;
};

} // namespace sorlent
