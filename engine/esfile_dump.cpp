// esfile: the text dump of every record, for inspection or for a spreadsheet.

#include "engine/esfile.h"
#include "platform/ScopedFlag.h"

#include "config/ProgramFiles.h"
#include "engine/DataFileFormat.h"
#include "engine/IndexFileNames.h"
#include "engine/TextDumpFormat.h"
#include "model/esError.h"
#include "platform/YieldHook.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <system_error>
#include <utility>

namespace sorlent {

namespace {

constexpr std::string_view DumpExtension = ".txt";
// Each dumped line ends with a carriage return and a line feed on every platform.
constexpr std::string_view LineEnd = "\r\n";

/// "Dumps/<title>.txt" below `programFolder`, once the folder is known to exist and the title to name a
/// file in it; otherwise the file error, before any work is done.
std::filesystem::path DumpPath(const std::filesystem::path& programFolder, const std::string& title)
{
    // The folder path is built before the checks so that the error message can name it even when
    // the program folder is empty.
    const auto folder = programFolder / DumpsFolderName;
    std::error_code ignored;
    // An empty program folder is refused on its own, because an empty path joined with the folder
    // name would be a relative path resolved against the current directory.
    if (programFolder.empty() || !std::filesystem::is_directory(folder, ignored))
        throw esError(esErrorNumber::FileIO, "The dump folder '" + folder.string() + "' does not exist");
    // The title must pass the same name check as index files before it becomes part of the path.
    if (!IsSafeIndexName(title))
        throw esError(esErrorNumber::FileIO, "The file title '" + title + "' cannot name a dump file");
    return folder / (title + std::string(DumpExtension));
}

} // namespace

// Only the path of the written dump is returned, and the text that DumpAsWrittenText also returns
// is dropped.
std::string esfile::DumpAsText(std::int32_t eddaDumpDataAs, bool bFormatTab, bool bDumpHeaders,
    bool bDumpBytes, bool bTrimData, ProgressCallback* frmWaiting, const std::filesystem::path& ProgramFolder)
{
    return DumpAsWrittenText(
        eddaDumpDataAs, bFormatTab, bDumpHeaders, bDumpBytes, bTrimData, frmWaiting, ProgramFolder)
        .Path;
}

esfile::WrittenDump esfile::DumpAsWrittenText(std::int32_t eddaDumpDataAs, bool bFormatTab, bool bDumpHeaders,
    bool bDumpBytes, bool bTrimData, ProgressCallback* frmWaiting, const std::filesystem::path& ProgramFolder)
{
    const ScopedFlag busy(Busy);
    // Cancelled is reset so that a cancel from an earlier run does not stop this one. A dump
    // cancelled midway still writes whatever text was gathered up to then.
    Cancelled = false;
    // The path is checked before any record is read, so a missing folder fails before any work is
    // done.
    const auto path = DumpPath(ProgramFolder, FileTitle);
    // Depth 0 dumps each record's body as one value, 1 dumps each subrecord's bytes, and 2 dumps
    // each subrecord's fields. Values outside that range are clamped, so 5 acts as 2 and -1 as 0.
    const auto depth = std::clamp(eddaDumpDataAs, 0, 2);
    const TextDumpFormat format(bFormatTab, bDumpHeaders, bDumpBytes, bTrimData);

    std::string text;
    // Indices run from 0 to RecordCount inclusive, so a store with RecordCount -1 dumps nothing.
    for (std::int32_t index = 0; index <= RecordCount && !Cancelled; ++index)
        DumpRecord(index, depth, format, text, frmWaiting);

    const auto written = WriteFileSafely(path, text);
    // Progress is closed before a write failure is thrown, so it is closed in both outcomes.
    if (frmWaiting)
        frmWaiting->DoneWaiting();
    if (written.Error != 0)
        throw esError(esErrorNumber::FileIO,
            "The dump '" + path.string() + "' could not be written (" + written.Step
                + "): " + std::strerror(written.Error));
    return { path.string(), std::move(text) };
}

void esfile::DumpRecord(std::int32_t index, std::int32_t depth, const TextDumpFormat& format,
    std::string& out, ProgressCallback* frmWaiting)
{
    // A line is its parts joined in order and ended by LineEnd, and the event loop gets a turn
    // after every line.
    const auto writeLine = [&out](std::initializer_list<std::string_view> parts) {
        for (const auto part : parts)
            out += part;
        out += LineEnd;
        YieldToEventLoop();
    };
    // These separator and indent strings are reused in every line layout below.
    const auto S = format.Separator();
    const auto I = format.Indent();

    // A packed record's subrecords, or the body of a record that is not in memory, are read into the stored
    // record for the time of its dump; the record is then put back exactly as it was. An unpacked record
    // is only read: its subrecords are encoded and decoded as copies.
    std::optional<tesRecord> original;
    const auto& stored = RecordView(index);
    // Only a packed record that this dump will change is copied: one that depth 1 or 2 will
    // unpack, or one whose body must first be loaded.
    if (stored.Packed && (depth > 0 || !stored.Loaded))
        original = stored;
    try {
        const auto& record = RecordView(index);
        // R describes the record and starts every line written for it.
        const auto R = format.RecordText(record);
        if (depth == 0) {
            if (frmWaiting)
                frmWaiting->Waiting(-1, "Record " + record.Key);
            Bytes body;
            if (record.Packed) {
                LoadRecord(index);
                const auto& data = RecordView(index).Data;
                // Only the first Size bytes of the loaded data are taken, clamped to what Data
                // holds. For example, Size 120 with 100 bytes of data gives 100 bytes.
                body.assign(data.begin(),
                    data.begin()
                        + std::clamp<std::ptrdiff_t>(
                            record.Size, 0, static_cast<std::ptrdiff_t>(data.size())));
            } else if (record.SubRecords) {
                // An unpacked record's body is rebuilt the way packing lays it out: each
                // subrecord's header carrying its encoded length, followed by its bytes.
                for (const auto& subRecord : *record.SubRecords) {
                    const auto bytes = SubRecordBytes(*subRecord);
                    SubrecordHeader { std::string(subRecord->WrittenType()),
                        static_cast<std::int32_t>(bytes.size()) }
                        .AppendTo(body);
                    body.insert(body.end(), bytes.begin(), bytes.end());
                }
            }
            std::string D;
            format.AppendData(D, body, TextDumpFormat::RecordValueLimit, Cancelled);
            writeLine({ R, S, I, D });
        } else {
            if (record.Packed)
                UnPackRecord(index, true);
            const auto& unpacked = RecordView(index);
            std::string A;
            if (unpacked.SubRecords) {
                for (const auto& subRecord : *unpacked.SubRecords) {
                    if (frmWaiting)
                        frmWaiting->Waiting(-1, "RECORD " + unpacked.Key + " / Subrecord " + subRecord->Key);
                    const auto U = format.SubrecordText(*subRecord);
                    // At depth 1, a tabular format writes one line per subrecord. Otherwise every
                    // subrecord is gathered into A, and the record becomes a single line at the
                    // end.
                    if (depth == 1) {
                        std::string D;
                        format.AppendData(
                            D, SubRecordBytes(*subRecord), TextDumpFormat::SubrecordValueLimit, Cancelled);
                        if (format.Tabular())
                            writeLine({ R, S, I, U, S, I, I, D });
                        else
                            A.append(S).append(I).append(U).append(I).append(D);
                    } else {
                        // At depth 2, a tabular format writes one line per field with the record
                        // and subrecord texts in front. Otherwise the fields join A.
                        A.append(S).append(I).append(U);
                        // A packed subrecord is decoded as a copy; a decoded one is read as it is.
                        std::optional<esSubRecord> decoded;
                        esSubRecord* fields = subRecord.get();
                        if (subRecord->Packed()) {
                            // The copy is decoded, so the stored subrecord keeps its packed bytes.
                            decoded = *subRecord;
                            (void)DecodeSubRecord(unpacked, &*decoded);
                            fields = &*decoded;
                        }
                        // One that cannot be decoded stays packed (the message has been shown): no fields.
                        if (!fields->Packed() && fields->HasProperties()) {
                            for (const auto& property : *fields->Properties()) {
                                const auto P = format.PropertyText(*property);
                                if (format.Tabular())
                                    writeLine({ R, S, U, S, P });
                                else
                                    A.append(S).append(I).append(I).append(P);
                                if (Cancelled)
                                    break;
                            }
                        }
                    }
                    // A cancel leaves the field loop and then the subrecord loop. The partial A is
                    // still written as the record's line.
                    if (Cancelled)
                        break;
                }
            }
            if (!format.Tabular())
                writeLine({ R, A });
        }
    } catch (...) {
        // The record is restored before the exception is rethrown, so a failed dump leaves the
        // store as it was.
        if (original)
            Records[static_cast<std::size_t>(index)] = std::move(*original);
        throw;
    }
    if (original)
        Records[static_cast<std::size_t>(index)] = std::move(*original);
}

Bytes esfile::SubRecordBytes(const esSubRecord& subRecord)
{
    if (!subRecord.Packed()) {
        esSubRecord copy = subRecord;
        EncodeSubRecord(copy);
        return SubRecordBytes(copy);
    }
    // A negative Size counts as zero.
    const auto size = static_cast<std::size_t>(std::max(subRecord.Size, 0));
    const auto& data = subRecord.Data();
    // At most Size bytes are taken and any shortfall is padded with zeros. For example, Size 10
    // with 6 bytes of data gives those 6 bytes followed by 4 zeros.
    Bytes bytes(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(std::min(size, data.size())));
    // Zeros stand in for bytes a placeholder lacks, as packing writes them.
    bytes.resize(size, 0);
    return bytes;
}

} // namespace sorlent
