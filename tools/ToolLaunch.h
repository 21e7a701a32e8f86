#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sorlent {

/// What choosing an Additional Tools item does, decided from its "Tools" value and the file system alone.
struct ToolLaunch
{
    enum class Action
    {
        /// The value has fewer than three fields (the empty entry of a category without tools).
        Nothing,
        /// Start `Program` with `Arguments` in `Folder`, without waiting for it.
        StartProgram,
        /// Hand `Program` (the document) to the desktop's handler for its kind.
        OpenDocument,
        /// The tool's folder exists but its file does not.
        NotFound,
        /// The tool cannot be started; `Message` says why.
        Error,
    };

    Action What = Action::Nothing;
    std::filesystem::path Program;
    std::vector<std::string> Arguments;
    std::filesystem::path Folder;
    std::string Message;
};

/// Decides how to start the tool of a "Tools" value (category, path, document flag; further fields are
/// ignored). The path must be absolute; its folder must exist ("Error 76: Path not found" and the path
/// otherwise), then
/// the file itself (NotFound otherwise). A document (the flag in upper case is "TRUE") is opened. Anything
/// else is a program: a Windows program (".exe" or ".bat" in any case) runs through `wine`, the path of
/// the "wine" command or empty when none is installed; any other program must be an executable regular
/// file. A program starts in its own folder.
[[nodiscard]] ToolLaunch PlanToolLaunch(std::string_view value, const std::filesystem::path& wine);

/// How tools are started: the desktop's own in the program, a recorder in tests.
class ToolStarter
{
public:
    virtual ~ToolStarter() = default;

    /// Starts `program` with `arguments` (each one argument, blanks included) and `folder` as its current
    /// directory, without waiting for it; the program inherits the environment. Returns the reason of a
    /// failure, empty on success.
    [[nodiscard]] virtual std::string StartProgram(const std::filesystem::path& program,
        const std::vector<std::string>& arguments, const std::filesystem::path& folder)
        = 0;
    /// Opens `document` with the desktop's handler for its kind. False when no handler took it.
    [[nodiscard]] virtual bool OpenDocument(const std::filesystem::path& document) = 0;
};

/// The question asked when a tool's file is missing and the tool manager can be opened.
inline constexpr std::string_view ToolNotFoundQuestion
    = "The selected program was not found. Would you like to open the tool management window to locate / "
      "remove it (Yes), or leave it as it it (No)";
/// What is said instead while there is no tool manager to open.
inline constexpr std::string_view ToolNotFoundText = "The selected program was not found.";

/// Starts the tool of a "Tools" value as PlanToolLaunch decides, through `starter`. A missing file asks
/// whether to open the tool manager, Yes running `manageTools`; without `manageTools` it is only reported.
/// Every failure is reported through the message-box service; a tool that cannot be started is named by
/// `toolTitle`, its title in the menu, when that is given.
void RunTool(std::string_view value, const std::filesystem::path& wine, ToolStarter& starter,
    const std::function<void()>& manageTools, std::string_view toolTitle = {});

} // namespace sorlent
