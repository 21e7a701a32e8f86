/*
 * Locates the format template, preferring the copy beside the executable and falling back to the
 * data folder under SORLENT_SOURCE_DIR, then opens it into a shared Config.
 */
#include "DefaultTemplate.h"

#include "config/Config.h"
#include "platform/ProgramFolder.h"

#include <system_error>

namespace sorlent::bench {

std::filesystem::path DefaultTemplatePath()
{
    std::error_code error;
    const auto executableFolder = ExecutableFolder();
    if (!executableFolder.empty()) {
        auto beside = executableFolder / PortableMarkerFile;
        // The error_code overload does not throw; a path it cannot check counts as absent.
        if (std::filesystem::is_regular_file(beside, error))
            return beside;
    }
    return std::filesystem::path(SORLENT_SOURCE_DIR) / "data" / PortableMarkerFile;
}

std::shared_ptr<Config> OpenDefaultTemplate()
{
    auto formatTemplate = std::make_shared<Config>();
    (void)formatTemplate->OpenFile(DefaultTemplatePath().string());
    return formatTemplate;
}

} // namespace sorlent::bench
