#pragma once

#include "editor/form/FormEntryKind.h"
#include "model/PropertyValue.h"

#include <QLineEdit>
#include <QLocale>
#include <QString>

namespace sorlent {

/// The longest text a field's box is given; a longer one is edited in the multi-line editor.
inline constexpr int LongestBoxText = 32000;

/// The plain decimal text of a number as a field edits it: the shortest text that reads back as the same
/// value, with the locale's decimal separator and no grouping. Empty for a value that is no number.
[[nodiscard]] QString PlainNumberText(const PropertyValue& value, const QLocale& locale);

/// How a field's plain number text looks while the field does not have the focus: never grouped and never
/// cut, so that the text shown, typed back into the field, gives the same value. A text that is no number
/// is shown as it stands.
[[nodiscard]] QString ShownNumberText(const QString& plain, NumberLook look, const QLocale& locale);

/// The one-line box of a form field. It tells the user's edits apart from the texts the form fills in,
/// and finishes an edit when the user leaves the box or the form commits its edits. Every change of its
/// text is the user's edit (typed, pasted, set through the accessibility interface by a dictation or
/// voice-control tool, chosen in a dialog) but the texts the form fills in through ShowText.
class FieldLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit FieldLineEdit(QWidget* parent = nullptr);

    /// Shows a text the form fills in (a value of the file, a number in its look): no edit.
    void ShowText(const QString& text);
    /// Puts back the text the box held before the change being reported (from inside Edited).
    void RefuseEdit();
    /// Ends the user's edit, if the box has one since it was last finished: emits Finished.
    void FinishEdit();
    /// Puts in a text the user chose elsewhere (a dialog): the box takes it as the user's own edit.
    void SetUserText(const QString& text);

signals:
    /// The user changed the text; not emitted for the texts the form fills in.
    void Edited(const QString& text);
    /// The user's edit ended: the box was left, or the form commits.
    void Finished();

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool edited_ = false;
    bool filling_ = false;
    /// The text before the change being reported: the last one filled in or kept.
    QString acceptedText_;
};

/// The text box of a text or reference field. Its length limit holds for the user's typing only: the text
/// the form fills in is shown whole, however long, and stays whole when the user only shortens it; a
/// longer text the user brought in (by pasting) is cut to the limit, or to the length the box had when
/// it took the focus if that was longer, when the edit ends.
class FieldTextBox final : public FieldLineEdit
{
    Q_OBJECT

public:
    explicit FieldTextBox(QWidget* parent = nullptr);

    /// The most characters the user's edit may leave; 0 for no limit.
    [[nodiscard]] int MaxLength() const noexcept { return maxLength_; }
    void SetMaxLength(int maxLength) noexcept { maxLength_ = maxLength > 0 ? maxLength : 0; }
    /// Whether a full box refuses the keys that could add characters.
    void SetRefusesKeysWhenFull(bool refuses) noexcept { refusesKeysWhenFull_ = refuses; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void CutToLimit();

    int maxLength_ = 0;
    /// The length of the text before the user's edit: what the edit may keep, however long.
    qsizetype lengthBeforeEdit_ = 0;
    bool refusesKeysWhenFull_ = false;
};

/// The box of a number field: the plain number while it has the focus, so that it is edited as typed,
/// and the number in its look while it has not.
class NumberBox final : public FieldLineEdit
{
    Q_OBJECT

public:
    explicit NumberBox(NumberLook look, QWidget* parent = nullptr);

    /// Shows a plain number text (as PlainNumberText gives it).
    void SetValueText(const QString& plain);
    /// The plain number text, also while the box shows it in its look.
    [[nodiscard]] QString ValueText() const;
    [[nodiscard]] NumberLook Look() const noexcept { return look_; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void ShowValue();

    NumberLook look_;
    QString plain_;
    bool showingPlain_ = false;
};

} // namespace sorlent
