/*
 * Turns a "Tools" value into a ToolLaunch, then carries it out. PlanToolLaunch checks the value's
 * fields and the file system in a fixed order and returns the first outcome that applies, without
 * starting anything. The checks cover a full path, an existing folder, an existing file, the
 * document flag, a regular file, a Windows extension and execute permission. RunTool maps each
 * outcome to a ToolStarter call or a message box, so a recording starter can take the desktop's
 * place.
 */
#include "tools/ToolLaunch.h"

#include "config/ConfigStatus.h"
#include "config/Settings.h"
#include "model/TextCompare.h"
#include "platform/MessageBoxService.h"
#include "tools/ToolsMenuPlan.h"

#include <unistd.h>

namespace sorlent {

namespace {

namespace fs = std::filesystem;

ToolLaunch Launch(ToolLaunch::Action what, fs::path program, std::vector<std::string> arguments = {},
    fs::path folder = {}, std::string message = {})
{
    return { what, std::move(program), std::move(arguments), std::move(folder), std::move(message) };
}

ToolLaunch Failure(std::string message)
{
    return Launch(ToolLaunch::Action::Error, {}, {}, {}, std::move(message));
}

/// A program that only runs through Wine.
bool IsWindowsProgram(const fs::path& path)
{
    // Uppercasing makes the test ignore case: "Setup.Exe" gives ".EXE".
    const std::string extension = ToUpperAscii(path.extension().string());
    return extension == ".EXE" || extension == ".BAT";
}

} // namespace

ToolLaunch PlanToolLaunch(std::string_view value, const fs::path& wine)
{
    const auto fields = ToolValueFields(value);
    // A default ToolLaunch means Nothing, as for the empty entry of a category without tools.
    if (fields.size() < 3)
        return {};

    // Only a full path names one file wherever the program runs; the program's own current directory says
    // nothing about where a tool lies.
    const fs::path path(fields[1]);
    // With an error code, is_directory returns false instead of throwing, so a folder that cannot
    // be checked counts as missing.
    std::error_code ignored;
    if (!path.is_absolute() || !fs::is_directory(path.parent_path(), ignored))
        return Failure("Error " + std::to_string(ConfigStatus::PathNotFound) + ": "
            + ConfigStatusText(ConfigStatus::PathNotFound) + "\n\n"
            + (path.is_absolute() ? "The folder of " + path.string() + " does not exist."
                                  : "The tool's path " + std::string(fields[1]) + " is not a full path."));
    // A status that cannot be read does not count as existing, so it leads to NotFound.
    const fs::file_status status = fs::status(path, ignored);
    if (!fs::exists(status))
        return Launch(ToolLaunch::Action::NotFound, path);

    // The document flag is tested before the regular-file test, so a folder flagged as a document
    // is opened too.
    if (ReadSettingFlag(fields[2]))
        return Launch(ToolLaunch::Action::OpenDocument, path, {}, path.parent_path());

    if (!fs::is_regular_file(status))
        return Failure("Error: " + path.string() + " is not a file.");
    if (IsWindowsProgram(path)) {
        if (wine.empty())
            return Failure("Error: " + path.string()
                + " is a Windows program. Install Wine (the \"wine\" command) to run it.");
        // Wine gets the Windows program's path as its only argument and starts in that program's
        // folder.
        return Launch(ToolLaunch::Action::StartProgram, wine, { path.string() }, path.parent_path());
    }
    // access checks execute permission for the real user running this program.
    if (::access(path.c_str(), X_OK) != 0)
        return Failure("Error: " + path.string() + " is not an executable file.");
    return Launch(ToolLaunch::Action::StartProgram, path, {}, path.parent_path());
}

void RunTool(std::string_view value, const fs::path& wine, ToolStarter& starter,
    const std::function<void()>& manageTools, std::string_view toolTitle)
{
    const ToolLaunch launch = PlanToolLaunch(value, wine);
    // The tool's title is added only to Error messages.
    const std::string toolLine = toolTitle.empty() ? std::string() : "\nTool: " + std::string(toolTitle);
    switch (launch.What) {
    case ToolLaunch::Action::Nothing:
        return;
    case ToolLaunch::Action::NotFound:
        // Without a tool manager callback, the missing file is only reported.
        if (!manageTools)
            (void)ShowMessage(ToolNotFoundText, MsgButtons::OK, MsgIcon::Warning);
        else if (ShowMessage(ToolNotFoundQuestion, MsgButtons::YesNo, MsgIcon::Question) == MsgAnswer::Yes)
            manageTools();
        return;
    case ToolLaunch::Action::Error:
        (void)ShowMessage(launch.Message + toolLine, MsgButtons::OK, MsgIcon::Critical);
        return;
    case ToolLaunch::Action::StartProgram:
        // An empty reason means the program started.
        if (const std::string reason = starter.StartProgram(launch.Program, launch.Arguments, launch.Folder);
            !reason.empty())
            (void)ShowMessage("Error: " + reason, MsgButtons::OK, MsgIcon::Critical);
        return;
    case ToolLaunch::Action::OpenDocument:
        if (!starter.OpenDocument(launch.Program))
            (void)ShowMessage("Error: No program of the desktop could open " + launch.Program.string() + ".",
                MsgButtons::OK, MsgIcon::Critical);
        return;
    }
}

} // namespace sorlent
