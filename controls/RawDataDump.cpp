/*
 * Names a raw dump after the file title, record key and subrecord label, refuses any name
 * IsSafeIndexName rejects, and writes the bytes through WriteFileSafely into the Dumps folder
 * below the program folder. DumpRawBytes turns each of the three ends into a message for the user.
 */
#include "controls/RawDataDump.h"

#include "config/ProgramFiles.h"
#include "config/SafeWrite.h"
#include "engine/IndexFileNames.h"

namespace sorlent {

std::string SubrecordLabel(std::string_view subrecordKey)
{
    // An empty subrecord key stands for the whole record.
    return subrecordKey.empty() ? std::string("ALL") : std::string(subrecordKey);
}

namespace {

std::string DumpFileName(
    std::string_view fileTitle, std::string_view recordKey, std::string_view subrecordKey)
{
    std::string name(fileTitle);
    name += '.';
    name += recordKey;
    name += '.';
    name += SubrecordLabel(subrecordKey);
    name += ".bin";
    return name;
}

} // namespace

std::optional<std::filesystem::path> RawDumpPath(const std::filesystem::path& programFolder,
    std::string_view fileTitle, std::string_view recordKey, std::string_view subrecordKey)
{
    const std::string name = DumpFileName(fileTitle, recordKey, subrecordKey);
    // The keys come from file data, so a refused name is never joined to the folder. Example:
    // title "Mod", record "ARMO" and an empty subrecord key give "Mod.ARMO.ALL.bin".
    if (!IsSafeIndexName(name))
        return std::nullopt;
    return programFolder / DumpsFolderName / name;
}

RawDumpOutcome DumpRawBytes(const std::filesystem::path& programFolder, std::string_view fileTitle,
    std::string_view recordKey, std::string_view subrecordKey, std::span<const std::uint8_t> bytes)
{
    const auto path = RawDumpPath(programFolder, fileTitle, recordKey, subrecordKey);
    if (!path)
        return { false,
            "The raw data cannot be dumped: '" + DumpFileName(fileTitle, recordKey, subrecordKey)
                + "' cannot name a file in the folder " + std::string(DumpsFolderName) + "." };
    const auto written
        = WriteFileSafely(*path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    // A nonzero Error means the write did not complete, and its own text explains why.
    if (written.Error != 0)
        return { false, SafeWriteFailureText(*path, written) };
    return { true, "Raw data was dumped to file " + path->string() };
}

} // namespace sorlent
