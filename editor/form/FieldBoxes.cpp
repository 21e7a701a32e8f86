#include "editor/form/FieldBoxes.h"

#include <QFocusEvent>

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace sorlent {

namespace {

/// The shortest decimal text that reads back as the same floating-point value.
template <class Number> QString ShortestText(Number value)
{
    std::array<char, 64> buffer {};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
    return QString::fromLatin1(buffer.data(), static_cast<qsizetype>(end - buffer.data()));
}

/// A number read in the locale's notation, or failing that in the program's own ("." for decimals).
std::optional<double> ReadDouble(const QString& text, const QLocale& locale)
{
    bool ok = false;
    double value = locale.toDouble(text, &ok);
    if (!ok)
        value = QLocale::c().toDouble(text, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<qlonglong> ReadWhole(const QString& text, const QLocale& locale)
{
    bool ok = false;
    qlonglong value = locale.toLongLong(text, &ok);
    if (!ok)
        value = QLocale::c().toLongLong(text, &ok);
    return ok ? std::optional<qlonglong>(value) : std::nullopt;
}

} // namespace

QString PlainNumberText(const PropertyValue& value, const QLocale& locale)
{
    QString text;
    if (const auto* number = std::get_if<std::int16_t>(&value))
        text = QString::number(*number);
    else if (const auto* number = std::get_if<std::int32_t>(&value))
        text = QString::number(*number);
    else if (const auto* number = std::get_if<std::int64_t>(&value))
        text = QString::number(*number);
    else if (const auto* number = std::get_if<float>(&value))
        text = ShortestText(*number);
    else if (const auto* number = std::get_if<double>(&value))
        text = ShortestText(*number);
    return text.replace(QLatin1Char('.'), locale.decimalPoint());
}

QString ShownNumberText(const QString& plain, NumberLook look, const QLocale& locale)
{
    switch (look) {
    case NumberLook::Plain:
        return plain;
    case NumberLook::Whole:
        // Read as a whole number first: a 64-bit value keeps every digit, which a double would round.
        if (const auto whole = ReadWhole(plain, locale))
            return locale.toString(*whole);
        if (const auto number = ReadDouble(plain, locale))
            return locale.toString(std::round(*number), 'f', 0);
        return plain;
    case NumberLook::TwoDecimals:
        if (const auto number = ReadDouble(plain, locale))
            return locale.toString(*number, 'f', 2);
        return plain;
    }
    return plain;
}

FieldTextBox::FieldTextBox(QWidget* parent)
    : QLineEdit(parent)
{
    // The line edit's own limit would cut the text filled in; the box limits typing itself.
    QLineEdit::setMaxLength(std::numeric_limits<int>::max());
}

NumberBox::NumberBox(NumberLook look, QWidget* parent)
    : QLineEdit(parent)
    , look_(look)
{ }

void NumberBox::SetValueText(const QString& plain)
{
    plain_ = plain;
    ShowValue();
}

QString NumberBox::ValueText() const
{
    return showingPlain_ ? text() : plain_;
}

void NumberBox::ShowValue()
{
    setText(showingPlain_ ? plain_ : ShownNumberText(plain_, look_, locale()));
}

void NumberBox::focusInEvent(QFocusEvent* event)
{
    // Back from its own context menu the box is still being edited.
    if (!showingPlain_) {
        showingPlain_ = true;
        ShowValue();
    }
    QLineEdit::focusInEvent(event);
}

void NumberBox::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (event->reason() == Qt::PopupFocusReason)
        return;
    plain_ = text();
    showingPlain_ = false;
    ShowValue();
}

} // namespace sorlent
