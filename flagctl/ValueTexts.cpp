#include "flagctl/ValueTexts.h"

#include <algorithm>
#include <string_view>

namespace sorlent {
namespace {

/// Between two byte values in the four-values mode.
constexpr std::string_view ByteSeparator = "    ";

/// `bytes` read as one unsigned number, the first byte most significant. Four bytes reach 4294967295.
std::uint32_t BigEndian(std::span<const std::uint8_t> bytes)
{
    std::uint32_t value = 0;
    for (const std::uint8_t byte : bytes)
        value = value << 8 | byte;
    return value;
}

/// One row of the value labels: the row's bytes (none, one or two) as one number or byte by byte.
std::string RowText(std::span<const std::uint8_t> row, bool byteByByte)
{
    if (row.empty())
        return {};
    if (!byteByByte || row.size() == 1)
        return std::to_string(BigEndian(row));
    return std::to_string(row[0]) + std::string(ByteSeparator) + std::to_string(row[1]);
}

} // namespace

tValueMode NextValueMode(tValueMode mode) noexcept
{
    switch (mode) {
    case tvmOneValue:
        return tvmTwoValues;
    case tvmTwoValues:
        return tvmFourValues;
    case tvmFourValues:
        return tvmOneValue;
    }
    return mode;
}

std::optional<ValueTexts> ShowValues(std::span<const std::uint8_t> bytes, tValueMode mode)
{
    if (bytes.empty())
        return std::nullopt;
    constexpr std::size_t rowBytes = 2;
    const auto firstRow = bytes.first(std::min(bytes.size(), rowBytes));
    const auto secondRow = bytes.subspan(firstRow.size(), std::min(bytes.size() - firstRow.size(), rowBytes));
    switch (mode) {
    case tvmOneValue:
        return ValueTexts { std::to_string(BigEndian(bytes.first(std::min<std::size_t>(bytes.size(), 4)))),
            {} };
    case tvmTwoValues:
        return ValueTexts { RowText(firstRow, false), RowText(secondRow, false) };
    case tvmFourValues:
        return ValueTexts { RowText(firstRow, true), RowText(secondRow, true) };
    }
    return std::nullopt;
}

} // namespace sorlent
