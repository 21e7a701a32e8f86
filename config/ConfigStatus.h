#pragma once

#include <cstdint>
#include <string>

namespace sorlent {

/// The 16-bit status numbers of the configuration operations: 0 for success, -1 for "already
/// there" (AddGroup, AddVar), otherwise the number of the failure. Messages show these numbers and callers
/// compare against them, so each failure keeps its number.
namespace ConfigStatus {

inline constexpr std::int16_t Ok = 0;
/// AddGroup: the group exists; AddVar: the variable exists (its value is left unchanged).
inline constexpr std::int16_t AlreadyExists = -1;
/// No file name was given and the configuration has no `path`.
inline constexpr std::int16_t BadFileName = 52;
/// The file to read does not exist.
inline constexpr std::int16_t FileNotFound = 53;
/// Reading or writing the bytes failed.
inline constexpr std::int16_t DeviceIO = 57;
/// The disk is full (or a size limit was reached) while writing.
inline constexpr std::int16_t DiskFull = 61;
inline constexpr std::int16_t PermissionDenied = 70;
/// The name cannot be opened as a file (a folder, an unusable name, a failed rename).
inline constexpr std::int16_t PathFileAccess = 75;
/// A folder of the name does not exist.
inline constexpr std::int16_t PathNotFound = 76;
/// No group to add to: an entry line before the first heading (OpenFile), a missing group (AddVar).
inline constexpr std::int16_t NoGroup = 91;
/// The file is not one-byte text: UTF-16 or UTF-32, or any file holding NUL bytes.
inline constexpr std::int16_t InvalidFormat = 321;

} // namespace ConfigStatus

/// A short English text for a status number, for reports ("File not found").
[[nodiscard]] std::string ConfigStatusText(std::int16_t status);

} // namespace sorlent
