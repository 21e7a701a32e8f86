#pragma once

#include "tools/ToolLaunch.h"

namespace sorlent {

/// Starts tools as detached processes and opens documents with the desktop's handler (OpenWithDesktop).
class DesktopToolStarter final : public ToolStarter
{
public:
    [[nodiscard]] std::string StartProgram(const std::filesystem::path& program,
        const std::vector<std::string>& arguments, const std::filesystem::path& folder) override;
    [[nodiscard]] bool OpenDocument(const std::filesystem::path& document) override;
};

/// The "wine" command found on the search path; empty when there is none.
[[nodiscard]] std::filesystem::path FindWine();

} // namespace sorlent
