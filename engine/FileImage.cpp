#include "engine/FileImage.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <limits>
#include <mutex>

#ifdef __linux__
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace sorlent {

#ifdef __linux__

namespace {

/// The mapped images the bus-error handler knows. A slot is free while First is 0. Only atomics are read
/// in the handler, so it needs no lock; the mutex keeps two mappings from taking one slot.
struct MappedRange
{
    std::atomic<std::uintptr_t> First { 0 };
    std::atomic<std::size_t> Size { 0 };
    std::atomic<bool> Shortened { false };
};
constexpr std::size_t MappedRangeSlots = 256;
std::array<MappedRange, MappedRangeSlots> mappedRanges;
std::mutex mappedRangesLock;
struct sigaction previousBusAction
{ };

void OnBusError(int signal, siginfo_t* info, void* context)
{
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (auto& range : mappedRanges) {
        const auto first = range.First.load(std::memory_order_acquire);
        const auto size = range.Size.load(std::memory_order_acquire);
        if (first == 0 || address < first || address >= first + size)
            continue;
        // The file ends before this page now: zero pages replace the rest of the mapping, and the read that
        // faulted is tried again on them.
        const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
        const auto from = address & ~(page - 1);
        const auto to = (first + size + page - 1) & ~(page - 1);
        if (mmap(reinterpret_cast<void*>(from), to - from, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED,
                -1, 0)
            != MAP_FAILED) {
            range.Shortened.store(true, std::memory_order_release);
            return;
        }
        break;
    }
    // Not an image's fault: what was installed before handles it, by default ending the program.
    if (previousBusAction.sa_flags & SA_SIGINFO) {
        previousBusAction.sa_sigaction(signal, info, context);
    } else if (previousBusAction.sa_handler != SIG_DFL && previousBusAction.sa_handler != SIG_IGN) {
        previousBusAction.sa_handler(signal);
    } else {
        ::signal(SIGBUS, SIG_DFL);
        raise(SIGBUS);
    }
}

void InstallBusErrorHandler()
{
    static const bool installed = [] {
        struct sigaction action
        { };
        action.sa_sigaction = OnBusError;
        action.sa_flags = SA_SIGINFO | SA_NODEFER;
        sigemptyset(&action.sa_mask);
        return sigaction(SIGBUS, &action, &previousBusAction) == 0;
    }();
    (void)installed;
}

class MappedImage final : public ByteBuffer
{
public:
    MappedImage(const std::uint8_t* first, std::size_t size, MappedRange& range) noexcept
        : ByteBuffer(first, size)
        , range_(range)
    { }
    ~MappedImage() override
    {
        {
            const std::lock_guard lock(mappedRangesLock);
            range_.First.store(0, std::memory_order_release);
            range_.Size.store(0, std::memory_order_release);
            range_.Shortened.store(false, std::memory_order_release);
        }
        munmap(const_cast<std::uint8_t*>(data()), size());
    }

    [[nodiscard]] bool Shortened() const noexcept { return range_.Shortened.load(std::memory_order_acquire); }

private:
    MappedRange& range_;
};

/// Closes a file descriptor when it goes.
struct Descriptor
{
    int Value;
    ~Descriptor()
    {
        if (Value >= 0)
            close(Value);
    }
};

} // namespace

std::shared_ptr<ByteBuffer> MapFileImage(const std::filesystem::path& path)
{
    const Descriptor file { open(path.c_str(), O_RDONLY | O_CLOEXEC) };
    struct stat status
    { };
    if (file.Value < 0 || fstat(file.Value, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size <= 0)
        return nullptr;
    // A byte block addresses at most 4 GiB of its buffer.
    if (static_cast<std::uint64_t>(status.st_size) > std::numeric_limits<std::uint32_t>::max())
        return nullptr;
    const auto size = static_cast<std::size_t>(status.st_size);
    InstallBusErrorHandler();

    const std::lock_guard lock(mappedRangesLock);
    MappedRange* range = nullptr;
    for (auto& slot : mappedRanges) {
        if (slot.First.load(std::memory_order_relaxed) == 0) {
            range = &slot;
            break;
        }
    }
    if (!range)
        return nullptr;
    auto* memory = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file.Value, 0);
    if (memory == MAP_FAILED)
        return nullptr;
    range->Size.store(size, std::memory_order_release);
    range->First.store(reinterpret_cast<std::uintptr_t>(memory), std::memory_order_release);
    return std::make_shared<MappedImage>(static_cast<const std::uint8_t*>(memory), size, *range);
}

bool IsShortenedImage(const ByteBlock& block) noexcept
{
    const auto* image = dynamic_cast<const MappedImage*>(block.Buffer());
    return image && image->Shortened();
}

#else

std::shared_ptr<ByteBuffer> MapFileImage(const std::filesystem::path&)
{
    return nullptr;
}

bool IsShortenedImage(const ByteBlock&) noexcept
{
    return false;
}

#endif

} // namespace sorlent
