/*
 * Tests ThrottledWaiting, which passes only some progress reports to a window, and the cancel
 * handshake made of CancelProcess, BusyScope and RaiseCallbackCancel. A report goes through when
 * it is the interval-plus-one'th counted call since the last one forwarded, and the count lives in
 * the esFiles across operations. Calls without a window are not counted. When nothing is busy,
 * CancelProcess calls the window back at once. Inside a BusyScope it holds the request and the
 * last window, and RaiseCallbackCancel delivers it once. A new BusyScope starts with nothing
 * pending.
 */
#include "workspace/esFiles.h"

#include "support/RecordingProgress.h"
#include "workspace/WindowLifetime.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace sorlent {
namespace {

using test::RecordingProgress;

// ---- throttled reports ----------------------------------------------------------------------------------

/// The numbers of the calls (1-based) that reached the window.
std::vector<std::int32_t> ForwardedCalls(const RecordingProgress& window)
{
    // Percent holds the call's number, because Report passes each number as the percent.
    std::vector<std::int32_t> numbers;
    for (const auto& call : window.Calls)
        numbers.push_back(call.Percent);
    return numbers;
}

/// Makes `calls` throttled reports, each carrying its own number as its percent.
void Report(esFiles& files, ProgressCallback* window, std::int32_t calls, std::int32_t interval)
{
    // Passing the number as the percent lets a test tell exactly which calls reached the window.
    for (std::int32_t number = 1; number <= calls; ++number)
        files.ThrottledWaiting(window, number, "Adding record ", interval);
}

struct ThrottleCase
{
    const char* Name;
    std::int32_t Interval;
    std::int32_t Calls;
    std::vector<std::int32_t> Forwarded;
};

void PrintTo(const ThrottleCase& row, std::ostream* out)
{
    *out << row.Name;
}

class Throttling : public testing::TestWithParam<ThrottleCase>
{ };

TEST_P(Throttling, forwardsEveryIntervalPlusOnethCallOfAFreshWorkspace)
{
    esFiles files;
    RecordingProgress window;
    Report(files, &window, GetParam().Calls, GetParam().Interval);
    EXPECT_EQ(ForwardedCalls(window), GetParam().Forwarded);
}

// With interval 100, calls 101 and 202 go through. With interval 1 every second call does (2, 4,
// 6), and interval 0 lets every call through.
INSTANTIATE_TEST_SUITE_P(Table, Throttling,
    testing::Values(ThrottleCase { "seeding", 100, 250, { 101, 202 } },
        ThrottleCase { "generationSearch", 1000, 2002, { 1001, 2002 } },
        ThrottleCase { "addingReferringEntries", 1, 7, { 2, 4, 6 } },
        ThrottleCase { "intervalZeroForwardsEveryCall", 0, 3, { 1, 2, 3 } }),
    [](const testing::TestParamInfo<ThrottleCase>& info) { return std::string(info.param.Name); });

TEST(esFilesThrottledWaiting, theCountCarriesOverToTheNextOperation)
{
    esFiles files;
    RecordingProgress first;
    Report(files, &first, 250, 100); // leaves the count at 48
    RecordingProgress second;
    Report(files, &second, 60, 100);
    // 48 calls are already counted, so the 53rd new call makes 101 and is forwarded.
    EXPECT_EQ(ForwardedCalls(second), std::vector<std::int32_t> { 53 });
    EXPECT_EQ(second.Calls[0].Action, "Adding record ");
}

TEST(esFilesThrottledWaiting, callsWithoutAWindowLeaveTheCountAlone)
{
    esFiles files;
    // None of these 250 calls counts, so the next window's 101st call is forwarded as in a fresh
    // workspace.
    Report(files, nullptr, 250, 100);
    RecordingProgress window;
    Report(files, &window, 101, 100);
    EXPECT_EQ(ForwardedCalls(window), std::vector<std::int32_t> { 101 });
}

// ---- cancel -----------------------------------------------------------------------------------------------

TEST(esFilesCancelProcess, whileNothingCancellableRunsCallsTheWindowBackBeforeItReturns)
{
    esFiles files;
    auto window = std::make_shared<RecordingProgress>();
    // Nothing is busy, so the call back happens inside CancelProcess.
    files.CancelProcess(window);
    EXPECT_EQ(window->CancelCount, 1);
    EXPECT_FALSE(files.CancelRequested());

    // A raise with no request pending calls no one.
    files.RaiseCallbackCancel();
    EXPECT_EQ(window->CancelCount, 1) << "nothing is pending after the delivery";
}

TEST(esFilesCancelProcess, withoutAWindowOnlyClearsTheRequestAndForgetsTheWindowBefore)
{
    esFiles files;
    auto earlier = std::make_shared<RecordingProgress>();
    {
        esFiles::BusyScope scan(files);
        // The request and window are stored, and the scope ends without any raise.
        files.CancelProcess(earlier);
    }
    // An empty window clears the pending request, and the stored window is never called.
    files.CancelProcess({});
    EXPECT_FALSE(files.CancelRequested());
    EXPECT_EQ(earlier->CancelCount, 0);
}

TEST(esFilesCancelProcess, whileBusyOnlyTheLastWindowIsCalledBackOnceWhenThePhaseEnds)
{
    esFiles files;
    auto first = std::make_shared<RecordingProgress>();
    auto second = std::make_shared<RecordingProgress>();
    esFiles::BusyScope scan(files);

    files.CancelProcess(first);
    // The second window replaces the first, so the first is never called back.
    files.CancelProcess(second);
    EXPECT_TRUE(files.CancelRequested());
    EXPECT_EQ(first->CancelCount + second->CancelCount, 0) << "the running operation delivers it";

    files.RaiseCallbackCancel(); // the end of the phase
    // The first raise delivered and cleared the request, so this one does nothing.
    files.RaiseCallbackCancel(); // the end of the scan
    EXPECT_EQ(first->CancelCount, 0);
    EXPECT_EQ(second->CancelCount, 1);
    EXPECT_FALSE(files.CancelRequested());
}

/// A window that counts its call backs somewhere that outlives it.
class CountingWindow final : public ProgressCallback
{
public:
    explicit CountingWindow(int& callBacks)
        : callBacks_(callBacks)
    { }
    void Waiting(std::int32_t, const std::string&) override { }
    void DoneWaiting() override { }
    void CallbackCancel() override { ++callBacks_; }

    // Watch() gives CancelProcess a handle that goes stale when this window is destroyed, as the
    // next test shows.
    WindowLifetime Lifetime { *this };

private:
    // A reference, so the count survives the window's destruction.
    int& callBacks_;
};

TEST(esFilesCancelProcess, aWindowThatHasGoneIsNotCalledBack)
{
    esFiles files;
    int callBacks = 0;
    auto window = std::make_unique<CountingWindow>(callBacks);
    esFiles::BusyScope scan(files);
    files.CancelProcess(window->Lifetime.Watch());
    window.reset(); // the user closed the window while the scan ran

    // The stale handle is skipped, but the request is still cleared.
    files.RaiseCallbackCancel();
    EXPECT_EQ(callBacks, 0);
    EXPECT_FALSE(files.CancelRequested()) << "the request is still taken off";

    CountingWindow staying(callBacks);
    files.CancelProcess(staying.Lifetime.Watch());
    files.RaiseCallbackCancel();
    EXPECT_EQ(callBacks, 1);
}

TEST(esFilesBusyScope, endsBusyAlsoWhenTheOperationFails)
{
    esFiles files;
    auto window = std::make_shared<RecordingProgress>();
    try {
        esFiles::BusyScope scan(files);
        EXPECT_TRUE(files.Busy());
        files.CancelProcess(window);
        throw std::runtime_error("the scan broke");
    } catch (const std::runtime_error&) { }
    EXPECT_FALSE(files.Busy());

    // Not stuck in the busy state: the next request is answered at once.
    files.CancelProcess(window);
    EXPECT_EQ(window->CancelCount, 1);
}

TEST(esFilesBusyScope, startsWithNoRequestPending)
{
    esFiles files;
    auto window = std::make_shared<RecordingProgress>();
    {
        esFiles::BusyScope rename(files);
        files.CancelProcess(window); // dropped: this operation ends without delivering it
    }
    // No raise ran, so the request is still pending after the scope ended.
    ASSERT_TRUE(files.CancelRequested());

    esFiles::BusyScope scan(files);
    // A new scope clears the leftover request and drops its window.
    EXPECT_FALSE(files.CancelRequested());
    files.RaiseCallbackCancel();
    EXPECT_EQ(window->CancelCount, 0);
}

} // namespace
} // namespace sorlent
