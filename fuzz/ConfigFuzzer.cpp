// Reads arbitrary text as a configuration file (the format template and the settings use one reader) and
// writes it back. A refusal by status is a correct outcome; a crash, a sanitizer report, a hang or an
// exception is a fault.

#include "SilentMessageService.h"

#include "config/Config.h"
#include "support/TempDir.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace sorlent;
    static const test::TempDir scratch;
    fuzz::SilentMessageService silent;

    const auto path = scratch.Write("Fuzzed.ini", Bytes(data, data + size));
    Config config;
    if (config.OpenFile(path.string()) == 0)
        (void)config.Save((scratch.Path() / "Saved.ini").string());
    return 0;
}
