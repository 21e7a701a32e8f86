#pragma once

#include "tools/ToolLaunch.h"

#include <filesystem>
#include <string>
#include <vector>

namespace sorlent::test {

/// A tool starter that starts nothing: it notes each request and answers as the test sets it.
class RecordingStarter final : public ToolStarter
{
public:
    struct Start
    {
        std::filesystem::path Program;
        std::vector<std::string> Arguments;
        std::filesystem::path Folder;

        friend bool operator==(const Start&, const Start&) = default;
    };

    std::string StartProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
        const std::filesystem::path& folder) override
    {
        Starts.push_back({ program, arguments, folder });
        return StartFailure;
    }
    bool OpenDocument(const std::filesystem::path& document) override
    {
        Opened.push_back(document);
        return OpenAnswer;
    }

    std::vector<Start> Starts;
    std::vector<std::filesystem::path> Opened;
    /// The reason every start fails with; empty: starts succeed.
    std::string StartFailure;
    bool OpenAnswer = true;
};

} // namespace sorlent::test
