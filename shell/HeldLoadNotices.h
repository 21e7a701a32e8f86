#pragma once

#include "platform/MessageBoxService.h"

#include <string>
#include <string_view>
#include <vector>

namespace sorlent {

/// The start of the warning about a file that could not be read completely; the path and "." follow.
inline constexpr std::string_view UnableToLoad
    = "Warning! The Morrowind Sorlent Editor was unable to properly load the file ";

/// The notices a load shows, held back while it runs (install it with ScopedMessageService), so that a
/// file that could not be read is reported in one message instead of one per thing the load noticed. A
/// load only tells, it asks nothing: every notice is answered OK.
class HeldLoadNotices final : public MessageBoxService
{
public:
    MsgAnswer Show(std::string_view text, MsgButtons, MsgIcon, std::string_view) override;

    /// Shows each notice as the load gave it.
    void ShowEach() const;

    /// Shows one warning: every notice held, each followed by a blank line, or `fallback` when the load
    /// noticed nothing it could name, and then `outcome`.
    void ShowCombined(std::string_view fallback, std::string_view outcome) const;

private:
    std::vector<std::string> texts_;
};

} // namespace sorlent
