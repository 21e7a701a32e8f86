#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace sorlent {

/// The subrecords of one record, in record order, as the ID rule reads them: each with the four-character
/// type it is written under and its data bytes. A packed record gives them straight from its bytes, an
/// unpacked one from its subrecord collection, so that both forms of a record get one and the same ID.
class esSubrecordSequence
{
public:
    virtual ~esSubrecordSequence() = default;

    /// Goes back to before the first subrecord.
    virtual void Rewind() = 0;
    /// Moves to the next subrecord; False at the end. A subrecord that does not fit in the record's bytes
    /// ends the sequence and sets Damaged.
    [[nodiscard]] virtual bool Next() = 0;
    /// The type of the current subrecord, as it is written to the file.
    [[nodiscard]] virtual std::string_view Type() const = 0;
    /// The data of the current subrecord; valid until the next call of Next or Rewind.
    [[nodiscard]] virtual std::span<const std::uint8_t> Data() = 0;

    /// True once Next met a subrecord that runs past the record's bytes.
    [[nodiscard]] bool Damaged() const noexcept { return damaged_; }

protected:
    void SetDamaged() noexcept { damaged_ = true; }

private:
    bool damaged_ = false;
};

} // namespace sorlent
