#pragma once

#include "editor/form/FormEntryKind.h"
#include "model/PropertyValue.h"

#include <QLocale>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace sorlent {

/// The number a field's text begins with, as it is read when the user leaves the field: blanks, tabs and
/// line feeds anywhere are skipped; then an optional sign, digits with at most one decimal separator (the
/// locale's) and an optional exponent (E or D, an optional sign and digits) are read, up to the first
/// other character. No number reads 0.
struct LeadingReading
{
    double Value = 0;
    /// The reading as a 64-bit whole number when it was written as one (no separator, no exponent) and
    /// fits: such a number is kept exactly, where the double may have rounded it.
    std::optional<std::int64_t> Whole;
};
[[nodiscard]] LeadingReading ReadLeadingNumber(QStringView text, QChar decimalPoint);

/// A field's whole text as a number of its kind, read as the locale writes numbers (its decimal
/// separator and grouping, blanks around, sign and exponent); whole kinds round halves to the even
/// neighbour. None for empty text, text that is not one number, and numbers outside the kind's range.
[[nodiscard]] std::optional<PropertyValue> ConvertWholeText(
    const QString& text, NumberKind kind, const QLocale& locale);

/// The text a number field is given when the user leaves it: its leading number as the kind holds it,
/// written plainly. A one-byte field takes the magnitude, at most 255. None when the number lies outside
/// the kind's range.
[[nodiscard]] std::optional<QString> NormalisedNumberText(
    const QString& text, NumberKind kind, const QLocale& locale);

} // namespace sorlent
