#pragma once

#include "platform/MessageBoxService.h"

#include <deque>
#include <string>
#include <vector>

namespace sorlent::test {

/// A message-box service for tests: records every message and answers from a queue, so no test ever
/// blocks. With the queue empty it answers OK, or No/Cancel for questions. Installed while it lives.
class ScriptedMessageService final : public MessageBoxService
{
public:
    struct Shown
    {
        std::string Text;
        MsgButtons Buttons;
        std::string Caption;
    };

    ScriptedMessageService()
        : installed_(*this)
    { }

    MsgAnswer Show(std::string_view text, MsgButtons buttons, MsgIcon, std::string_view caption) override
    {
        Messages.push_back({ std::string(text), buttons, std::string(caption) });
        if (!Answers.empty()) {
            const auto answer = Answers.front();
            Answers.pop_front();
            return answer;
        }
        switch (buttons) {
        case MsgButtons::OK:
            return MsgAnswer::OK;
        case MsgButtons::YesNo:
        case MsgButtons::YesNoDefaultNo:
            return MsgAnswer::No;
        default:
            return MsgAnswer::Cancel;
        }
    }

    [[nodiscard]] std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const auto& shown : Messages)
            texts.push_back(shown.Text);
        return texts;
    }

    std::deque<MsgAnswer> Answers;
    std::vector<Shown> Messages;

private:
    ScopedMessageService installed_;
};

} // namespace sorlent::test
