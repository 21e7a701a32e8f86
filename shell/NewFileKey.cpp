#include "shell/NewFileKey.h"

#include <cstdio>

namespace sorlent {

std::string NewFileKey(const std::function<bool(std::string_view)>& KeyExists)
{
    const std::string base = "NewFile";
    if (!KeyExists(base))
        return base;
    for (unsigned number = 1;; ++number) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%03u", number);
        std::string key = base + digits;
        if (!KeyExists(key))
            return key;
    }
}

} // namespace sorlent
