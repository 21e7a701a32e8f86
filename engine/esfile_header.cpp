// esfile: keeping the record count in the file header record in step with the record array.

#include "engine/esfile.h"

#include "engine/DataFileFormat.h"

namespace sorlent {

namespace {

/// The field of the header's data subrecord that counts the records after the header.
constexpr std::string_view NumRecordsField = "NumRecords";

} // namespace

void esfile::UpdateFileHeader(bool UpdateClipboard)
{
    if (Clipboard && !UpdateClipboard)
        return;
    auto headers = esRecArrayCatIndex->Item(FileHeaderType);
    if (!headers || headers->esRecArrayCatEntries->Count() == 0) {
        (void)AddRecord(FileHeaderType, true, false);
        headers = esRecArrayCatIndex->Item(FileHeaderType);
        if (!headers || headers->esRecArrayCatEntries->Count() == 0)
            return;
    }
    for (const auto& member : *headers->esRecArrayCatEntries) {
        if (RecordView(member->IndexNumber).Packed)
            UnPackRecord(member->IndexNumber, false);
    }

    // The count goes into the first header record's first "HEDR", which is made when it has none.
    const auto header = headers->esRecArrayCatEntries->Item(1)->IndexNumber;
    const auto headerData = HeaderDataMadeWhenMissing(header);
    if (!headerData)
        return;

    const bool decodedHere = headerData->Packed();
    (void)UnpackSubRecord(header, headerData->Key);
    if (headerData->Packed())
        return; // it could not be decoded; the message has been shown
    if (const auto count = headerData->Properties()->Item(NumRecordsField))
        count->Data = std::int32_t { RecordsUBound() };
    if (decodedHere)
        PackSubRecord(header, headerData->Key);
}

} // namespace sorlent
