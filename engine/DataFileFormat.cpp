/*
 * Reads and writes the fixed headers that come before each record body and each subrecord's data:
 * four type bytes, then little-endian 32-bit numbers at fixed offsets. Read checks the length
 * before touching any byte and gives nothing when it is short. AppendTo writes the same fields in
 * the same order, so reading its output back gives an equal header.
 */
#include "engine/DataFileFormat.h"

#include "model/LittleEndian.h"

namespace sorlent {

namespace {

constexpr std::size_t TypeWidth = 4;

std::string ReadType(std::span<const std::uint8_t> bytes)
{
    // Copies exactly four bytes with no bounds check of its own; every caller has already checked
    // the length. Zero and other bytes are kept as they are.
    return std::string(bytes.begin(), bytes.begin() + TypeWidth);
}

/// Writes the four type characters; a shorter type is padded with zero bytes, a longer one cut.
void AppendType(Bytes& out, const std::string& type)
{
    for (std::size_t i = 0; i < TypeWidth; ++i)
        out.push_back(i < type.size() ? static_cast<std::uint8_t>(type[i]) : 0);
}

} // namespace

std::optional<RecordHeader> RecordHeader::Read(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < static_cast<std::size_t>(RecordHeaderSize))
        return std::nullopt;
    // Type at bytes 0–3, Size at 4–7, UnknownData at 8–11, Flags at 12–15, which makes the 16
    // bytes checked above.
    return RecordHeader { ReadType(bytes), ReadLE<std::int32_t>(bytes, 4), ReadLE<std::int32_t>(bytes, 8),
        ReadLE<std::int32_t>(bytes, 12) };
}

void RecordHeader::AppendTo(Bytes& out) const
{
    AppendType(out, RecordType);
    AppendLE(out, Size);
    AppendLE(out, UnknownData);
    AppendLE(out, Flags);
}

std::optional<SubrecordHeader> SubrecordHeader::Read(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < static_cast<std::size_t>(SubrecordHeaderSize))
        return std::nullopt;
    return SubrecordHeader { ReadType(bytes), ReadLE<std::int32_t>(bytes, 4) };
}

void SubrecordHeader::AppendTo(Bytes& out) const
{
    AppendType(out, SubRecordType);
    AppendLE(out, Size);
}

} // namespace sorlent
