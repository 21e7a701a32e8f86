/*
 * Finds the record of a loaded file with the most subrecords, counting subrecords by stepping
 * through each packed body header by header.
 */
#include "LargestRecord.h"

#include "DefaultTemplate.h"

#include "model/LittleEndian.h"

namespace sorlent::bench {

std::int32_t CountSubrecords(const tesRecord& record)
{
    const auto& body = record.Data;
    std::int32_t count = 0;
    // A trailing remnant under 8 bytes is not counted: a 15-byte body holding one 4-byte subrecord
    // counts 1.
    for (std::size_t at = 0; at + 8 <= body.size(); ++count) {
        const auto size = ReadLE<std::int32_t>(body.span(), at + 4);
        if (size < 0)
            break;
        at += 8 + static_cast<std::size_t>(size);
    }
    return count;
}

LargestRecordFile::LargestRecordFile(const std::string& path)
{
    (void)formatTemplate->OpenFile(DefaultTemplatePath().string());
    file->FormatTemplate = formatTemplate;
    (void)file->LoadFile(path, true, false, nullptr);
    for (std::int32_t index = 1; index <= file->RecordsUBound(); ++index) {
        const auto count = CountSubrecords(file->RecordView(index));
        // Strict comparison keeps the earliest record on ties.
        if (count > Subrecords) {
            Subrecords = count;
            Key = file->RecordView(index).Key;
        }
    }
}

} // namespace sorlent::bench
