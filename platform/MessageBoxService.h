#pragma once

#include <string>
#include <string_view>

namespace sorlent {

/// The caption of every message box that gives none of its own.
inline constexpr std::string_view ProgramTitle = "Morrowind Sorlent Editor";

/// The buttons of a message. The first button of a set is its default, the one Enter presses, but for
/// YesNoDefaultNo: a question whose Yes loses something (another program's version of a file) has No as
/// its default, so that Enter pressed in passing loses nothing.
enum class MsgButtons
{
    OK,
    OKCancel,
    YesNo,
    YesNoCancel,
    YesNoDefaultNo
};
enum class MsgIcon
{
    None,
    Information,
    Question,
    Warning,
    Critical
};
enum class MsgAnswer
{
    OK,
    Cancel,
    Yes,
    No
};

/// How the core asks the user something or tells them something. The windows install a service that shows
/// a real message box; tests install a scripted one that records every text and answers from a queue.
class MessageBoxService
{
public:
    virtual ~MessageBoxService() = default;

    /// Shows `text` with the given buttons and returns the button the user chose.
    virtual MsgAnswer Show(std::string_view text, MsgButtons buttons, MsgIcon icon, std::string_view caption)
        = 0;
};

/// Shows a message through the installed service.
MsgAnswer ShowMessage(std::string_view text, MsgButtons buttons = MsgButtons::OK,
    MsgIcon icon = MsgIcon::None, std::string_view caption = ProgramTitle);

/// Installs `service` for the lifetime of this object and restores the previous one afterwards.
class ScopedMessageService
{
public:
    explicit ScopedMessageService(MessageBoxService& service);
    ~ScopedMessageService();
    ScopedMessageService(const ScopedMessageService&) = delete;
    ScopedMessageService& operator=(const ScopedMessageService&) = delete;

private:
    MessageBoxService* previous_;
};

} // namespace sorlent
