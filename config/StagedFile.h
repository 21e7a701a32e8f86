#pragma once

#include "config/SafeWrite.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace sorlent {

/// A file written under a temporary name beside its target and moved over the target only when it is
/// complete, so the target is never left half written. Writes are buffered; the first failure is kept and
/// every later step returns it. The temporary file is removed unless Commit succeeded.
///
///     StagedFile out(target);
///     out.Create(); out.Write(bytes); ...; out.Finish(); (make a backup of the target here) out.Commit();
class StagedFile
{
public:
    /// `target` may be a symbolic link: the file it leads to is written, whether it exists or not, and the
    /// link stays. A loop of links fails every step with ELOOP. A target name of any length up to the
    /// system's limit can be written: the staged file's name holds only the first part of it.
    explicit StagedFile(const std::filesystem::path& target);
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    /// Creates the temporary file in the target's folder (with the target's permission bits when it
    /// exists). A target that is a folder is refused (EISDIR).
    [[nodiscard]] SafeWriteResult Create();
    /// Appends bytes; False once a write has failed (Result then says which).
    bool Write(std::span<const std::uint8_t> bytes);
    /// Writes what is buffered, flushes the file to the disk and closes it.
    [[nodiscard]] SafeWriteResult Finish();
    /// Renames the finished temporary file over the target.
    [[nodiscard]] SafeWriteResult Commit();

    /// The file that is replaced (a link's destination).
    [[nodiscard]] const std::filesystem::path& Target() const noexcept { return target_; }
    /// The first failure so far; Error 0 when none.
    [[nodiscard]] const SafeWriteResult& Result() const noexcept { return result_; }

private:
    bool Fail(int error, const char* step);
    bool Flush();

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    int fd_ = -1;
    bool committed_ = false;
    SafeWriteResult result_;
    std::vector<std::uint8_t> buffer_;
};

/// Removes the staged files of `target` that a write killed midway or a crash left beside it
/// (".NAME.sorlent-PID-N"), once their process is gone. A file of a running process, this one included,
/// is kept, and so is anything that only looks like a staged file (a folder, a link). Failures are
/// ignored: a file that stays is removed by a later call. Every write through a StagedFile calls it.
void RemoveStaleStagedFiles(const std::filesystem::path& target);

/// Removes the staged files of every target in `folder`, by the same rules.
void RemoveStaleStagedFilesIn(const std::filesystem::path& folder);

} // namespace sorlent
