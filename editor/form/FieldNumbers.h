#pragma once

#include "editor/form/FormEntryKind.h"
#include "model/PropertyValue.h"

#include <QLocale>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace sorlent {

/// A number read from a field's text.
struct NumberReading
{
    double Value = 0;
    /// The reading as a 64-bit whole number when it was written as one (no separator, no exponent) and
    /// fits: such a number is kept exactly, where the double may have rounded it.
    std::optional<std::int64_t> Whole;
    /// Whether the number is the whole text: nothing but blanks follows it.
    bool WholeText = false;
};

/// The number a field's text begins with, as it is read when the user leaves the field: blanks, tabs and
/// line feeds anywhere are skipped; then an optional sign, digits with at most one decimal separator (the
/// locale's) and an optional exponent (E or D, an optional sign and digits) are read, up to the first
/// other character. No number reads 0. This is also the notation every number box shows its value in.
[[nodiscard]] NumberReading ReadLeadingNumber(QStringView text, QChar decimalPoint);

/// A field's whole text as one number: in the notation number boxes show their values in (as
/// ReadLeadingNumber reads it, whatever the locale's own exponent and signs), or else as the locale writes
/// numbers (its grouping, signs and exponent). None when the text is no number or has more than one.
[[nodiscard]] std::optional<NumberReading> ReadNumberText(QStringView text, const QLocale& locale);

/// The whole numbers a field keeps: those that read back from its bytes as the same number.
struct WholeRange
{
    std::int64_t Lowest = 0;
    std::int64_t Highest = 0;

    [[nodiscard]] bool Holds(std::int64_t value) const noexcept
    {
        return value >= Lowest && value <= Highest;
    }
};

/// The range of a whole field of a kind and a width in bytes (0 when the width is not known). A 32-bit
/// field of 1 to 3 bytes is read back without sign, so it keeps 0 to the largest number of that many
/// bytes; any other whole field keeps its kind's range. None for the floating-point kinds.
[[nodiscard]] std::optional<WholeRange> WholeRangeOf(NumberKind kind, std::int32_t width) noexcept;

/// A field's whole text as a number of its kind, read by ReadNumberText; whole kinds round halves to the
/// even neighbour, and a single takes the float a number rounds to. None for empty text, text that is not
/// one number, and numbers outside the range of the kind and the field's width in bytes (0: the kind's
/// range).
[[nodiscard]] std::optional<PropertyValue> ConvertWholeText(
    const QString& text, NumberKind kind, const QLocale& locale, std::int32_t width = 0);

/// The text a number field is given when the user leaves it, and the value it stores.
struct NormalisedNumber
{
    QString Text;
    PropertyValue Value;
    /// The range the number was held to, when it lay outside: the text is then the nearer end.
    std::optional<WholeRange> HeldTo;
};

/// The text a number field is given when the user leaves it: its leading number as the kind holds it,
/// written plainly, with that value. A one-byte field takes the magnitude, at most 255; another whole
/// field takes the nearer end of its range (WholeRangeOf) for a number outside it. None when a
/// floating-point number lies outside the kind's range.
[[nodiscard]] std::optional<NormalisedNumber> NormalisedNumberText(
    const QString& text, NumberKind kind, const QLocale& locale, std::int32_t width = 0);

/// The largest magnitude a floating-point kind holds; none for the whole kinds.
[[nodiscard]] std::optional<PropertyValue> LargestOf(NumberKind kind) noexcept;

} // namespace sorlent
