// Reads arbitrary bytes as a reference index (".rdx") entry by entry until the reader reports its end.
// Running out of entries or a message about a damaged entry is a correct outcome; a crash, a sanitizer
// report, a hang or an exception is a fault.

#include "SilentMessageService.h"

#include "engine/esfile.h"
#include "support/TempDir.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace sorlent;
    static const test::TempDir scratch;
    fuzz::SilentMessageService silent;

    esfile file;
    file.IndexFolder = scratch.Path();
    file.FileTitle = "Fuzzed.esp";
    file.FileName = (scratch.Path() / "Fuzzed.esp").string();
    scratch.Write(std::filesystem::path(file.RefIndexPath()).filename().string(), Bytes(data, data + size));
    if (file.OpenRefIndex()) {
        while (!file.bEndOfRefIndex)
            (void)file.NextRefIndexEntry();
        file.CloseRefIndex();
    }
    return 0;
}
