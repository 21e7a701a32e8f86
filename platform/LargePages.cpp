/*
 * On Linux asks for huge-page backing of the whole 2 MiB blocks inside a buffer; elsewhere does
 * nothing.
 */
#include "platform/LargePages.h"

#include <cstdint>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace sorlent {

void AdviseLargePages([[maybe_unused]] const void* first, [[maybe_unused]] std::size_t size) noexcept
{
#ifdef __linux__
    constexpr std::size_t LargePagesFrom = std::size_t { 4 } << 20;
    if (size < LargePagesFrom)
        return;
    constexpr std::uintptr_t largePage = std::uintptr_t { 2 } << 20;
    const auto start = reinterpret_cast<std::uintptr_t>(first);
    // Start rounds up and end rounds down: 5 MiB from 0x1000 ends at 0x501000, so only 0x200000 to
    // 0x400000 is advised.
    const auto from = (start + largePage - 1) & ~(largePage - 1);
    const auto to = (start + size) & ~(largePage - 1);
    if (to > from)
        (void)madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#endif
}

} // namespace sorlent
