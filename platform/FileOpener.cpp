/*
 * Keeps one process-wide opener that each ScopedFileOpener swaps in and later puts back, so nested
 * scopes restore their openers in reverse order.
 */
#include "platform/FileOpener.h"

#include <utility>

namespace sorlent {

namespace {
ScopedFileOpener::Opener currentOpener;
}

bool OpenWithDesktop(const std::filesystem::path& file)
{
    return currentOpener && currentOpener(file);
}

ScopedFileOpener::ScopedFileOpener(Opener opener)
    : previous_(std::exchange(currentOpener, std::move(opener)))
{ }

ScopedFileOpener::~ScopedFileOpener()
{
    currentOpener = std::move(previous_);
}

} // namespace sorlent
