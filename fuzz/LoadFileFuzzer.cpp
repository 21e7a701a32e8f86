// Loads arbitrary bytes as a data file with the shipped format template, unpacks every record, decodes
// every subrecord and packs every record again. A refusal (a failed load, esError) is a correct outcome; a
// crash, a sanitizer report, a hang or an exception of another type is a fault.
//
// Nothing is written but the input: without an index folder the load writes no reference index, and the
// records are packed in memory rather than saved. A written and flushed file per input would hold the run
// to about a hundred inputs a second.

#include "SilentMessageService.h"

#include "config/Config.h"
#include "engine/SubrecordCensus.h"
#include "engine/esfile.h"
#include "model/esError.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <memory>

namespace {

using namespace sorlent;

std::shared_ptr<const Config> ShippedTemplate()
{
    auto formatTemplate = std::make_shared<Config>();
    if (formatTemplate->OpenFile(SORLENT_SOURCE_DIR "/data/ESTemplate.ini") != 0)
        std::abort();
    return formatTemplate;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const auto formatTemplate = ShippedTemplate();
    static const test::TempDir scratch;
    fuzz::SilentMessageService silent;

    const auto path = scratch.Write("Fuzzed.esp", Bytes(data, data + size));
    esfile file;
    file.FormatTemplate = formatTemplate;
    file.FileTitle = "Fuzzed.esp";
    try {
        if (file.LoadFile(path.string(), true, true, nullptr) != esfile::LoadSucceeded)
            return 0;
        SubrecordCensus census;
        census.Take(file);
        for (std::int32_t i = 0; i <= file.RecordsUBound(); ++i)
            file.PackRecord(i, false);
    } catch (const esError&) { }
    return 0;
}
