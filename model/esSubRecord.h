#pragma once

#include "model/ByteBlock.h"
#include "model/SharedText.h"
#include "model/esProperties.h"
#include "model/esTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace sorlent {

/// One subrecord of an unpacked record: packed as raw Data, or unpacked into typed properties.
class esSubRecord
{
public:
    // A large file unpacked holds millions of subrecords: the texts are SharedText values (their characters
    // shared by every subrecord given the same text) and the members are grouped by size, without padding.

    SharedText GroupType;
    SharedText SubRecordType;
    /// The four type bytes exactly as the file stores them (a lower-case type stays lower-case); empty for a
    /// subrecord made in memory. Packing writes them while they still name SubRecordType, in any case.
    SharedText RawSubRecordType;
    SharedText Key;
    std::int32_t RequirementLevel = 0;
    std::int32_t GroupNumber = 0; ///< the subrecord group within the record; 0 for the main group
    std::int32_t Offset = 0; ///< position inside the record's data
    std::int32_t Size = 0; ///< byte count of the data
    ActionIfExists CopyModifer = aieCancelCopy;
    bool Deleted = false;
    bool Copy = false;
    bool Checked = false;
    bool Loaded = false;

    /// The four type bytes the subrecord is written with: the bytes it was read with while they still name
    /// its SubRecordType (so a lower-case type stays lower-case), else the first four characters of
    /// SubRecordType ("NPDT_12" is written "NPDT").
    [[nodiscard]] std::string_view WrittenType() const noexcept;

    [[nodiscard]] bool Packed() const noexcept { return packed_; }
    /// Storing False drops the bytes (Data becomes the one byte 0): the properties now hold the values.
    void SetPacked(bool packed);

    /// The bytes; a part of the record's bytes until they are changed.
    [[nodiscard]] const ByteBlock& Data() const noexcept { return data_; }
    void SetData(ByteBlock data) { data_ = std::move(data); }
    /// Writes one byte of Data; an offset outside Data raises esError and changes nothing.
    void SetByte(std::int32_t Offset, std::uint8_t Value);

    /// The typed fields, created empty on first use.
    [[nodiscard]] const std::shared_ptr<esProperties>& Properties();
    void SetProperties(std::shared_ptr<esProperties> properties) { properties_ = std::move(properties); }
    [[nodiscard]] bool HasProperties() const noexcept { return properties_ != nullptr; }

private:
    bool packed_ = true;
    ByteBlock data_;
    std::shared_ptr<esProperties> properties_;
};

} // namespace sorlent
