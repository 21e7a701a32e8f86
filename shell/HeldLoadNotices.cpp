/*
 * A MessageBoxService that records the text of each notice instead of showing it, then replays the
 * texts one message each or as a single combined warning.
 */
#include "shell/HeldLoadNotices.h"

namespace sorlent {

MsgAnswer HeldLoadNotices::Show(std::string_view text, MsgButtons, MsgIcon, std::string_view)
{
    // Buttons, icon and caption are discarded; only the text is kept, in arrival order.
    texts_.emplace_back(text);
    return MsgAnswer::OK;
}

void HeldLoadNotices::ShowEach() const
{
    for (const std::string& text : texts_)
        ShowMessage(text);
}

void HeldLoadNotices::ShowCombined(std::string_view fallback, std::string_view outcome) const
{
    std::string text;
    for (const std::string& each : texts_)
        text += each + "\n\n";
    // With no notices held, the fallback takes their place, followed by the same blank line.
    if (text.empty())
        text = std::string(fallback) + "\n\n";
    ShowMessage(text + std::string(outcome), MsgButtons::OK, MsgIcon::Warning);
}

} // namespace sorlent
