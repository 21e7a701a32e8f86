#include "editor/form/FieldBoxes.h"
#include "editor/form/FieldNumbers.h"
#include "editor/form/FormRows.h"
#include "editor/form/RecordFormController.h"
#include "editor/form/RecordFormPane.h"

#include "app/BgrColour.h"
#include "app/DoubleClickGuard.h"
#include "app/Twips.h"
#include "controls/HtmlPreview.h"
#include "controls/hxByteControl.h"
#include "flagctl/FlagrowControl.h"
#include "platform/MessageBoxService.h"
#include "platform/qt/Windows1252.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace sorlent {

namespace {

/// From the caption's left to the right of the rightmost button, in twips.
constexpr int FieldRowWidth = FieldRowRight - FormRowLeft;
/// The most rows an expanded byte grid shows before it scrolls inside.
constexpr int ByteGridRows = 16;
/// The most bytes the bit-flag control shows.
constexpr std::size_t FlagBytes = 4;
constexpr std::uint32_t IdentityTextColour = 0x202020;

struct FieldButtonLook
{
    FieldButton Button;
    const char* Name;
    const char* Caption; ///< none for the buttons that show only their icon
    const char* ToolTip;
    const char* ThemeName; ///< none for the buttons that show only their caption
    std::optional<QStyle::StandardPixmap> Fallback;
    int Left; ///< twips from the pane's left
    int Top; ///< twips below the row's top
    int Height;
    /// For a button whose caption ("...") says nothing to a screen reader.
    const char* AccessibleName;
    /// A double click acts as one click.
    bool ActsOnce;
};

constexpr std::array<FieldButtonLook, FieldButtonCount> FieldButtonLooks { {
    { FieldButton::TextEdit, "cmdTextEntry", nullptr, "Edit text using multi-line editor",
        "accessories-text-editor", QStyle::SP_FileDialogDetailedView, FieldButtonLeft, 0, LookupButtonHeight,
        nullptr, true },
    { FieldButton::TextPreview, "cmdTextPreview", nullptr, "Preview HTML", "text-html",
        QStyle::SP_FileDialogContentsView, FieldLastButtonLeft, 0, LookupButtonHeight, nullptr, true },
    { FieldButton::TextLookup, "cmdTextLookup", "...", "Look up reference", nullptr, std::nullopt,
        FieldButtonLeft, FormGap, LookupButtonHeight, "Look up reference", false },
    { FieldButton::TextLookupGoto, "cmdTextLookupGoto", nullptr, "Go to reference", "go-jump",
        QStyle::SP_ArrowRight, FieldLastButtonLeft, 0, FieldCaptionHeight, nullptr, true },
    // Taller than its row, which cuts it.
    { FieldButton::FileLookup, "cmdFileLookupEntry", "...", "Look up file ", nullptr, std::nullopt,
        FieldLastButtonLeft, FormGap, 300, "Look up file", false },
    { FieldButton::ParentLookup, "cmdParentLookup", "...", nullptr, nullptr, std::nullopt, FieldButtonLeft,
        FormGap, LookupButtonHeight, "Look up parent record", false },
    { FieldButton::ParentLookupGoto, "cmdParentLookupGoto", nullptr, "Goto parent record", "go-up",
        QStyle::SP_FileDialogToParent, FieldLastButtonLeft, 0, FieldCaptionHeight, nullptr, false },
} };

constexpr bool LooksInFieldButtonOrder()
{
    for (std::size_t n = 0; n < FieldButtonLooks.size(); ++n)
        if (static_cast<std::size_t>(FieldButtonLooks[n].Button) != n)
            return false;
    return true;
}
static_assert(LooksInFieldButtonOrder(), "FieldButtonLooks is indexed by FieldButton");

/// Places a control of a row as the form's layout gives it, in twips: left from the pane's edge, top
/// from the row's top. A control is kept inside its row, which would cut it anyway.
void Place(QWidget* control, int left, int top, int width, int height, int rowHeight = FieldCaptionHeight)
{
    control->setGeometry(Twips(std::max(left - FormRowLeft, 0)), Twips(top), Twips(width),
        Twips(std::min(height, rowHeight - top)));
}

QWidget* NewRow(FormRowContext& context, std::int32_t position, int heightTwips)
{
    auto* row = new QWidget(context.Parent);
    row->setFixedHeight(Twips(heightTwips));
    row->setMinimumWidth(Twips(FieldRowWidth));
    SetTag(row, position);
    return row;
}

/// A field's caption, named and placed as the table gives its kind.
QLabel* CaptionLabel(FormRowContext& context, QWidget* row, const esLLFormEntry& entry, std::int32_t position)
{
    const FormEntryKindRow& kind = KindRow(entry.FormEntryType);
    auto* label = new QLabel(row);
    label->setObjectName(QLatin1String(kind.CaptionName));
    label->setTextFormat(Qt::PlainText);
    label->setText(FromWindows1252(entry.Caption));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setAutoFillBackground(true);
    QPalette colours = label->palette();
    colours.setColor(QPalette::Window, BgrColour(context.CaptionColour));
    colours.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(colours);
    QFont font = label->font();
    font.setPointSizeF(8.25);
    label->setFont(font);
    Place(label, kind.CaptionLeft, 0, kind.CaptionWidth, kind.RowHeight, kind.RowHeight);
    SetTag(label, position);
    return label;
}

/// Names a field's value control as the table gives its kind, and after its caption for screen readers. A
/// control that takes the focus brings its row into view.
template <class Control>
Control* ValueControl(
    Control* control, const FormEntryKindRow& kind, const QLabel* caption, std::int32_t position)
{
    control->setObjectName(QLatin1String(kind.ValueName));
    control->setAccessibleName(caption->text().trimmed());
    control->setProperty(ScrollsOnFocusProperty, true);
    SetTag(control, position);
    return control;
}

/// Stores every edit of a text box in its entry, as windows-1252 text; `before` runs first with it. A text
/// the file's code page cannot hold whole is refused with a message, and the box keeps its text: no
/// character is changed into another unseen.
void StoresText(FormRowContext& context, FieldTextBox* box, std::int32_t position,
    std::function<void(const std::string&)> before = {})
{
    RecordFormController* form = context.Form;
    if (!form)
        return;
    QObject::connect(box, &FieldLineEdit::Edited, box, [form, box, position, before](const QString& text) {
        auto bytes = ToWindows1252Checked(text);
        if (!bytes) {
            box->RefuseEdit();
            ShowMessage(Windows1252RefusalMessage(text));
            return;
        }
        if (before)
            before(*bytes);
        form->SetEntryData(position, std::move(*bytes));
    });
}

/// An identity property names its record: its box shows it in bold dark grey.
void IdentityLook(QWidget* box, const esLLFormEntry& entry)
{
    if (!entry.IDEntry)
        return;
    QPalette colours = box->palette();
    colours.setColor(QPalette::Text, BgrColour(IdentityTextColour));
    box->setPalette(colours);
    QFont font = box->font();
    font.setBold(true);
    box->setFont(font);
    box->setToolTip(QStringLiteral("Identity Property"));
}

/// The look of a field of a support file, which is never changed: disabled on the button face.
void ReadOnlyLook(QWidget* box, ReadOnlyText text)
{
    box->setEnabled(false);
    QPalette colours = box->palette();
    const QColor face = colours.color(QPalette::Active, QPalette::Button);
    const QColor windowText = colours.color(QPalette::Active, QPalette::WindowText);
    for (const auto group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        colours.setColor(group, QPalette::Base, face);
        if (text != ReadOnlyText::Kept)
            colours.setColor(group, QPalette::Text, windowText);
    }
    box->setPalette(colours);
    if (text == ReadOnlyText::BoldWindowText) {
        QFont font = box->font();
        font.setBold(true);
        box->setFont(font);
    }
}

QPushButton* FieldButtonOf(FormRowContext& context, QWidget* row, FieldButton which,
    const FieldButtonRules& rules, std::int32_t position)
{
    const FieldButtonLook& look = FieldButtonLooks[static_cast<std::size_t>(which)];
    auto* button = FacedButton(row, look.Name, look.Caption, look.ToolTip, look.ThemeName, look.Fallback,
        context.FieldIcons[static_cast<std::size_t>(which)], position);
    if (look.AccessibleName)
        button->setAccessibleName(QString::fromLatin1(look.AccessibleName));
    if (look.ThemeName)
        button->setIconSize(QSize(Twips(FieldButtonIconSize), Twips(FieldButtonIconSize)));
    Place(button, look.Left, look.Top, FieldButtonWidth, look.Height);
    if (look.ActsOnce)
        DoubleClickGuard::Install(*button);
    button->setEnabled(context.FieldClicked && FieldButtonEnabled(which, rules));
    if (context.FieldClicked) {
        // Queued: the work may rebuild the form, which destroys this button.
        QObject::connect(
            button, &QPushButton::clicked, context.Parent,
            [clicked = context.FieldClicked, which, position] { clicked(which, position); },
            Qt::QueuedConnection);
    }
    return button;
}

/// The buttons the table gives the field's kind, in their order; none where it gives fewer.
std::array<QPushButton*, 2> FieldButtonsOf(FormRowContext& context, QWidget* row,
    const FormEntryKindRow& kind, const FieldButtonRules& rules, std::int32_t position)
{
    std::array<QPushButton*, 2> buttons {};
    for (std::size_t n = 0; n < buttons.size(); ++n) {
        if (const auto which = kind.Buttons[n])
            buttons[n] = FieldButtonOf(context, row, *which, rules, position);
    }
    return buttons;
}

[[nodiscard]] std::string_view DataText(const esLLFormEntry& entry)
{
    const auto* text = std::get_if<std::string>(&entry.Data);
    return text ? std::string_view(*text) : std::string_view();
}

[[nodiscard]] const Bytes& DataBytes(const esLLFormEntry& entry)
{
    static const Bytes none;
    const auto* bytes = std::get_if<Bytes>(&entry.Data);
    return bytes ? *bytes : none;
}

[[nodiscard]] FieldButtonRules RulesOf(const FormRowContext& context)
{
    return { .SupportFile = context.Buttons.SupportFile, .ListingChildren = context.ListingChildren };
}

/// A text box of a text or reference row, at the top of its row, placed as the table gives its kind.
FieldTextBox* TextBox(QWidget* row, const FormEntryKindRow& kind, const QLabel* caption,
    std::int32_t position, std::int32_t maxLength, std::string_view text)
{
    auto* box = ValueControl(new FieldTextBox(row), kind, caption, position);
    Place(box, kind.ValueLeft, 0, kind.ValueWidth, kind.RowHeight);
    box->SetMaxLength(maxLength);
    box->ShowText(FromWindows1252(text));
    box->setCursorPosition(0);
    return box;
}

QWidget* TextField(FormRowContext& context, esLLFormEntry& entry, std::int32_t position)
{
    const FormEntryKindRow& kind = KindRow(entry.FormEntryType);
    auto* row = NewRow(context, position, kind.RowHeight);
    auto* caption = CaptionLabel(context, row, entry, position);
    const std::string_view text = DataText(entry);
    const bool tooLong = text.size() > static_cast<std::size_t>(LongestBoxText);
    auto* box = TextBox(row, kind, caption, position, entry.MaxChars > 0 ? entry.MaxChars : LongestBoxText,
        text.substr(0, LongestBoxText));
    IdentityLook(box, entry);
    if (tooLong) {
        box->setEnabled(false);
        box->setToolTip(QStringLiteral("Text exceeds max length for field. Use multiline editor."));
    }
    box->SetRefusesKeysWhenFull(true);
    StoresText(context, box, position);

    const FieldButtonRules rules = RulesOf(context);
    const auto [editor, preview] = FieldButtonsOf(context, row, kind, rules, position);
    const auto background = context.FormatTemplate
        ? HtmlBackground(*context.FormatTemplate, entry.RecordType, entry.SubrecordType, entry.PropertyName)
        : std::nullopt;
    if (background && !rules.SupportFile) {
        // The page background the preview shows the text on.
        preview->setProperty("Background", FromWindows1252(*background));
    } else {
        preview->hide();
    }
    if (!background) {
        // The box and the editor button close up over the preview's place.
        box->resize(editor->geometry().right() + 1 - box->x(), box->height());
        editor->move(preview->pos());
    }
    if (rules.SupportFile)
        ReadOnlyLook(box, kind.SupportText);
    entry.ControlHeight = kind.ControlHeight;
    return row;
}

/// The plain text of a number field; a one-byte field shows its byte, or nothing for an empty array. A
/// field the file holds too few bytes for shows nothing: it has no value to show.
[[nodiscard]] QString NumberText(const esLLFormEntry& entry, const QLocale& locale)
{
    if (entry.UndecodableBytes)
        return {};
    if (KindRow(entry.FormEntryType).Number != NumberKind::Byte)
        return PlainNumberText(entry.Data, locale);
    const Bytes& bytes = DataBytes(entry);
    return bytes.empty() ? QString() : QString::number(bytes.front());
}

/// Tells the user that a number was held to the range its field keeps.
std::string HeldNumberMessage(const QString& field, const QString& held, const WholeRange& range)
{
    return QStringLiteral("The number was changed to %1: %2 holds whole numbers from %3 to %4.")
        .arg(held, field)
        .arg(range.Lowest)
        .arg(range.Highest)
        .toStdString();
}

/// Tells the user that a floating-point number lies beyond what its field holds, and what it keeps instead.
std::string BeyondRangeMessage(
    const QString& field, const QString& typed, const QString& kept, NumberKind kind, const QLocale& locale)
{
    const QString largest = PlainNumberText(*LargestOf(kind), locale);
    return QStringLiteral(
        "The number %1 was not kept: %2 holds numbers from -%3 to %3. It keeps %4, its value "
        "before the edit.")
        .arg(typed.trimmed(), field, largest, kept)
        .toStdString();
}

/// Stores every edit of a number box that reads as a number its field keeps (its kind, in its width); a
/// text that does not keeps the entry's value, but for one byte, which stores 0. When the user leaves the
/// box it shows and stores the number it began with, normalised: a whole number outside the field's range
/// becomes the range's nearer end, with a message, so that the field never keeps other bytes than the
/// number shown. A floating-point number out of range is refused with a message, and the value from before
/// the edit comes back, not the one a keystroke on the way left.
void StoresNumbers(FormRowContext& context, NumberBox* box, const esLLFormEntry& entry, std::int32_t position,
    NumberKind kind)
{
    RecordFormController* form = context.Form;
    if (!form)
        return;
    const std::int32_t width = entry.NumBytes;
    // The entry's value when the edit in hand began.
    auto before = std::make_shared<std::optional<PropertyValue>>();
    QObject::connect(
        box, &FieldLineEdit::Edited, box, [form, position, kind, width, box, before](const QString& text) {
            if (!*before && position <= form->FormEntries.Count())
                *before = form->FormEntries.Item(position)->Data;
            if (auto value = ConvertWholeText(text, kind, box->locale(), width))
                form->SetEntryData(position, std::move(*value));
            else if (kind == NumberKind::Byte)
                form->SetEntryData(position, Bytes { 0 });
        });
    const QString field = FromWindows1252(entry.Caption).trimmed();
    QObject::connect(box, &FieldLineEdit::Finished, box, [form, position, kind, width, box, field, before] {
        const std::optional<PropertyValue> valueBefore = std::exchange(*before, std::nullopt);
        const QString typed = box->ValueText();
        if (auto normalised = NormalisedNumberText(typed, kind, box->locale(), width)) {
            box->SetValueText(normalised->Text);
            form->SetEntryData(position, std::move(normalised->Value));
            if (normalised->HeldTo)
                ShowMessage(HeldNumberMessage(field, normalised->Text, *normalised->HeldTo));
            return;
        }
        if (valueBefore)
            form->SetEntryData(position, *valueBefore);
        if (position > form->FormEntries.Count())
            return;
        const QString kept = NumberText(*form->FormEntries.Item(position), box->locale());
        box->SetValueText(kept);
        ShowMessage(BeyondRangeMessage(field, typed, kept, kind, box->locale()));
    });
}

/// A number field the file holds too few bytes for: greyed and empty, its tool tip and its description for
/// screen readers giving the bytes there are. Nothing can be typed into it, so it is written back as read.
void UndecodableLook(QWidget* box, const Bytes& bytes)
{
    box->setEnabled(false);
    QStringList shown;
    for (const std::uint8_t byte : bytes)
        shown.append(QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper());
    const QString text = QStringLiteral("Undecodable: the file holds only %1 %2 here (%3), too few for this "
                                        "number. The bytes are kept as they are.")
                             .arg(bytes.size())
                             .arg(bytes.size() == 1 ? QStringLiteral("byte") : QStringLiteral("bytes"))
                             .arg(shown.join(QLatin1Char(' ')));
    box->setToolTip(text);
    box->setAccessibleDescription(text);
}

/// The rows of the five number kinds and of one byte.
QWidget* NumberField(FormRowContext& context, esLLFormEntry& entry, std::int32_t position)
{
    const FormEntryKindRow& kind = KindRow(entry.FormEntryType);
    auto* row = NewRow(context, position, kind.RowHeight);
    auto* caption = CaptionLabel(context, row, entry, position);
    auto* box = ValueControl(new NumberBox(kind.Look, row), kind, caption, position);
    Place(box, kind.ValueLeft, 0, kind.ValueWidth, kind.RowHeight);
    box->SetValueText(NumberText(entry, box->locale()));
    StoresNumbers(context, box, entry, position, kind.Number);
    IdentityLook(box, entry);
    if (entry.UndecodableBytes)
        UndecodableLook(box, *entry.UndecodableBytes);
    if (context.Buttons.SupportFile)
        ReadOnlyLook(box, kind.SupportText);
    entry.ControlHeight = kind.ControlHeight;
    return row;
}

QWidget* ByteArrayField(FormRowContext& context, esLLFormEntry& entry, std::int32_t position)
{
    const FormEntryKindRow& kind = KindRow(entry.FormEntryType);
    auto* row = NewRow(context, position, kind.RowHeight);
    auto* caption = CaptionLabel(context, row, entry, position);
    auto* grid = ValueControl(new hxByteControl(row), kind, caption, position);
    grid->SetMaxRowsShown(ByteGridRows);
    grid->move(Twips(kind.ValueLeft - FormRowLeft), Twips(FieldCaptionHeight));
    const Bytes& bytes = DataBytes(entry);
    if (bytes.size() > static_cast<std::size_t>(hxByteControl::MaxBytes)) {
        ShowMessage(
            "Warning! Data exceeds the maximum number of bytes allowed for the byte control. Only the "
            "first "
            + std::to_string(hxByteControl::MaxBytes) + " can be edited");
    }
    grid->SetByteArray(bytes);
    if (context.Buttons.SupportFile) {
        grid->SetEnabled(false);
        grid->SetBackColor(grid->palette().color(QPalette::Active, QPalette::Button));
    }
    // The row follows the grid, which grows when it is expanded or shows its headings.
    const auto fit = [row, grid] {
        row->setFixedHeight(Twips(FieldCaptionHeight) + grid->height() + Twips(FormGap));
        row->setMinimumWidth(std::max(Twips(FieldRowWidth), grid->geometry().right() + 1));
    };
    fit();
    RecordFormPane* pane = context.Pane;
    QObject::connect(grid, &hxByteControl::Expand, row, [fit, pane, grid] {
        fit();
        if (pane) {
            pane->ResizeEditPane();
            pane->ScrollIntoView(grid);
        }
    });
    if (pane) {
        QObject::connect(grid, &hxByteControl::RowChange, grid,
            [pane, grid](int position) { pane->GridRowChanged(grid, position); });
    }
    if (RecordFormController* form = context.Form) {
        QObject::connect(
            grid, &hxByteControl::ByteChanged, grid, [form, position](int offset, std::uint8_t value) {
                form->SetEntryByte(position, offset, value);
            });
        QObject::connect(
            grid, &hxByteControl::UndoAll, grid, [form, position] { form->UndoEntryBytes(position); });
    }
    entry.ControlHeight = kind.ControlHeight + grid->height() * TwipsPerPixel;
    return row;
}

QWidget* ReferenceField(FormRowContext& context, esLLFormEntry& entry, std::int32_t position)
{
    const FormEntryKindRow& kind = KindRow(entry.FormEntryType);
    auto* row = NewRow(context, position, kind.RowHeight);
    auto* caption = CaptionLabel(context, row, entry, position);
    const std::string_view id = DataText(entry);
    auto* box = TextBox(row, kind, caption, position, entry.MaxChars, id);
    IdentityLook(box, entry);
    FieldButtonRules rules = RulesOf(context);
    rules.TargetExists = context.Form
        && context.Form->TextLookupTargetExists(
            entry.RecordType, entry.SubrecordType, entry.PropertyName, id);
    QPushButton* go = FieldButtonsOf(context, row, kind, rules, position)[1];
    go->raise();
    box->SetRefusesKeysWhenFull(true);
    // While the ID is typed the go-to button follows whether it names a record, unless the record type
    // follows a parent.
    RecordFormController* form = context.Form;
    const bool clickable = static_cast<bool>(context.FieldClicked);
    StoresText(context, box, position, [form, position, go, clickable, rules](const std::string& id) mutable {
        const auto& typed = *form->FormEntries.Item(position);
        if (form->FollowsParent(typed.RecordType))
            return;
        rules.TargetExists
            = form->TextLookupTargetExists(typed.RecordType, typed.SubrecordType, typed.PropertyName, id);
        go->setEnabled(clickable && FieldButtonEnabled(FieldButton::TextLookupGoto, rules));
    });
    if (rules.SupportFile)
        ReadOnlyLook(box, kind.SupportText);
    entry.ControlHeight = kind.ControlHeight;
    return row;
}

QWidget* FileNameField(FormRowContext& context, esLLFormEntry& entry, std::int32_t position)
{
    const FormEntryKindRow& kind = KindRow(entry.FormEntryType);
    auto* row = NewRow(context, position, kind.RowHeight);
    auto* caption = CaptionLabel(context, row, entry, position);
    caption->setToolTip(QStringLiteral("Look up file "));
    auto* box = TextBox(row, kind, caption, position, entry.MaxChars, DataText(entry));
    IdentityLook(box, entry);
    const FieldButtonRules rules = RulesOf(context);
    (void)FieldButtonsOf(context, row, kind, rules, position);
    StoresText(context, box, position);
    if (rules.SupportFile)
        ReadOnlyLook(box, kind.SupportText);
    entry.ControlHeight = kind.ControlHeight;
    return row;
}

QWidget* ParentReferenceField(FormRowContext& context, esLLFormEntry& entry, std::int32_t position)
{
    const FormEntryKindRow& kind = KindRow(entry.FormEntryType);
    auto* row = NewRow(context, position, kind.RowHeight);
    auto* caption = CaptionLabel(context, row, entry, position);
    const std::string parent = context.Form ? context.Form->GetParentID(entry.RecordKey) : std::string();
    auto* box = TextBox(row, kind, caption, position, entry.MaxChars, parent);
    // The parent is shown, not typed: it is chosen through the look-up button, and a new one scrolls the
    // box into view.
    ReadOnlyLook(box, ReadOnlyText::Kept);
    if (RecordFormPane* pane = context.Pane)
        QObject::connect(box, &QLineEdit::textChanged, box, [pane, box] { pane->ScrollIntoView(box); });
    const FieldButtonRules rules = RulesOf(context);
    (void)FieldButtonsOf(context, row, kind, rules, position);
    if (rules.SupportFile)
        ReadOnlyLook(box, kind.SupportText);
    entry.ControlHeight = kind.ControlHeight;
    return row;
}

QWidget* FlagField(FormRowContext& context, esLLFormEntry& entry, std::int32_t position)
{
    const FormEntryKindRow& kind = KindRow(entry.FormEntryType);
    auto* row = NewRow(context, position, kind.RowHeight);
    auto* caption = CaptionLabel(context, row, entry, position);
    auto* flags = ValueControl(new FlagrowControl(row), kind, caption, position);
    flags->move(Twips(kind.ValueLeft - FormRowLeft), 0);
    flags->resize(std::max(Twips(kind.ValueWidth), flags->sizeHint().width()), flags->sizeHint().height());
    const Bytes& bytes = DataBytes(entry);
    if (bytes.size() > FlagBytes) {
        ShowMessage(
            "Warning! Data exceeds the maximum number of bytes allowed for the flagrow control. Only the "
            "first 4 bytes can be edited");
    }
    // An empty array holds no flags: the control is left holding nothing.
    (void)flags->SetBytes(bytes);
    // The flags show whole with their row; they do not scroll it into view.
    flags->setProperty(ScrollsOnFocusProperty, false);
    if (RecordFormController* form = context.Form) {
        QObject::connect(
            flags, &FlagrowControl::ByteChanged, flags, [form, position](int byteNumber, quint8 value) {
                form->SetEntryByte(position, byteNumber, value);
            });
    }
    if (context.Buttons.SupportFile) {
        flags->setEnabled(false);
        flags->SetBackColor(flags->palette().color(QPalette::Active, QPalette::Button));
    }
    row->setFixedHeight(std::max(Twips(kind.RowHeight), flags->height()));
    row->setMinimumWidth(std::max(Twips(FieldRowWidth), flags->geometry().right() + 1));
    entry.ControlHeight = kind.ControlHeight;
    return row;
}

} // namespace

void ShowFieldData(const QWidget& rows, const esLLFormEntry& entry, std::int32_t position)
{
    for (auto* box : rows.findChildren<FieldLineEdit*>()) {
        if (box->property("Tag").toInt() != position)
            continue;
        if (auto* number = qobject_cast<NumberBox*>(box)) {
            number->SetValueText(NumberText(entry, number->locale()));
        } else if (KindRow(entry.FormEntryType).Control != FormRowControl::ParentBox) {
            // The parent box shows the parent's ID, not the entry's value.
            box->ShowText(FromWindows1252(DataText(entry).substr(0, LongestBoxText)));
            box->setCursorPosition(0);
        }
    }
}

FormRowMaker FieldRowMakerFor(FormEntryKind kind) noexcept
{
    switch (KindRow(kind).Control) {
    case FormRowControl::TextBox:
        return TextField;
    case FormRowControl::NumberBox:
        return NumberField;
    case FormRowControl::ByteGrid:
        return ByteArrayField;
    case FormRowControl::ReferenceBox:
        return ReferenceField;
    case FormRowControl::FileNameBox:
        return FileNameField;
    case FormRowControl::ParentBox:
        return ParentReferenceField;
    case FormRowControl::Flags:
        return FlagField;
    default:
        return nullptr;
    }
}

} // namespace sorlent
