#include "DefaultTemplate.h"

#include "platform/ProgramFolder.h"

#include <system_error>

namespace sorlent::bench {

std::filesystem::path DefaultTemplatePath()
{
    std::error_code error;
    const auto executableFolder = ExecutableFolder();
    if (!executableFolder.empty()) {
        auto beside = executableFolder / PortableMarkerFile;
        if (std::filesystem::is_regular_file(beside, error))
            return beside;
    }
    return std::filesystem::path(SORLENT_SOURCE_DIR) / "data" / PortableMarkerFile;
}

} // namespace sorlent::bench
