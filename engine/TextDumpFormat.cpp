/*
 * Turns records, subrecords, fields and raw bytes into dump text, with the four constructor flags
 * fixed for the object's life. Headers switch each piece from its bare type or value to a
 * captioned line. Raw bytes go out as escaped text or as three-digit decimal values.
 */
#include "engine/TextDumpFormat.h"

#include "engine/FieldCodec.h"
#include "platform/YieldHook.h"

namespace sorlent {

TextDumpFormat::TextDumpFormat(bool bFormatTab, bool bDumpHeaders, bool bDumpBytes, bool bTrimData) noexcept
    : tabular_(bFormatTab)
    , headers_(bDumpHeaders)
    , byteValues_(bDumpBytes)
    , trimmed_(bTrimData)
{ }

std::string TextDumpFormat::RecordText(const tesRecord& record) const
{
    if (!headers_)
        return record.RecordType;
    return "Record Name:" + record.RecordType + " Size:" + std::to_string(record.Size)
        + " Header1:" + std::to_string(record.UnknownData) + " Flags:" + std::to_string(record.Flags);
}

std::string TextDumpFormat::SubrecordText(const esSubRecord& subRecord) const
{
    // substr keeps a type shorter than four characters whole.
    auto type = subRecord.SubRecordType.substr(0, 4);
    if (!headers_)
        return type;
    return "SUBRECORD Name:" + type + " Size:" + std::to_string(subRecord.Size);
}

std::string TextDumpFormat::PropertyText(const esProperty& property) const
{
    auto text = ValueText(property.Data);
    // The caption is added before Readable runs, so a LF or CR in the description is escaped as
    // well.
    if (headers_)
        text = "PROPERTY " + property.Description + ":" + text;
    return Readable(text);
}

void TextDumpFormat::AppendData(std::string& out, std::span<const std::uint8_t> bytes, std::size_t valueLimit,
    const bool& cancelled) const
{
    if (!byteValues_) {
        out += Readable(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        return;
    }
    std::size_t written = 0;
    for (const auto byte : bytes) {
        // Byte 7 gives "007" and a TAB, and byte 255 gives "255" and a TAB; a byte never exceeds
        // 255, so each digit stays 0 to 9.
        const char value[] = { static_cast<char>('0' + byte / 100), static_cast<char>('0' + byte / 10 % 10),
            static_cast<char>('0' + byte % 10), '\t' };
        out.append(value, sizeof value);
        ++written;
        YieldToEventLoop();
        // The test follows the append, so the value at which cancellation is seen is still
        // written, and a limit of 0 still lets one value through.
        if (cancelled || (trimmed_ && written >= valueLimit))
            return;
    }
}

std::string TextDumpFormat::Readable(std::string_view text)
{
    std::string readable;
    readable.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '\n':
            readable += "<LINEFEED>";
            break;
        case '\x1b':
            readable += "<ESCAPE>";
            break;
        case '\r':
            readable += "<ENTER>";
            break;
        default:
            readable += c;
        }
    }
    return readable;
}

} // namespace sorlent
