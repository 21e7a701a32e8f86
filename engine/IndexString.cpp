/*
 * Index-file strings are a four-byte little-endian length followed by that many bytes, and numbers
 * are stored in them as decimal text.
 */
#include "engine/IndexString.h"

#include "config/LeadingNumber.h"
#include "engine/FastFile.h"
#include "model/LittleEndian.h"

namespace sorlent {

void WriteIndexString(std::string& out, std::string_view text)
{
    const auto length = static_cast<std::uint32_t>(text.size());
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((length >> shift) & 0xFF));
    out.append(text);
}

std::optional<std::string> TryReadIndexString(FastFile& File)
{
    const auto lengthBytes = File.ReadExactly(4);
    if (!lengthBytes)
        return std::nullopt;
    const auto length = ReadLE<std::int32_t>(*lengthBytes, 0);
    // A negative length marks damage, so reading stops instead of casting it to a huge size.
    if (length < 0)
        return std::nullopt;
    // ReadExactly refuses a length beyond the bytes that remain before it allocates anything.
    const auto text = File.ReadExactly(static_cast<std::size_t>(length));
    if (!text)
        return std::nullopt;
    return std::string(text->begin(), text->end());
}

std::string ReadIndexString(FastFile& File)
{
    // A missing or damaged string reads as empty text, indistinguishable here from a real empty
    // string.
    return TryReadIndexString(File).value_or(std::string());
}

std::int32_t ReadIndexNumber(std::string_view text) noexcept
{
    return LeadingWholeNumber(text);
}

} // namespace sorlent
