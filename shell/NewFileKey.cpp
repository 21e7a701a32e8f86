/*
 * Picks the first free new-file key, trying plain NewFile before the numbered names that
 * FirstFreeName generates.
 */
#include "shell/NewFileKey.h"

#include "shell/FirstFreeName.h"

namespace sorlent {

std::string NewFileKey(const std::function<bool(std::string_view)>& KeyExists)
{
    const std::string base = "NewFile";
    if (!KeyExists(base))
        return base;
    return FirstFreeName([&base](unsigned number) { return base + ThreeDigits(number); }, KeyExists);
}

} // namespace sorlent
