// Reads arbitrary bytes as an ID index (".idx") with each of its readers, looking for values the index
// does not hold so that every reader reads to the end. False for a damaged index is a correct outcome; a
// crash, a sanitizer report, a hang or an exception is a fault.

#include "SilentMessageService.h"

#include "engine/IdIndexReaders.h"
#include "engine/esCheckedEntries.h"
#include "support/TempDir.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace sorlent;
    static const test::TempDir scratch;
    fuzz::SilentMessageService silent;

    scratch.Write("Fuzzed.esm.idx", Bytes(data, data + size));
    const IdIndexReaders readers(scratch.Path());
    (void)readers.IndexFileExists("Fuzzed.esm");
    (void)readers.IndexListContains("Fuzzed.esm", "\x7f");
    (void)readers.IndexCategoryContains("Fuzzed.esm", "MISC", "\x7f");
    esCheckedEntries entries;
    (void)readers.LoadIndexCategory("Fuzzed.esm", "MISC", entries);
    return 0;
}
