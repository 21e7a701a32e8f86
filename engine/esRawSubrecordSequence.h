#pragma once

#include "engine/esSubrecordSequence.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace sorlent {

/// The subrecords of a packed record, read in place from its body bytes: nothing is copied. Every header
/// and every data run is checked against the bytes given before it is read.
class esRawSubrecordSequence final : public esSubrecordSequence
{
public:
    explicit esRawSubrecordSequence(std::span<const std::uint8_t> body) noexcept
        : body_(body)
    { }

    void Rewind() override { next_ = 0; }
    [[nodiscard]] bool Next() override;
    [[nodiscard]] std::string_view Type() const override { return type_; }
    [[nodiscard]] std::span<const std::uint8_t> Data() override { return data_; }

private:
    std::span<const std::uint8_t> body_;
    std::size_t next_ = 0; ///< where the next subrecord's header starts
    std::string_view type_;
    std::span<const std::uint8_t> data_;
};

} // namespace sorlent
