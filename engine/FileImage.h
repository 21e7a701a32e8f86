#pragma once

#include "model/ByteBlock.h"

#include <filesystem>
#include <memory>

namespace sorlent {

/// The image of a whole file as the memory of a read-only private mapping of it: its pages come from the
/// system's file cache as they are first read, so nothing is copied or cleared. None when the file cannot
/// be mapped (then it is read into memory instead).
///
/// A mapping would fault when another program shortened the file while it is mapped. Such a fault inside
/// an image puts zero bytes in place of the pages the file no longer has and marks the image Shortened,
/// instead of ending the program.
[[nodiscard]] std::shared_ptr<ByteBuffer> MapFileImage(const std::filesystem::path& path);

/// True when `block` is a part of a file image whose file was shortened after it was mapped, so that some
/// of its bytes read as zeros.
[[nodiscard]] bool IsShortenedImage(const ByteBlock& block) noexcept;

} // namespace sorlent
