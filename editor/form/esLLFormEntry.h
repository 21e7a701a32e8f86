#pragma once

#include "editor/form/FormEntryKind.h"
#include "model/Bytes.h"
#include "model/PropertyValue.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sorlent {

/// One row of the record form: a heading, a command row or one editable field. It names the record,
/// subrecord and property it stands for by key only, so it never outlives what it points at by reference.
struct esLLFormEntry
{
    std::string RecordKey;
    std::string SubRecordKey;
    FormEntryKind FormEntryType = FormEntryKind::MainHeadingRow; ///< kind of row
    std::int32_t ControlHeight = 0; ///< height in twips of the row's main control once drawn
    std::string Caption;
    std::int32_t MaxChars = 0; ///< longest text the row's text box accepts (text rows only)
    /// The property's width in the subrecord's bytes, which bounds the numbers a number row keeps; 0 when
    /// not known.
    std::int32_t NumBytes = 0;
    /// The row's value: for field rows the property's value at build time, afterwards the edited value
    /// (text as windows-1252 bytes, a number, or bytes for byte, one-byte and flag rows).
    PropertyValue Data = std::int16_t { 0 };
    bool IsData = false; ///< the row is a data field; the commit considers only these
    std::string PropertyName;
    bool RecPacked = false; ///< commit's working flag: the record was packed before the commit unpacked it
    bool SubRecPacked = false; ///< commit's working flag: the subrecord was packed before
    std::string RecordType;
    std::string SubrecordType;
    bool Changed = false; ///< the value was edited since the last commit
    bool IDEntry = false; ///< the property is one of the identity properties of its record type
    PropertyValue OldData = std::int16_t { 0 }; ///< the value at build time, kept while Data is edited
    std::int32_t GroupNumber = 0; ///< a subrecord heading's item-group number
    /// The bytes of a number field the file holds too few bytes for: Data then holds no value of the file,
    /// and the field shows none. None for a field that was decoded.
    std::optional<Bytes> UndecodableBytes;
    /// A subrecord heading's number among the subrecords of its type in its record, from 1: what tells the
    /// subrecord from its namesakes where its row's buttons are named.
    std::int32_t TypeNumber = 0;

    /// Stores `Value` into element `Index` of the byte array in Data. Data that holds no byte array, or an
    /// index outside it, is left as it is.
    void SetByte(std::int32_t Index, std::uint8_t Value);
};

/// The record form's rows in display order. Each entry's key is "Entry" followed by its 1-based position:
/// entries are only appended and only ever removed all together.
class esLLFormEntries
{
public:
    using Pointer = std::shared_ptr<esLLFormEntry>;

    /// Appends a new entry under "Entry" and the next position, and returns it.
    Pointer Add();
    /// The entry at a 1-based position; the out-of-range error when there is none.
    [[nodiscard]] Pointer Item(std::int32_t Index) const;
    /// The entry under a key "Entry<n>"; the out-of-range error when there is none.
    [[nodiscard]] Pointer Item(std::string_view Key) const;
    [[nodiscard]] std::int32_t Count() const noexcept { return static_cast<std::int32_t>(entries_.size()); }
    void clear() noexcept { entries_.clear(); }

    [[nodiscard]] auto begin() const noexcept { return entries_.begin(); }
    [[nodiscard]] auto end() const noexcept { return entries_.end(); }

private:
    std::vector<Pointer> entries_;
};

} // namespace sorlent
