#pragma once

#include <filesystem>
#include <string>

namespace sorlent {

/// The default (install) copy of a configuration file: the same name with the extension ".def", in the
/// same folder ("ESTemplate.ini" has "ESTemplate.def").
[[nodiscard]] std::filesystem::path DefaultCopyPath(const std::filesystem::path& file);

/// Copies the whole of `source` over `target` with a safe write, so that a failure leaves `target` as it
/// was. Returns the empty text on success, otherwise what failed, in words.
[[nodiscard]] std::string CopyFileSafely(
    const std::filesystem::path& source, const std::filesystem::path& target);

} // namespace sorlent
