#pragma once

#include "config/ConfigStatus.h"
#include "model/KeyedCollection.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sorlent {

/// One entry of a group: an instruction (its line began with "@", stored without it) or a variable.
class Variable
{
public:
    /// The key the entry is held under in its collection; set when it is added and never changed.
    std::string Key;
    /// The entry's name as written back by Save (for an instruction without the "@").
    std::string Name;
    /// The value text: no type, quoting or escaping.
    std::string Value;

    /// The text before the first comma; the whole value when it has none. Not trimmed.
    [[nodiscard]] std::string Value1() const;
    /// The text between the first and the second comma (to the end with a single comma); empty without
    /// a comma. Not trimmed: a space after the first comma begins Value2.
    [[nodiscard]] std::string Value2() const;
};

/// The instructions or the variables of one group, in insertion order; names compare without regard to
/// case. Add never raises: a taken name gives no entry and sets Errors and ErrorDesc. Item raises esError
/// for a missing name or position, so callers test Exists first.
class Variables : public KeyedCollection<Variable, OnDuplicate::RecordError, OnMissing::Fail>
{
public:
    Variables();

    /// Appends an entry named `Name` with `Value`; no entry when the name is taken.
    Pointer Add(std::string_view Name, std::string_view Value);
};

/// One group: a heading of the file with its instructions and its variables.
class Group
{
public:
    /// The key the group is held under in Groups; set when it is added and never changed.
    std::string Key;
    /// The group's name as written back by Save.
    std::string Name;

    /// The group's instructions, created empty on first read.
    [[nodiscard]] sorlent::Variables& Instructions() const;
    void SetInstructions(std::shared_ptr<sorlent::Variables> instructions);
    /// The group's variables, created empty on first read.
    [[nodiscard]] sorlent::Variables& Variables() const;
    void SetVariables(std::shared_ptr<sorlent::Variables> variables);

private:
    mutable std::shared_ptr<sorlent::Variables> instructions_;
    mutable std::shared_ptr<sorlent::Variables> variables_;
};

/// The groups of a configuration, in insertion order; names compare without regard to case. Add never
/// raises (a taken name gives no group and sets Errors and ErrorDesc); Item gives no group for a missing
/// name or position. Releasing the collection yields once to the event loop.
class Groups : public KeyedCollection<Group, OnDuplicate::RecordError, OnMissing::ReturnNull>
{
public:
    Groups();
    ~Groups() override;

    /// Appends an empty group named `Name`; no group when the name is taken.
    Pointer Add(std::string_view Name);
};

/// One duplicate heading or entry the reader met.
struct ConfigLineMessage
{
    std::int32_t LineNumber = 0; ///< 1-based line of the file
    std::string Text; ///< the collection's description of the refusal, shown when it is the only one
    std::string Entry; ///< what was refused, as a list of duplicates names it ("group heading 'a'")
};

/// What the last OpenFile or Save did, for callers that report failures (start-up, the template checks).
struct ConfigReport
{
    std::int16_t Status = ConfigStatus::Ok; ///< the status the operation returned
    std::string FileName; ///< the file it worked on
    std::int32_t LineNumber = 0; ///< OpenFile: the 1-based line that ended the reading; 0 when none
    std::string Line; ///< that line as read, without its line end
    std::string Description; ///< what failed, in words; empty on success
    /// OpenFile: the first duplicates met, in order; the message shown at the end of the reading lists
    /// them.
    std::vector<ConfigLineMessage> Messages;
    std::int32_t DuplicateCount = 0; ///< OpenFile: every duplicate met
};

/// One configuration file in memory: the format template, the settings, the tool
/// signatures. Groups of instructions and variables, read by OpenFile and written by Save. Status returns
/// are 0 for success or a ConfigStatus number.
class Config
{
public:
    Config();
    /// Yields once to the event loop before the contents are freed.
    ~Config();
    Config(const Config&) = delete;
    Config& operator=(const Config&) = delete;

    /// True when a group of that name is held.
    [[nodiscard]] bool GroupExists(std::string_view GroupName) const;
    /// True when the group exists and holds a variable of that name.
    [[nodiscard]] bool VarExists(std::string_view GroupName, std::string_view VariableName) const;
    /// True when the group exists and holds an instruction of that name (given without "@").
    [[nodiscard]] bool InstrExists(std::string_view GroupName, std::string_view InstructionName) const;

    /// Empties the model and reads the file `FileName` (stored into `path`), or the file named by `path`
    /// when `FileName` is empty. Duplicate headings and entries are skipped and shown, all of them in one
    /// message through the message-box service. A UTF-8 byte-order mark at the start is skipped. Returns 0,
    /// or the failure's status: 53 for a missing file, 91 for an entry line before the first heading, 321
    /// for text in another encoding (UTF-16, NUL bytes: nothing is read, no message is shown); what was
    /// read before a failure stays in the model. See LastRead().
    [[nodiscard]] std::int16_t OpenFile(std::string_view FileName = {});
    /// Empties the configuration; `path` does not change.
    void clear();
    /// Writes the model to `FileName` (stored into `path`), or to `path` when `FileName` is empty: each
    /// group's heading, its instructions, then its variables, " = " between name and value, CR LF line
    /// ends. With `confirm`, an existing file is replaced only when the user answers Yes (No gives 0 and
    /// leaves the file). The text goes to a temporary file in the same folder that is then renamed over
    /// the target, so a failure leaves the old file as it was and returns its status. See LastSave().
    [[nodiscard]] std::int16_t Save(std::string_view FileName = {}, bool confirm = false);

    /// Creates the group and the variable when missing, then sets the value. 0, or a failure's status.
    [[nodiscard]] std::int16_t SetVar(
        std::string_view GroupName, std::string_view VariableName, std::string_view Value);
    /// The variable's value; "{Error} " and the reason when the group or the variable is missing.
    [[nodiscard]] std::string GetVar(std::string_view GroupName, std::string_view VariableName) const;
    /// Appends a variable to an existing group: 0; -1 when the variable exists (value unchanged);
    /// 91 when the group is missing (nothing added).
    [[nodiscard]] std::int16_t AddVar(
        std::string_view GroupName, std::string_view VariableName, std::string_view Value);
    /// Appends an empty group: 0; -1 when it exists.
    [[nodiscard]] std::int16_t AddGroup(std::string_view GroupName);

    /// The full file name last read or written.
    [[nodiscard]] const std::string& path() const noexcept { return path_; }
    void SetPath(std::string_view path) { path_ = std::string(path); }

    /// The groups, in order.
    [[nodiscard]] sorlent::Groups& Groups() const noexcept { return *groups_; }
    /// Replaces the groups collection; no collection means a new, empty one.
    void SetGroups(std::shared_ptr<sorlent::Groups> groups);

    /// The group's variable or instruction, or none when the group or the entry is missing: one look-up
    /// for the readers that would otherwise test VarExists or InstrExists first.
    [[nodiscard]] std::shared_ptr<Variable> FindVar(
        std::string_view GroupName, std::string_view VariableName) const;
    [[nodiscard]] std::shared_ptr<Variable> FindInstr(
        std::string_view GroupName, std::string_view InstructionName) const;

    /// The outcome of the last OpenFile: status, file, the failing line and the messages shown.
    [[nodiscard]] const ConfigReport& LastRead() const noexcept { return lastRead_; }
    /// The outcome of the last Save.
    [[nodiscard]] const ConfigReport& LastSave() const noexcept { return lastSave_; }

    /// The text Save writes for the current model.
    [[nodiscard]] std::string ToText() const;

private:
    /// Takes `FileName` as `path` when one is given and starts `report` afresh for it; false, with the
    /// failure noted in `report`, when there is no file name at all.
    bool StartReport(std::string_view FileName, ConfigReport& report);
    /// Reads the lines of `text` into the model, noting duplicates in lastRead_: 0, or the failure's
    /// status.
    std::int16_t ReadLines(std::string_view text);

    std::shared_ptr<sorlent::Groups> groups_;
    std::string path_;
    ConfigReport lastRead_;
    ConfigReport lastSave_;
};

/// The exact texts the collections record in ErrorDesc for a refused name (no final full stop).
[[nodiscard]] std::string DuplicateGroupDescription(std::string_view Name);
[[nodiscard]] std::string DuplicateVariableDescription(std::string_view Name);

} // namespace sorlent
