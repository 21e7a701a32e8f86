/*
 * Finds the first generated name that is not taken by counting upward from 1, and formats numbers
 * with zero padding to three digits for such names.
 */
#include "shell/FirstFreeName.h"

#include <cstdio>

namespace sorlent {

std::string FirstFreeName(const std::function<std::string(unsigned number)>& NameFor,
    const std::function<bool(std::string_view name)>& Taken)
{
    // NameFor and Taken are called once per number tried, so when the names for 1 and 2 are taken
    // the third try returns.
    for (unsigned number = 1;; ++number) {
        std::string name = NameFor(number);
        if (!Taken(name))
            return name;
    }
}

std::string ThreeDigits(unsigned number)
{
    char digits[16];
    // "%03u" pads to three digits but never truncates, so 1000 keeps all four digits.
    std::snprintf(digits, sizeof digits, "%03u", number);
    return digits;
}

} // namespace sorlent
