/*
 * Reads and writes the program's configuration text: groups under "[name]" headings, each holding
 * variables ("name = value") and instructions ("@name = value"). OpenFile empties the groups,
 * reads the whole file with POSIX calls and checks its encoding. ReadLines then parses it line by
 * line, noting refused duplicates in lastRead_, and ShowDuplicates reports them all in one message
 * once the reading ends. Save renders the groups with ToText and writes them through
 * WriteFileSafely, turning the error number into a ConfigStatus with the same mapping an open
 * failure uses. The query and update methods look groups and entries up by name in the Groups and
 * Variables collections. A collection's Add gives back nothing when it refuses an entry, and
 * ReadLines treats that as a duplicate.
 */
#include "config/Config.h"

#include "config/SafeWrite.h"
#include "model/TextCompare.h"
#include "platform/MessageBoxService.h"
#include "platform/YieldHook.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace sorlent {

namespace {

std::string SystemErrorText(int error)
{
    // Turns an errno value into the system's text for it, the same text strerror gives.
    return std::generic_category().message(error);
}

// Maps the errno of a failed open or write to the ConfigStatus the callers report, for example
// EROFS to PermissionDenied and EDQUOT to DiskFull.
std::int16_t StatusOfOpenError(int error, const std::filesystem::path& file)
{
    switch (error) {
    case ENOENT: {
        // A missing file in an existing folder is "file not found"; a missing folder is "path not found".
        const auto folder = file.parent_path();
        std::error_code ignored;
        // A bare name such as "x.ini" has an empty parent, so ENOENT gives FileNotFound. For
        // "a/x.ini" it gives FileNotFound when "a" is a folder and PathNotFound when it is not.
        return folder.empty() || std::filesystem::is_directory(folder, ignored) ? ConfigStatus::FileNotFound
                                                                                : ConfigStatus::PathNotFound;
    }
    case ENOTDIR:
        return ConfigStatus::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
        return ConfigStatus::PermissionDenied;
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
        return ConfigStatus::DiskFull;
    case EIO:
        return ConfigStatus::DeviceIO;
    default:
        // Any errno not listed above, EISDIR for one, becomes the general PathFileAccess.
        return ConfigStatus::PathFileAccess;
    }
}

/// Reads the whole file into `content`: 0, or the status of the failure with its description.
std::int16_t ReadWholeFile(const std::string& fileName, std::string& content, std::string& description)
{
    // O_CLOEXEC keeps the descriptor from being inherited by programs this process starts.
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        description = "Cannot open the file: " + SystemErrorText(error);
        return StatusOfOpenError(error, fileName);
    }
    struct stat info
    { };
    // Folders, pipes and devices are refused before any read, and the descriptor is closed on this
    // path as on every other.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        description = "Not a file";
        return ConfigStatus::PathFileAccess;
    }
    content.clear();
    // The size is only a hint for the reservation: the loop reads until read returns 0, so a file
    // that grew since fstat is still read whole.
    content.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const auto count = ::read(fd, buffer, sizeof buffer);
        if (count == 0)
            break;
        if (count < 0) {
            // A read interrupted by a signal is retried rather than reported as a device error.
            if (errno == EINTR)
                continue;
            // errno is saved before close, which may overwrite it.
            const int error = errno;
            ::close(fd);
            description = "Cannot read the file: " + SystemErrorText(error);
            return ConfigStatus::DeviceIO;
        }
        content.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(fd);
    return ConfigStatus::Ok;
}

/// Takes the next line of `text` from `position`: it ends at CR LF, LF or CR, none of them part of it.
std::string_view NextLine(std::string_view text, std::size_t& position)
{
    const auto start = position;
    // Example: in "a\r\nb" the first call returns "a" and moves position to 3, past both CR and
    // LF. The next call returns "b" and sets position to the end.
    const auto end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
        position = text.size();
        return text.substr(start);
    }
    position = end + 1;
    // A lone CR also ends a line. Only CR directly followed by LF counts as one break, so "a\r\rb"
    // gives "a", an empty line and "b".
    if (text[end] == '\r' && position < text.size() && text[position] == '\n')
        ++position;
    return text.substr(start, end - start);
}

/// Notes a failure in `report` and gives its status back.
std::int16_t Failed(ConfigReport& report, std::int16_t status, std::string description)
{
    report.Status = status;
    report.Description = std::move(description);
    return status;
}

/// The duplicates a message names one by one; the rest are counted.
constexpr std::size_t DuplicatesListed = 5;

std::string GroupHeadingText(std::string_view name)
{
    return "group heading '" + std::string(name) + "'";
}

std::string VariableSettingText(std::string_view name)
{
    return "variable setting '" + std::string(name) + "'";
}

/// Clears a collection's recorded failure and notes it in the report: counted, and listed while fewer
/// than DuplicatesListed are. `entry` names what was refused ("group heading 'a'").
template <class Collection>
void NoteDuplicate(Collection& collection, std::int32_t lineNumber, std::string entry, ConfigReport& report)
{
    // The Errors flag left set by the refused Add is reset so the reading goes on. The
    // collection's ErrorDesc, its wording of the refusal, goes into the message.
    collection.Errors = false;
    ++report.DuplicateCount;
    // DuplicateCount counts every duplicate, but only the first DuplicatesListed are kept. With 8
    // duplicates, 5 are listed and ShowDuplicates adds "... and 3 more."
    if (report.Messages.size() < DuplicatesListed)
        report.Messages.push_back({ lineNumber, collection.ErrorDesc, std::move(entry) });
}

/// Shows the duplicates of one reading in one message: a single one in the collection's own words, more
/// with their count and the first few of them, so that a file full of duplicates is one box to close.
void ShowDuplicates(const ConfigReport& report)
{
    if (report.DuplicateCount == 0)
        return;
    if (report.DuplicateCount == 1) {
        // With a single duplicate, the message is the collection's own ErrorDesc text kept by
        // NoteDuplicate.
        ShowMessage(report.Messages.front().Text, MsgButtons::OK, MsgIcon::None, ProgramTitle);
        return;
    }
    std::string text = "Configuration file error: " + std::to_string(report.DuplicateCount)
        + " duplicate group headings or variable settings in " + report.FileName
        + " could not be added. The entries under a duplicate heading join the earlier group of that name; "
          "a duplicate variable setting is left out.\n";
    for (const auto& duplicate : report.Messages)
        text += "\nLine " + std::to_string(duplicate.LineNumber) + ": " + duplicate.Entry;
    if (const auto more = report.DuplicateCount - static_cast<std::int32_t>(report.Messages.size()); more > 0)
        text += "\n... and " + std::to_string(more) + " more.";
    ShowMessage(text, MsgButtons::OK, MsgIcon::None, ProgramTitle);
}

/// Checks that `text` is one-byte text as the reader takes it, skipping a UTF-8 byte-order mark (what
/// common Windows text editors write first). Text in another encoding is refused: read byte by byte, UTF-16
/// or UTF-32 text would become entries of garbage names. Returns 0, or the status of the refusal with its
/// description.
std::int16_t CheckEncoding(std::string_view& text, std::string& description)
{
    constexpr std::string_view utf8Mark = "\xEF\xBB\xBF";
    // `text` is taken by reference, so the caller's view starts after the mark and the BOM never
    // reaches the first heading.
    if (text.starts_with(utf8Mark))
        text.remove_prefix(utf8Mark.size());
    // FF FE also begins UTF-32 little-endian text, which is why the message names both encodings.
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) {
        description = "The file is saved as UTF-16 or UTF-32 text (it begins with a byte-order mark of "
                      "that encoding), which cannot be read. Save it as ANSI or UTF-8 text.";
        return ConfigStatus::InvalidFormat;
    }
    if (const auto zero = text.find('\0'); zero != std::string_view::npos) {
        // The byte position counts from after a skipped UTF-8 mark, not from the start of the
        // file.
        description = "The file holds a NUL byte (at byte " + std::to_string(zero)
            + "), so it is not plain text; it may be saved as UTF-16 text, which cannot be read. Save it as "
              "ANSI or UTF-8 text.";
        return ConfigStatus::InvalidFormat;
    }
    return ConfigStatus::Ok;
}

} // namespace

std::string ConfigStatusText(std::int16_t status)
{
    switch (status) {
    case ConfigStatus::Ok:
        return "Success";
    case ConfigStatus::AlreadyExists:
        return "Already exists";
    case ConfigStatus::BadFileName:
        return "Bad file name or number";
    case ConfigStatus::FileNotFound:
        return "File not found";
    case ConfigStatus::DeviceIO:
        return "Device I/O error";
    case ConfigStatus::DiskFull:
        return "Disk full";
    case ConfigStatus::PermissionDenied:
        return "Permission denied";
    case ConfigStatus::PathFileAccess:
        return "Path/File access error";
    case ConfigStatus::PathNotFound:
        return "Path not found";
    case ConfigStatus::NoGroup:
        return "No group to add the entry to";
    case ConfigStatus::InvalidFormat:
        return "Invalid file format";
    default:
        // A status without a text of its own is shown by number, for example "Error 42".
        return "Error " + std::to_string(status);
    }
}

std::string DuplicateGroupDescription(std::string_view Name)
{
    return "Configuration file error: Could not add " + GroupHeadingText(Name)
        + ". This could be caused by a duplicate entry";
}

std::string DuplicateVariableDescription(std::string_view Name)
{
    return "Configuration file error: Could not add " + VariableSettingText(Name)
        + ". This could be caused by a duplicate entry";
}

// ---- Variable ------------------------------------------------------------------------------------------

std::string Variable::Value1() const
{
    // The part before the first comma, or the whole value when it has none: "10,20,30" gives "10".
    return Value.substr(0, Value.find(','));
}

std::string Variable::Value2() const
{
    // The part between the first and second commas: "10,20,30" and "10,20" both give "20", and
    // "10" gives an empty string.
    const auto first = Value.find(',');
    if (first == std::string::npos)
        return {};
    const auto second = Value.find(',', first + 1);
    return Value.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

// ---- Variables, Group, Groups --------------------------------------------------------------------------

Variables::Variables()
{
    SetDuplicateDescription(DuplicateVariableDescription);
}

Variables::Pointer Variables::Add(std::string_view Name, std::string_view Value)
{
    auto entry = std::make_shared<Variable>();
    entry->Key = std::string(Name);
    entry->Name = entry->Key;
    entry->Value = std::string(Value);
    return Insert(std::move(entry));
}

sorlent::Variables& Group::Instructions() const
{
    // Made empty on first use, so a group read without instructions still answers lookups and
    // iteration.
    if (!instructions_)
        instructions_ = std::make_shared<sorlent::Variables>();
    return *instructions_;
}

void Group::SetInstructions(std::shared_ptr<sorlent::Variables> instructions)
{
    instructions_ = std::move(instructions);
}

sorlent::Variables& Group::Variables() const
{
    if (!variables_)
        variables_ = std::make_shared<sorlent::Variables>();
    return *variables_;
}

void Group::SetVariables(std::shared_ptr<sorlent::Variables> variables)
{
    variables_ = std::move(variables);
}

Groups::Groups()
{
    SetDuplicateDescription(DuplicateGroupDescription);
}

Groups::~Groups()
{
    // Each destruction calls the installed yield hook. In the benchmarks, that hook lets Qt handle
    // waiting events.
    YieldToEventLoop();
}

Groups::Pointer Groups::Add(std::string_view Name)
{
    auto group = std::make_shared<Group>();
    group->Key = std::string(Name);
    group->Name = group->Key;
    return Insert(std::move(group));
}

// ---- Config: queries and updates -----------------------------------------------------------------------

Config::Config()
    : groups_(std::make_shared<sorlent::Groups>())
{ }

Config::~Config()
{
    YieldToEventLoop();
}

void Config::SetGroups(std::shared_ptr<sorlent::Groups> groups)
{
    // A null argument is replaced by an empty collection, because every query dereferences groups_
    // without a check.
    groups_ = groups ? std::move(groups) : std::make_shared<sorlent::Groups>();
}

bool Config::GroupExists(std::string_view GroupName) const
{
    return groups_->Item(GroupName) != nullptr;
}

std::shared_ptr<Variable> Config::FindVar(std::string_view GroupName, std::string_view VariableName) const
{
    const auto group = groups_->Item(GroupName);
    // Exists is asked first so that Item is only called for a name the group holds.
    if (!group || !group->Variables().Exists(VariableName))
        return nullptr;
    return group->Variables().Item(VariableName);
}

std::shared_ptr<Variable> Config::FindInstr(
    std::string_view GroupName, std::string_view InstructionName) const
{
    const auto group = groups_->Item(GroupName);
    if (!group || !group->Instructions().Exists(InstructionName))
        return nullptr;
    return group->Instructions().Item(InstructionName);
}

bool Config::VarExists(std::string_view GroupName, std::string_view VariableName) const
{
    return FindVar(GroupName, VariableName) != nullptr;
}

bool Config::InstrExists(std::string_view GroupName, std::string_view InstructionName) const
{
    return FindInstr(GroupName, InstructionName) != nullptr;
}

std::string Config::GetVar(std::string_view GroupName, std::string_view VariableName) const
{
    const auto group = groups_->Item(GroupName);
    // Lookup failures come back as text beginning with "{Error}" rather than as an empty string.
    if (!group)
        return "{Error} Group '" + std::string(GroupName) + "' not found";
    if (!group->Variables().Exists(VariableName))
        return "{Error} Variable '" + std::string(VariableName) + "' not found in group '"
            + std::string(GroupName) + "'";
    return group->Variables().Item(VariableName)->Value;
}

std::int16_t Config::AddGroup(std::string_view GroupName)
{
    if (GroupExists(GroupName))
        return ConfigStatus::AlreadyExists;
    groups_->Add(GroupName);
    return ConfigStatus::Ok;
}

std::int16_t Config::AddVar(std::string_view GroupName, std::string_view VariableName, std::string_view Value)
{
    const auto group = groups_->Item(GroupName);
    if (!group)
        return ConfigStatus::NoGroup;
    if (group->Variables().Exists(VariableName))
        return ConfigStatus::AlreadyExists;
    group->Variables().Add(VariableName, Value);
    return ConfigStatus::Ok;
}

std::int16_t Config::SetVar(std::string_view GroupName, std::string_view VariableName, std::string_view Value)
{
    (void)AddGroup(GroupName);
    // An existing group is accepted silently. The variable is added empty, and only then given its
    // value. A status above zero from AddVar ends the call with that status and leaves any value
    // unchanged.
    if (const auto status = AddVar(GroupName, VariableName, ""); status > 0)
        return status;
    groups_->Item(GroupName)->Variables().Item(VariableName)->Value = std::string(Value);
    return ConfigStatus::Ok;
}

void Config::clear()
{
    // Indexes run from 1 to Count. Removing from the last down keeps the indexes still to be
    // visited from shifting.
    for (auto g = groups_->Count(); g >= 1; --g) {
        const auto group = groups_->Item(g);
        auto& variables = group->Variables();
        for (auto v = variables.Count(); v >= 1; --v)
            variables.Remove(v);
        auto& instructions = group->Instructions();
        for (auto i = instructions.Count(); i >= 1; --i)
            instructions.Remove(i);
        groups_->Remove(g);
    }
}

// ---- Config: reading -----------------------------------------------------------------------------------

bool Config::StartReport(std::string_view FileName, ConfigReport& report)
{
    // An empty name reuses the path of the last open or save. With no path yet, the report fails
    // with BadFileName.
    if (!FileName.empty())
        path_ = std::string(FileName);
    report = ConfigReport {};
    report.FileName = path_;
    if (!path_.empty())
        return true;
    (void)Failed(report, ConfigStatus::BadFileName, "No file name was given");
    return false;
}

std::int16_t Config::OpenFile(std::string_view FileName)
{
    // The groups are emptied before anything else, so a failed open leaves an empty configuration,
    // not the previous one.
    clear();
    if (!StartReport(FileName, lastRead_))
        return lastRead_.Status;

    std::string content;
    std::string description;
    if (const auto status = ReadWholeFile(path_, content, description))
        return Failed(lastRead_, status, std::move(description));
    std::string_view text(content);
    if (const auto status = CheckEncoding(text, description))
        return Failed(lastRead_, status, std::move(description));

    // Duplicates are shown even when ReadLines stopped early with NoGroup. Those noted before the
    // stop are part of the message.
    const auto status = ReadLines(text);
    ShowDuplicates(lastRead_);
    return status;
}

std::int16_t Config::ReadLines(std::string_view text)
{
    std::shared_ptr<Group> current;
    std::size_t position = 0;
    std::int32_t lineNumber = 0;
    while (position < text.size()) {
        const auto rawLine = NextLine(text, position);
        ++lineNumber;
        // Blank lines are skipped but still counted, so reported line numbers match the file.
        const auto line = TrimSpaces(rawLine);
        if (line.empty())
            continue;

        // At least three characters are needed, so "[]" is not a heading and reads as an entry
        // named "[]". A repeated heading makes `current` the earlier group of that name, which
        // receives the later entries.
        if (line.size() >= 3 && line.front() == '[' && line.back() == ']') {
            const auto name = line.substr(1, line.size() - 2);
            current = groups_->Add(name);
            if (!current) {
                NoteDuplicate(*groups_, lineNumber, GroupHeadingText(name), lastRead_);
                current = groups_->Item(name);
            }
            continue;
        }

        std::string_view name;
        std::string_view value;
        // A line without "=" is an entry with an empty value. A line starting with "=" leaves both
        // name and value empty, so "=x" adds an entry with an empty name.
        if (const auto equals = line.find('='); equals == std::string_view::npos) {
            name = line;
        } else if (equals > 0) {
            name = TrimSpaces(line.substr(0, equals));
            value = TrimSpaces(line.substr(equals + 1));
        }

        // Any entry before the first heading ends the reading here. Groups already read stay, and
        // lastRead_ keeps the line and its number.
        if (!current) {
            lastRead_.LineNumber = lineNumber;
            lastRead_.Line = std::string(rawLine);
            // A heading that lost its "]" reads as an entry: the user must hear which fault it really is.
            return Failed(lastRead_, ConfigStatus::NoGroup,
                line.front() == '[' && line.back() != ']'
                    ? "The group heading on line " + std::to_string(lineNumber) + " has no closing \"]\""
                    : std::string("An entry comes before the first group heading"));
        }
        // A leading "@" marks an instruction and is dropped from the stored name, so "@go = 1"
        // stores "go" among the instructions.
        const bool instruction = !name.empty() && name.front() == '@';
        auto& entries = instruction ? current->Instructions() : current->Variables();
        const auto entryName = instruction ? name.substr(1) : name;
        if (!entries.Add(entryName, value))
            NoteDuplicate(entries, lineNumber, VariableSettingText(entryName), lastRead_);
    }
    return ConfigStatus::Ok;
}

// ---- Config: writing -----------------------------------------------------------------------------------

std::string Config::ToText() const
{
    std::string text;
    // Groups are written in collection order, each with its instructions before its variables.
    // Lines end in CR LF, and names and values are joined by " = ".
    for (const auto& group : *groups_) {
        text += '[';
        text += group->Name;
        text += "]\r\n";
        for (const auto& instruction : group->Instructions()) {
            text += '@';
            text += instruction->Name;
            text += " = ";
            text += instruction->Value;
            text += "\r\n";
        }
        for (const auto& variable : group->Variables()) {
            text += variable->Name;
            text += " = ";
            text += variable->Value;
            text += "\r\n";
        }
    }
    return text;
}

std::int16_t Config::Save(std::string_view FileName, bool confirm)
{
    if (!StartReport(FileName, lastSave_))
        return lastSave_.Status;

    std::error_code ignored;
    // Confirmation is asked only when a regular file already stands at the path. Any answer but
    // Yes returns Ok with nothing written.
    if (confirm && std::filesystem::is_regular_file(path_, ignored)) {
        const auto answer = ShowMessage("Are you sure you want to replace " + path_ + "?", MsgButtons::YesNo,
            MsgIcon::Question, ProgramTitle);
        if (answer != MsgAnswer::Yes)
            return ConfigStatus::Ok;
    }

    const auto result = WriteFileSafely(path_, ToText());
    if (result.Error != 0) {
        const auto status = StatusOfOpenError(result.Error, path_);
        // Because the file is being written, not looked for, a FileNotFound from the mapping is
        // reported as PathNotFound. The failed step's text from WriteFileSafely goes into the
        // description.
        return Failed(lastSave_, status == ConfigStatus::FileNotFound ? ConfigStatus::PathNotFound : status,
            "Cannot " + result.Step + " the file: " + SystemErrorText(result.Error));
    }
    return ConfigStatus::Ok;
}

} // namespace sorlent
