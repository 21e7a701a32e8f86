#include "engine/RecordReader.h"

#include "engine/FastFile.h"
#include "model/LittleEndian.h"
#include "platform/LargePages.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace sorlent {

namespace {

/// A buffer of `size` bytes, not yet written.
SharedByteBuffer NewBuffer(std::size_t size)
{
    auto buffer = SharedByteBuffer::Make(size);
    // For the image of a large file the page faults of filling it cost more than the read.
    AdviseLargePages(buffer->data(), size);
    return buffer;
}

/// Whether four characters can be a record's type: letters, digits and "_" only ("NPC_"). A header read
/// from inside a damaged record, such as four NUL bytes, rarely has such a type.
bool IsRecordType(std::string_view type) noexcept
{
    return type.size() == 4 && std::ranges::all_of(type, [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

/// The bytes of a type as a message shows them: printable ASCII as it is, any other byte, the backslash and
/// the apostrophe as "\x" and two hexadecimal digits, so that a NUL cannot end the text a screen reader
/// reads.
std::string PrintableType(std::string_view type)
{
    constexpr std::string_view Digits = "0123456789ABCDEF";
    std::string shown;
    for (const char c : type) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && c != '\\' && c != '\'') {
            shown += c;
        } else {
            shown += "\\x";
            shown += Digits[byte >> 4];
            shown += Digits[byte & 0xF];
        }
    }
    return shown;
}

/// Why the subrecords of `body` do not fill it exactly, after "which its subrecords do not fill: "; nothing
/// when they do. Only the subrecord headers are read.
std::optional<std::string> SubrecordFault(std::span<const std::uint8_t> body)
{
    constexpr auto HeaderSize = static_cast<std::size_t>(SubrecordHeaderSize);
    std::size_t at = 0;
    while (body.size() - at >= HeaderSize) {
        const auto size = ReadLE<std::int32_t>(body, at + 4);
        const auto left = body.size() - at - HeaderSize;
        if (size < 0 || static_cast<std::size_t>(size) > left) {
            const auto type = std::string_view(reinterpret_cast<const char*>(body.data() + at), 4);
            return "the subrecord '" + PrintableType(type) + "' at byte " + std::to_string(at)
                + " of the body declares " + (size < 0 ? "the size " : "") + std::to_string(size)
                + (size < 0 ? "" : " bytes, but only " + std::to_string(left) + " follow its header");
        }
        at += HeaderSize + static_cast<std::size_t>(size);
    }
    if (at == body.size())
        return std::nullopt;
    return "the last " + std::to_string(body.size() - at) + " bytes are too few for a subrecord header";
}

} // namespace

RecordReader::RecordReader(FastFile& file, std::size_t blockSize)
    : file_(file)
    , blockSize_(std::max<std::size_t>(blockSize, RecordHeaderSize))
{ }

std::int64_t RecordReader::FileBytesLeft() const noexcept
{
    return std::max<std::int64_t>(std::int64_t { file_.Size() } - file_.pos() + 1, 0);
}

std::int64_t RecordReader::Position() const noexcept
{
    return std::int64_t { file_.pos() } - static_cast<std::int64_t>(filled_ - pos_);
}

bool RecordReader::Ensure(std::size_t count)
{
    const auto held = filled_ - pos_;
    if (held >= count)
        return true;
    const auto left = static_cast<std::size_t>(FileBytesLeft());
    if (held + left < count)
        return false;
    // The bytes not handed out move to the front; one read brings at least what is missing, and a whole
    // block when the file has that much. The buffer is kept from read to read, unless bodies handed out
    // still use it: then the reading goes on in a new one.
    const auto wanted = std::max(count - held, std::min(blockSize_, left));
    const auto* from = buffer_->data();
    if (buffer_.use_count() > 1 || buffer_->size() < held + wanted) {
        auto fresh = NewBuffer(held + wanted);
        std::copy(from + pos_, from + filled_, fresh->Writable().begin());
        buffer_ = std::move(fresh);
    } else {
        std::copy(from + pos_, from + filled_, buffer_->Writable().begin());
    }
    pos_ = 0;
    filled_ = held;
    if (!file_.ReadExactlyInto(buffer_->Writable().subspan(held, wanted)))
        return false;
    filled_ += wanted;
    return true;
}

RecordReader::Status RecordReader::Next(RecordHeader& header, Bytes& body, std::string& damage)
{
    ByteBlock block;
    const auto status = Next(header, block, damage);
    if (status == Status::Record)
        body.assign(block.begin(), block.end());
    return status;
}

RecordReader::Status RecordReader::Next(RecordHeader& header, ByteBlock& body, std::string& damage)
{
    const auto remaining = std::int64_t { static_cast<std::int64_t>(filled_ - pos_) } + FileBytesLeft();
    if (remaining == 0)
        return Status::End;
    if (remaining < RecordHeaderSize) {
        damage = "is cut off: only " + std::to_string(remaining)
            + " bytes are left, too few for a record header";
        return Status::Damaged;
    }
    if (!Ensure(RecordHeaderSize)) {
        damage = "could not be read";
        return Status::Damaged;
    }
    header = *RecordHeader::Read(std::span(buffer_->data() + pos_, RecordHeaderSize));
    // A header read from the middle of a damaged record rarely has a type of letters.
    const auto ofType = [&header] { return "of type '" + PrintableType(header.RecordType) + "' "; };
    if (!IsRecordType(header.RecordType)) {
        damage = "has the type '" + PrintableType(header.RecordType) + "', which is not a record type";
        return Status::Damaged;
    }
    const auto bodyBytes = remaining - RecordHeaderSize;
    if (header.Size < 0) {
        damage = ofType() + "declares the size " + std::to_string(header.Size);
        return Status::Damaged;
    }
    if (header.Size > bodyBytes) {
        damage = ofType() + "declares " + std::to_string(header.Size) + " bytes, but only "
            + std::to_string(bodyBytes) + " follow its header";
        return Status::Damaged;
    }
    const auto size = static_cast<std::size_t>(header.Size);
    if (!Ensure(RecordHeaderSize + size)) {
        damage = ofType() + "could not be read";
        return Status::Damaged;
    }
    // A size that shrank or grew but still fits the file is found out here: the subrecords no longer end
    // where the record does.
    if (const auto fault = SubrecordFault(std::span(buffer_->data() + pos_ + RecordHeaderSize, size))) {
        damage = ofType() + "declares " + std::to_string(size)
            + " bytes, which its subrecords do not fill: " + *fault;
        return Status::Damaged;
    }
    body = ByteBlock(buffer_, pos_ + RecordHeaderSize, size);
    pos_ += RecordHeaderSize + size;
    return Status::Record;
}

} // namespace sorlent
