/*
 * Works out the path of a configuration file's default copy, and copies one file's bytes over
 * another through WriteFileSafely. Each failure is returned as a sentence for the caller to show.
 */
#include "config/DefaultCopy.h"

#include "config/SafeWrite.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace sorlent {

std::filesystem::path DefaultCopyPath(const std::filesystem::path& file)
{
    // replace_extension replaces the last extension, or appends one when there is none, so
    // "Settings" gives "Settings.def".
    return std::filesystem::path(file).replace_extension(".def");
}

std::string CopyFileSafely(const std::filesystem::path& source, const std::filesystem::path& target)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(source, error))
        return "The file " + source.string() + " does not exist.";
    std::ifstream in(source, std::ios::binary);
    if (!in)
        return "The file " + source.string() + " could not be opened.";
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return "The file " + source.string() + " could not be read.";
    const auto written = WriteFileSafely(target, bytes);
    if (written.Error != 0)
        return SafeWriteFailureText(target, written);
    return {};
}

} // namespace sorlent
