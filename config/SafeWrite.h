#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace sorlent {

/// The outcome of WriteFileSafely: `Error` is 0 on success, else the system's error number (errno) of
/// the step that failed, named in `Step`.
struct SafeWriteResult
{
    int Error = 0;
    std::string Step;
};

/// Writes `bytes` as the whole content of `target` without ever leaving it half written: the bytes go to
/// a new temporary file in the target's folder, which is flushed to the disk and then renamed over the
/// target. On any failure the temporary file is removed and the target is left as it was. An existing
/// target's permission bits are kept; a symbolic link is followed to the file it names.
[[nodiscard]] SafeWriteResult WriteFileSafely(const std::filesystem::path& target, std::string_view bytes);

/// The message for a failed write of `target`: "Cannot <step> the file <target>: <reason>."
[[nodiscard]] std::string SafeWriteFailureText(
    const std::filesystem::path& target, const SafeWriteResult& failure);

} // namespace sorlent
