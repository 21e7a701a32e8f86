#include "editor/tree/SubrecordDiagnostic.h"

#include "app/HandlerGuard.h"
#include "engine/TextDumpFormat.h"
#include "engine/esfile.h"
#include "platform/AtScopeEnd.h"

namespace sorlent {

namespace {

/// The property lines of a decoded subrecord; none for one that could not be decoded (it stays packed).
void AppendProperties(const TextDumpFormat& format, esSubRecord& subRecord, std::string& text)
{
    if (subRecord.Packed() || !subRecord.HasProperties())
        return;
    for (const auto& property : *subRecord.Properties())
        text.append("\n\t\t").append(format.PropertyText(*property));
}

} // namespace

std::string SubrecordDiagnostic(esfile& file, const std::string& recordKey, const std::string& subrecordKey)
{
    if (!file.esRecArrayIndex->Exists(recordKey))
        return {};
    const tesRecord& record = file.RecordView(recordKey);
    const auto subRecord = FindSubRecord(record, subrecordKey);
    if (!subRecord)
        return {};

    // Indented layout with headers; raw bytes as readable text (byte values would let the event loop run).
    const TextDumpFormat format(false, true, false, false);
    std::string text = format.RecordText(record);
    text.append("\n\t").append(format.SubrecordText(*subRecord));
    if (!subRecord->Packed()) {
        AppendProperties(format, *subRecord, text);
        return text;
    }

    const Bytes raw(subRecord->Data().begin(), subRecord->Data().end());
    if (!file.UnpackSubRecord(recordKey, subrecordKey))
        return {};
    {
        const AtScopeFailure packAgain(
            [&] { IgnoringFailure([&] { file.PackSubRecord(recordKey, subrecordKey); }); });
        AppendProperties(format, *subRecord, text);
    }
    file.PackSubRecord(recordKey, subrecordKey);
    const bool notCancelled = false;
    text.append("\n\t\t");
    format.AppendData(text, raw, raw.size(), notCancelled);
    return text;
}

} // namespace sorlent
