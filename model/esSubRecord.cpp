/*
 * Keeps a subrecord's raw bytes and its typed properties apart: unpacking drops the bytes once the
 * properties hold the values, SetByte edits bytes in place, and the property set is made on first
 * request.
 */
#include "model/esSubRecord.h"

#include "model/TextCompare.h"
#include "model/esError.h"

namespace sorlent {

void esSubRecord::SetPacked(bool packed)
{
    packed_ = packed;
    if (!packed)
        data_ = ByteBlock::ZeroByte();
}

void esSubRecord::SetByte(std::int32_t offset, std::uint8_t value)
{
    // The check uses Data's current size, so after unpacking only offset 0 of the single zero byte
    // can be written.
    if (offset < 0 || static_cast<std::size_t>(offset) >= data_.size())
        throw esError(esErrorNumber::OutOfRange,
            "Byte " + std::to_string(offset) + " is outside the subrecord " + SubRecordType);
    data_.MutableData()[static_cast<std::size_t>(offset)] = value;
}

std::string_view esSubRecord::WrittenType() const noexcept
{
    const auto named = std::string_view(SubRecordType).substr(0, 4);
    // substr takes at most four characters, so "NPDT_12" gives "NPDT"; the bytes as read win only
    // while they match that ignoring case.
    return EqualsNoCase(RawSubRecordType, named) ? std::string_view(RawSubRecordType) : named;
}

const std::shared_ptr<esProperties>& esSubRecord::Properties()
{
    if (!properties_)
        properties_ = std::make_shared<esProperties>();
    return properties_;
}

} // namespace sorlent
