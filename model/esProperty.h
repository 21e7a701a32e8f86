#pragma once

#include "model/ByteBlock.h"
#include "model/PropertyValue.h"
#include "model/esTypes.h"

#include <cstdint>
#include <string>

namespace sorlent {

/// One typed field of an unpacked subrecord.
class esProperty
{
public:
    std::string Key; ///< the template variable that describes the field
    bool StringList = false; ///< a list of strings
    std::string LookupRecordType; ///< record types whose IDs the field may hold, comma-separated
    bool LookupFile = false; ///< the field holds a file name
    bool Lookup = false; ///< the field holds the ID of another record
    bool Checked = false;
    esPropTypes DataType = esptString;
    std::int32_t NumBytes = 0; ///< the field's width in the subrecord's bytes
    PropertyValue Data; ///< the field's value; reading gives a copy
    std::string Description; ///< display name of the field

    /// Writes element `ByteNumber` of a byte-array value. Does nothing, and succeeds, unless DataType is
    /// esptByte or esptFlagrow. Raises esError for an index outside the array or a value outside 0..255.
    void SetByte(std::int32_t ByteNumber, std::int32_t Value);

    /// Remembers the exact bytes the field was decoded from and the value decoded from them, so that an
    /// unedited field is written back byte for byte.
    void SetSource(ByteBlock bytes);
    /// True when the field came from bytes and its value still equals the value decoded from them.
    [[nodiscard]] bool KeepsSourceBytes() const noexcept;
    [[nodiscard]] const ByteBlock& SourceBytes() const noexcept { return sourceBytes_; }
    [[nodiscard]] bool HasSource() const noexcept { return hasSource_; }
    /// Remembers that the field's bytes end before its value does (a number cut short by the end of its
    /// subrecord): the value decoded from them is a stand-in, not one the file holds.
    void SetCutShort() noexcept { cutShort_ = true; }
    /// True while the field holds the stand-in of a value cut short: it was not given a value since.
    [[nodiscard]] bool Undecodable() const noexcept { return cutShort_ && KeepsSourceBytes(); }

private:
    ByteBlock sourceBytes_;
    PropertyValue sourceValue_;
    bool hasSource_ = false;
    bool cutShort_ = false;
};

} // namespace sorlent
