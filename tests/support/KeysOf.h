#pragma once

#include <string>
#include <vector>

namespace sorlent::test {

/// The keys of a keyed collection's elements, in its order.
std::vector<std::string> KeysOf(const auto& collection)
{
    std::vector<std::string> keys;
    for (const auto& element : collection)
        keys.push_back(element->Key);
    return keys;
}

} // namespace sorlent::test
