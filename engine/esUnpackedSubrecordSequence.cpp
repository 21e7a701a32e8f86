/*
 * Walks an esSubRecords collection by 1-based position and hands out each subrecord with the type
 * and bytes packing would write for it. current_ holds the subrecord at position_, and encoded_
 * caches the encoder's bytes for it. Next and Rewind both drop that cache, so the bytes never
 * outlive their subrecord. Type and Data need a Next that returned True first, since current_ is
 * null before it and after the end.
 */
#include "engine/esUnpackedSubrecordSequence.h"

#include "model/TextCompare.h"
#include "model/esSubRecords.h"

#include <algorithm>

namespace sorlent {

esUnpackedSubrecordSequence::esUnpackedSubrecordSequence(const esSubRecords& subrecords, Encoder encode)
    : subrecords_(subrecords)
    , encode_(std::move(encode))
{ }

void esUnpackedSubrecordSequence::Rewind()
{
    position_ = 0;
    current_ = nullptr;
    encoded_.reset();
}

bool esUnpackedSubrecordSequence::Next()
{
    encoded_.reset();
    if (position_ >= subrecords_.Count()) {
        current_ = nullptr;
        return false;
    }
    // The pre-increment turns position 0 into Item(1), the collection's first subrecord.
    current_ = subrecords_.Item(++position_);
    return true;
}

std::string_view esUnpackedSubrecordSequence::Type() const
{
    // As PackRecord writes it: the stored type bytes while they still name the type, else the first four
    // characters of SubRecordType ("NPDT_12" is written "NPDT").
    const auto named = std::string_view(current_->SubRecordType).substr(0, 4);
    const auto& stored = current_->RawSubRecordType;
    // The comparison ignores case: stored "npdt" with SubRecordType "NPDT_12" gives named "NPDT",
    // so "npdt" is returned as written.
    return EqualsNoCase(stored, named) ? std::string_view(stored) : named;
}

std::span<const std::uint8_t> esUnpackedSubrecordSequence::Data()
{
    if (current_->Packed()) {
        const auto& data = current_->Data();
        // Size is kept within 0 and the buffer length: Size 12 over 10 stored bytes gives 10
        // bytes, and a negative Size gives none.
        const auto size = std::clamp<std::int64_t>(current_->Size, 0, static_cast<std::int64_t>(data.size()));
        return std::span(data).first(static_cast<std::size_t>(size));
    }
    // The subrecord is encoded once; later calls for it return the same buffer.
    if (!encoded_)
        encoded_ = encode_(*current_);
    return *encoded_;
}

} // namespace sorlent
