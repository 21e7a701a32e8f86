#include "app/HandlerGuard.h"

#include "platform/MessageBoxService.h"

#include <stdexcept>

namespace sorlent {

std::string HandlerErrorText(const std::exception& failure)
{
    return std::string("Error: ") + failure.what();
}

void ReportHandlerFailure(const std::exception& failure) noexcept
{
    try {
        ShowMessage(HandlerErrorText(failure), MsgButtons::OK, MsgIcon::Critical);
    } catch (...) {
        // Nothing more can be done when the message box itself fails.
    }
}

} // namespace sorlent
