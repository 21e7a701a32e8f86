#pragma once

#include "engine/esSubrecordSequence.h"
#include "model/Bytes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

namespace sorlent {

class esSubRecord;
class esSubRecords;

/// The subrecords of an unpacked record, each with the type and bytes PackRecord would write for it. A
/// packed subrecord gives its bytes as they are; a decoded one is encoded from its properties, only when
/// its data is asked for, without changing the subrecord.
class esUnpackedSubrecordSequence final : public esSubrecordSequence
{
public:
    /// Makes the bytes of a decoded subrecord from its properties.
    using Encoder = std::function<Bytes(const esSubRecord&)>;

    esUnpackedSubrecordSequence(const esSubRecords& subrecords, Encoder encode);

    void Rewind() override;
    [[nodiscard]] bool Next() override;
    [[nodiscard]] std::string_view Type() const override;
    [[nodiscard]] std::span<const std::uint8_t> Data() override;

private:
    const esSubRecords& subrecords_;
    Encoder encode_;
    std::int32_t position_ = 0; ///< 1-based position of the current subrecord; 0 before the first
    std::shared_ptr<esSubRecord> current_;
    std::optional<Bytes> encoded_;
};

} // namespace sorlent
