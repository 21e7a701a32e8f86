#include "editor/form/FieldNumbers.h"

#include "editor/form/FieldBoxes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace sorlent {

namespace {

[[nodiscard]] bool IsSkipped(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n');
}

/// `value` rounded to the nearest whole number, halves to the even neighbour (the default rounding).
[[nodiscard]] double RoundHalfEven(double value)
{
    return std::nearbyint(value);
}

template <class Whole> [[nodiscard]] std::optional<Whole> WholeInRange(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double rounded = RoundHalfEven(value);
    // -2^(n-1) and 2^(n-1) are doubles exactly, where the largest 64-bit value is not.
    constexpr double lowest = static_cast<double>(std::numeric_limits<Whole>::min());
    if (rounded < lowest || rounded >= -lowest)
        return std::nullopt;
    return static_cast<Whole>(rounded);
}

template <class Whole> [[nodiscard]] std::optional<Whole> ExactInRange(std::int64_t value)
{
    if (value < std::numeric_limits<Whole>::min() || value > std::numeric_limits<Whole>::max())
        return std::nullopt;
    return static_cast<Whole>(value);
}

/// A whole kind from a number read exactly where it could be, else from its double.
template <class Whole>
[[nodiscard]] std::optional<Whole> WholeOf(std::optional<std::int64_t> exact, double value)
{
    return exact ? ExactInRange<Whole>(*exact) : WholeInRange<Whole>(value);
}

/// Halfway between the largest float and the next power of two: every smaller magnitude rounds to a finite
/// float, so the largest float's own shortest text, a little above it, still reads as that float.
constexpr double SingleLimit = 0x1.ffffffp127;

[[nodiscard]] std::optional<float> SingleInRange(double value)
{
    if (!(std::fabs(value) < SingleLimit))
        return std::nullopt;
    return static_cast<float>(value);
}

/// The value of a number of a kind, from its reading; none outside the kind's range.
[[nodiscard]] std::optional<PropertyValue> ValueOf(
    NumberKind kind, std::optional<std::int64_t> exact, double value)
{
    switch (kind) {
    case NumberKind::Short:
        if (const auto number = WholeOf<std::int16_t>(exact, value))
            return *number;
        return std::nullopt;
    case NumberKind::Long:
        if (const auto number = WholeOf<std::int32_t>(exact, value))
            return *number;
        return std::nullopt;
    case NumberKind::Long64:
        if (const auto number = WholeOf<std::int64_t>(exact, value))
            return *number;
        return std::nullopt;
    case NumberKind::Single:
        if (const auto number = SingleInRange(value))
            return *number;
        return std::nullopt;
    case NumberKind::Double:
        if (std::isfinite(value))
            return value;
        return std::nullopt;
    case NumberKind::Byte:
        if (const auto number = WholeOf<std::int16_t>(exact, value); number && *number >= 0 && *number <= 255)
            return Bytes { static_cast<std::uint8_t>(*number) };
        return std::nullopt;
    }
    return std::nullopt;
}

/// A reading as a whole number held to a range, and whether it lay outside.
[[nodiscard]] std::pair<std::int64_t, bool> HeldWhole(const NumberReading& reading, const WholeRange& range)
{
    std::int64_t whole = 0;
    bool beyond = false;
    if (reading.Whole) {
        whole = *reading.Whole;
    } else if (const auto rounded = WholeInRange<std::int64_t>(reading.Value)) {
        whole = *rounded;
    } else {
        // Beyond every 64-bit number: the range's end on its side.
        whole = reading.Value < 0 ? range.Lowest : range.Highest;
        beyond = true;
    }
    const std::int64_t held = std::clamp(whole, range.Lowest, range.Highest);
    return { held, beyond || held != whole };
}

} // namespace

std::optional<WholeRange> WholeRangeOf(NumberKind kind, std::int32_t width) noexcept
{
    constexpr auto rangeOf = []<class Whole>(Whole) {
        return WholeRange { std::numeric_limits<Whole>::min(), std::numeric_limits<Whole>::max() };
    };
    switch (kind) {
    case NumberKind::Short:
        return rangeOf(std::int16_t {});
    case NumberKind::Long:
        if (width >= 1 && width <= 3)
            return WholeRange { 0, (std::int64_t { 1 } << (8 * width)) - 1 };
        return rangeOf(std::int32_t {});
    case NumberKind::Long64:
        return rangeOf(std::int64_t {});
    case NumberKind::Byte:
        return rangeOf(std::uint8_t {});
    case NumberKind::Single:
    case NumberKind::Double:
        return std::nullopt;
    }
    return std::nullopt;
}

NumberReading ReadLeadingNumber(QStringView text, QChar decimalPoint)
{
    QString kept;
    for (const QChar c : text)
        if (!IsSkipped(c))
            kept += c;

    qsizetype at = 0;
    const auto digitAt
        = [&](qsizetype n) { return n < kept.size() && kept[n].isDigit() && kept[n].unicode() < 128; };
    QString number;
    if (at < kept.size() && (kept[at] == QLatin1Char('+') || kept[at] == QLatin1Char('-')))
        number += kept[at++];
    bool whole = true;
    bool anyDigit = false;
    while (digitAt(at)) {
        number += kept[at++];
        anyDigit = true;
    }
    if (at < kept.size() && kept[at] == decimalPoint) {
        ++at;
        whole = false;
        number += QLatin1Char('.');
        while (digitAt(at)) {
            number += kept[at++];
            anyDigit = true;
        }
    }
    if (!anyDigit)
        return {};
    if (at < kept.size() && QStringLiteral("EeDd").contains(kept[at])) {
        qsizetype next = at + 1;
        QString exponent = QStringLiteral("e");
        if (next < kept.size() && (kept[next] == QLatin1Char('+') || kept[next] == QLatin1Char('-')))
            exponent += kept[next++];
        if (digitAt(next)) {
            while (digitAt(next))
                exponent += kept[next++];
            number += exponent;
            whole = false;
            at = next;
        }
    }

    NumberReading reading;
    reading.WholeText = at == kept.size();
    bool ok = false;
    reading.Value = QLocale::c().toDouble(number, &ok);
    if (!ok) {
        // Only a magnitude beyond the double's range fails here: too large gives infinity, too small a zero.
        const double sign = number.startsWith(QLatin1Char('-')) ? -1 : 1;
        reading.Value = std::copysign(std::isinf(reading.Value) ? HUGE_VAL : 0.0, sign);
    }
    if (whole) {
        const qlonglong exact = QLocale::c().toLongLong(number, &ok);
        if (ok)
            reading.Whole = exact;
    }
    return reading;
}

std::optional<NumberReading> ReadNumberText(QStringView text, const QLocale& locale)
{
    // The boxes' own notation first: in a locale whose exponent is not "e" (Swedish writes "×10^"), the
    // locale alone would not read the "3e+05" a box shows.
    if (NumberReading reading = ReadLeadingNumber(text, locale.decimalPoint().front()); reading.WholeText)
        return reading;
    bool ok = false;
    // A whole number is read as one, so that a 64-bit value keeps every digit.
    if (const qlonglong exact = locale.toLongLong(text, &ok); ok)
        return NumberReading { static_cast<double>(exact), exact, true };
    if (const double number = locale.toDouble(text, &ok); ok)
        return NumberReading { number, std::nullopt, true };
    return std::nullopt;
}

std::optional<PropertyValue> ConvertWholeText(
    const QString& text, NumberKind kind, const QLocale& locale, std::int32_t width)
{
    const auto reading = ReadNumberText(text, locale);
    std::optional<PropertyValue> value
        = reading ? ValueOf(kind, reading->Whole, reading->Value) : std::nullopt;
    // A 32-bit field narrower than 4 bytes would keep only the number's low bytes.
    if (const auto* whole = value ? std::get_if<std::int32_t>(&*value) : nullptr;
        whole && !WholeRangeOf(kind, width)->Holds(*whole))
        return std::nullopt;
    return value;
}

std::optional<NormalisedNumber> NormalisedNumberText(
    const QString& text, NumberKind kind, const QLocale& locale, std::int32_t width)
{
    const NumberReading reading = ReadLeadingNumber(text, locale.decimalPoint().front());
    if (kind == NumberKind::Byte) {
        // The magnitude, held to a byte: every larger magnitude gives 255.
        const double magnitude = RoundHalfEven(std::fabs(reading.Value));
        if (std::isnan(magnitude))
            return std::nullopt;
        const auto byte = static_cast<std::uint8_t>(magnitude > 255 ? 255 : magnitude);
        return NormalisedNumber { QString::number(byte), Bytes { byte }, {} };
    }
    if (const auto range = WholeRangeOf(kind, width)) {
        const auto [whole, held] = HeldWhole(reading, *range);
        auto value = *ValueOf(kind, whole, static_cast<double>(whole));
        QString shown = PlainNumberText(value, locale);
        return NormalisedNumber { std::move(shown), std::move(value), held ? range : std::nullopt };
    }
    auto value = ValueOf(kind, reading.Whole, reading.Value);
    if (!value)
        return std::nullopt;
    QString shown = PlainNumberText(*value, locale);
    return NormalisedNumber { std::move(shown), std::move(*value), {} };
}

std::optional<PropertyValue> LargestOf(NumberKind kind) noexcept
{
    if (kind == NumberKind::Single)
        return std::numeric_limits<float>::max();
    if (kind == NumberKind::Double)
        return std::numeric_limits<double>::max();
    return std::nullopt;
}

} // namespace sorlent
