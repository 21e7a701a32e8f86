/*
 * Writes single bytes of byte-array fields and remembers what a field was decoded from, so an
 * unchanged value can be told from an edited one.
 */
#include "model/esProperty.h"

#include "model/esError.h"

namespace sorlent {

void esProperty::SetByte(std::int32_t ByteNumber, std::int32_t Value)
{
    if (DataType != esptByte && DataType != esptFlagrow)
        return;
    auto* bytes = std::get_if<Bytes>(&Data);
    if (!bytes || ByteNumber < 0 || static_cast<std::size_t>(ByteNumber) >= bytes->size())
        throw esError(esErrorNumber::OutOfRange,
            "Byte " + std::to_string(ByteNumber) + " is outside the field '" + Key + "'");
    if (Value < 0 || Value > 255)
        throw esError(
            esErrorNumber::InvalidArgument, "A byte cannot hold the value " + std::to_string(Value));
    (*bytes)[static_cast<std::size_t>(ByteNumber)] = static_cast<std::uint8_t>(Value);
}

void esProperty::SetSource(ByteBlock bytes)
{
    sourceBytes_ = std::move(bytes);
    // The decoded value is copied now, so later changes to Data make KeepsSourceBytes false; Data
    // must already hold the value decoded from these bytes.
    sourceValue_ = Data;
    hasSource_ = true;
}

bool esProperty::KeepsSourceBytes() const noexcept
{
    return hasSource_ && SameValue(Data, sourceValue_);
}

} // namespace sorlent
