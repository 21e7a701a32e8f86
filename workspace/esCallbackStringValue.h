#pragma once

#include <functional>
#include <string>

namespace sorlent {

/// Hands texts from a workspace operation to the window that asked for it: each CallBack raises the
/// event StringValue with the text. The ID reference rename reports every field it changed this way.
class esCallbackStringValue
{
public:
    /// Raises StringValue with `str`; without a handler nothing happens.
    void CallBack(std::string str);

    /// The handler of the event; it receives the text by reference.
    std::function<void(std::string&)> StringValue;
};

} // namespace sorlent
