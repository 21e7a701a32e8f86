#pragma once

#include <cstddef>

namespace sorlent {

/// Asks that the whole large pages inside `size` bytes from `first` on be backed by large pages, so that
/// filling fresh memory of several megabytes takes a few page faults instead of one per 4 KiB. A hint that
/// may be refused, which changes nothing but the speed; smaller ranges are left alone.
void AdviseLargePages(const void* first, std::size_t size) noexcept;

} // namespace sorlent
