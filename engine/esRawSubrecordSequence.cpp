/*
 * Advances over a packed record's body one subrecord at a time, taking the four-letter type and
 * the 32-bit size from each header.
 */
#include "engine/esRawSubrecordSequence.h"

#include "engine/DataFileFormat.h"
#include "model/LittleEndian.h"

namespace sorlent {

bool esRawSubrecordSequence::Next()
{
    const auto remaining = body_.size() - next_;
    if (remaining == 0)
        return false;
    // A header cut short marks the sequence damaged and jumps to the end, so later calls return
    // false at once.
    if (remaining < static_cast<std::size_t>(SubrecordHeaderSize)) {
        SetDamaged();
        next_ = body_.size();
        return false;
    }
    const auto size = ReadLE<std::int32_t>(body_, next_ + 4);
    // A negative size, or one past the bytes left, is damage too: size 12 with only 10 bytes after
    // the header fails.
    if (size < 0 || static_cast<std::size_t>(size) > remaining - SubrecordHeaderSize) {
        SetDamaged();
        next_ = body_.size();
        return false;
    }
    type_ = std::string_view(reinterpret_cast<const char*>(body_.data() + next_), 4);
    data_ = body_.subspan(next_ + SubrecordHeaderSize, static_cast<std::size_t>(size));
    next_ += SubrecordHeaderSize + static_cast<std::size_t>(size);
    return true;
}

} // namespace sorlent
