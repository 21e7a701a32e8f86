/*
 * Writes a whole file through a StagedFile in the order Create, Write, Finish, Commit. A failed
 * Create or Finish returns at once, and Commit's result is returned as it is. SafeWriteFailureText
 * turns a failed step into a message.
 */
#include "config/SafeWrite.h"

#include "config/StagedFile.h"

#include <cstdint>
#include <span>
#include <system_error>

namespace sorlent {

SafeWriteResult WriteFileSafely(const std::filesystem::path& target, std::string_view bytes)
{
    StagedFile out(target);
    if (auto created = out.Create(); created.Error != 0)
        return created;
    // A failed write is kept by the staged file and returned by Finish.
    out.Write(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    if (auto finished = out.Finish(); finished.Error != 0)
        return finished;
    return out.Commit();
}

std::string SafeWriteFailureText(const std::filesystem::path& target, const SafeWriteResult& failure)
{
    // generic_category reads Error as an errno value, which gives the reason text.
    return "Cannot " + failure.Step + " the file " + target.string() + ": "
        + std::generic_category().message(failure.Error) + ".";
}

} // namespace sorlent
