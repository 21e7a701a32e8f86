#pragma once

#include "model/esError.h"
#include "platform/MessageBoxService.h"

#include <exception>
#include <string>

namespace sorlent {

/// Runs the body of a settings or configuration window's event handler so that no exception leaves it: a
/// failure is shown as its number, ":" and its description (the number is 0 for a failure that carries
/// none). The main window's handlers use RunHandler, which shows the description alone.
template <class Body> void RunNumberedHandler(Body&& body) noexcept
{
    try {
        body();
    } catch (const esError& error) {
        ShowMessage(std::to_string(static_cast<int>(error.Number)) + ":" + error.what(), MsgButtons::OK,
            MsgIcon::Critical);
    } catch (const std::exception& error) {
        ShowMessage(std::string("0:") + error.what(), MsgButtons::OK, MsgIcon::Critical);
    }
}

} // namespace sorlent
