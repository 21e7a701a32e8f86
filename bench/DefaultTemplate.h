#pragma once

#include <filesystem>

namespace sorlent::bench {

/// The format template a developer driver uses when it is given none: "ESTemplate.ini" beside the running
/// program when there is one, else the project's data/ESTemplate.ini of the source tree it was built from.
[[nodiscard]] std::filesystem::path DefaultTemplatePath();

} // namespace sorlent::bench
