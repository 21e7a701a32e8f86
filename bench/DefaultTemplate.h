#pragma once

#include <filesystem>
#include <memory>

namespace sorlent {
class Config;
}

namespace sorlent::bench {

/// The format template a developer driver uses when it is given none: "ESTemplate.ini" beside the running
/// program when there is one, else the project's data/ESTemplate.ini of the source tree it was built from.
[[nodiscard]] std::filesystem::path DefaultTemplatePath();

/// The default format template, opened; a driver that cannot read it runs with an empty template.
[[nodiscard]] std::shared_ptr<Config> OpenDefaultTemplate();

} // namespace sorlent::bench
