#include "editor/form/FieldBoxes.h"

#include "editor/form/FieldNumbers.h"
#include "platform/ScopedFlag.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>

#include <algorithm>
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
        // A 64-bit value keeps every digit, which a double would round.
        if (const auto number = ReadNumberText(plain, locale); number && std::isfinite(number->Value))
            return number->Whole ? QString::number(*number->Whole)
                                 : QString::number(std::round(number->Value), 'f', 0);
        return plain;
    case NumberLook::TwoDecimals: {
        // Zeros are only added: every digit of the value stays, so the text reads back as the same value.
        if (!ReadNumberText(plain, locale) || plain.contains(QLatin1Char('e'), Qt::CaseInsensitive))
            return plain;
        const QString point = locale.decimalPoint();
        const qsizetype at = plain.indexOf(point);
        const qsizetype decimals = at < 0 ? 0 : plain.size() - at - point.size();
        return (at < 0 ? plain + point : plain)
            + QString(std::max<qsizetype>(2 - decimals, 0), QLatin1Char('0'));
    }
    }
    return plain;
}

FieldLineEdit::FieldLineEdit(QWidget* parent)
    : QLineEdit(parent)
{
    // Not textEdited, which only typing raises: a text set through the accessibility interface is an
    // edit too.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (filling_) {
            acceptedText_ = text;
            return;
        }
        // A box the user may not edit (a field of a support file, a text too long for it) takes no text
        // from outside either; the window held for a moment while a dialog's choice comes in is no reason.
        if (!isEnabledTo(window()) || isReadOnly()) {
            RefuseEdit();
            return;
        }
        edited_ = true;
        emit Edited(text);
        // A handler may have refused the text and put the one before back.
        acceptedText_ = this->text();
    });
}

void FieldLineEdit::ShowText(const QString& text)
{
    const ScopedFlag filling(filling_);
    setText(text);
}

void FieldLineEdit::RefuseEdit()
{
    ShowText(acceptedText_);
}

void FieldLineEdit::FinishEdit()
{
    if (!edited_)
        return;
    edited_ = false;
    emit Finished();
}

void FieldLineEdit::SetUserText(const QString& text)
{
    setText(text);
}

void FieldLineEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Its own context menu does not end the edit.
    if (event->reason() != Qt::PopupFocusReason)
        FinishEdit();
}

FieldTextBox::FieldTextBox(QWidget* parent)
    : FieldLineEdit(parent)
{
    // The line edit's own limit would cut the text filled in; the box limits the user's edits itself.
    QLineEdit::setMaxLength(std::numeric_limits<int>::max());
    connect(this, &FieldLineEdit::Finished, this, &FieldTextBox::CutToLimit);
}

void FieldTextBox::CutToLimit()
{
    const qsizetype kept = std::max<qsizetype>(maxLength_, lengthBeforeEdit_);
    // The shortened text is stored as the user's edit.
    if (maxLength_ > 0 && text().size() > kept)
        setText(text().left(kept));
    lengthBeforeEdit_ = text().size();
}

void FieldTextBox::focusInEvent(QFocusEvent* event)
{
    // A text filled in longer than the limit may be edited without losing its end; back from the box's
    // own context menu the edit goes on from where it was.
    if (event->reason() != Qt::PopupFocusReason)
        lengthBeforeEdit_ = text().size();
    FieldLineEdit::focusInEvent(event);
}

namespace {

/// The keys a full box still takes: they move, select, delete or modify, and add no character.
[[nodiscard]] bool PassesWhenFull(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Escape:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_Insert:
    case Qt::Key_Delete:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
        return true;
    default:
        // Copying and selecting change nothing; cutting only shortens.
        return event.matches(QKeySequence::Copy) || event.matches(QKeySequence::SelectAll)
            || event.matches(QKeySequence::Cut);
    }
}

} // namespace

void FieldTextBox::keyPressEvent(QKeyEvent* event)
{
    if (refusesKeysWhenFull_ && maxLength_ > 0 && text().size() >= maxLength_ && !PassesWhenFull(*event)) {
        event->accept();
        return;
    }
    FieldLineEdit::keyPressEvent(event);
}

NumberBox::NumberBox(NumberLook look, QWidget* parent)
    : FieldLineEdit(parent)
    , look_(look)
{
    // A number put in while the box shows its look (through the accessibility interface) is the value.
    connect(this, &FieldLineEdit::Edited, this, [this](const QString& text) {
        if (!showingPlain_)
            plain_ = text;
    });
}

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
    ShowText(showingPlain_ ? plain_ : ShownNumberText(plain_, look_, locale()));
}

void NumberBox::focusInEvent(QFocusEvent* event)
{
    // Back from its own context menu the box is still being edited.
    if (!showingPlain_) {
        showingPlain_ = true;
        ShowValue();
    }
    FieldLineEdit::focusInEvent(event);
}

void NumberBox::focusOutEvent(QFocusEvent* event)
{
    // The edit ends first: its handler may put the normalised number in.
    FieldLineEdit::focusOutEvent(event);
    if (event->reason() == Qt::PopupFocusReason)
        return;
    plain_ = text();
    showingPlain_ = false;
    ShowValue();
}

} // namespace sorlent
