#include "platform/MessageBoxService.h"

#include <iostream>

namespace sorlent {

namespace {

/// Used until a window system installs its own: prints the text and gives the answer that changes
/// nothing (No or Cancel), so an unattended run never agrees to anything.
class ConsoleMessageService final : public MessageBoxService
{
public:
    MsgAnswer Show(std::string_view text, MsgButtons buttons, MsgIcon, std::string_view caption) override
    {
        std::cerr << caption << ": " << text << '\n';
        switch (buttons) {
        case MsgButtons::OK:
            return MsgAnswer::OK;
        case MsgButtons::YesNo:
        case MsgButtons::YesNoDefaultNo:
            return MsgAnswer::No;
        case MsgButtons::OKCancel:
        case MsgButtons::YesNoCancel:
            break;
        }
        return MsgAnswer::Cancel;
    }
};

ConsoleMessageService consoleService;
MessageBoxService* currentService = &consoleService;

} // namespace

MsgAnswer ShowMessage(std::string_view text, MsgButtons buttons, MsgIcon icon, std::string_view caption)
{
    return currentService->Show(text, buttons, icon, caption);
}

ScopedMessageService::ScopedMessageService(MessageBoxService& service)
    : previous_(currentService)
{
    currentService = &service;
}

ScopedMessageService::~ScopedMessageService()
{
    currentService = previous_;
}

} // namespace sorlent
