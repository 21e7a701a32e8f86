/*
 * Builds the Qt widgets for the record form's heading, marked-action, paging and view rows, and
 * hands every other kind to FieldRowMakerFor. FormRowMakerFor picks a maker by the control the
 * kind table names. Each maker parents its widgets to the context's parent, tags them with the
 * entry's position and records the table's ControlHeight in the entry. Buttons take their faces
 * from ButtonLooks, cache each icon in the context's per-button slot, and forward clicks, queued,
 * to the context's handler. SubrecordHeading keeps the last group number in the context, so
 * headings must be built in form order.
 */
#include "editor/form/FormRows.h"

#include "app/BgrColour.h"
#include "app/DoubleClickGuard.h"
#include "app/ThemeIcon.h"
#include "app/Twips.h"
#include "platform/qt/Windows1252.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <array>
#include <optional>

namespace sorlent {

namespace {

// The face and names of one form button; ButtonLooks holds one per FormButton, at that button's
// value.
struct ButtonLook
{
    // Must equal the entry's index in ButtonLooks, which LooksInButtonOrder checks.
    FormButton Button;
    // The object name; MarkedActions finds the show button again by "cmdMarkShow".
    const char* Name;
    const char* Caption; ///< none for the heading buttons, which show only their icon
    // Also the accessible name of a button without a caption, trimmed by FacedButton.
    const char* ToolTip;
    // A null name gives the button no icon; with a name, the icon is loaded once into the
    // context's slot.
    const char* ThemeName;
    // Passed with ThemeName to ThemeIcon when the button's icon is first loaded.
    std::optional<QStyle::StandardPixmap> Fallback;
    /// A heading button's name for screen readers, "%1" standing for the record or subrecord it acts on:
    /// a form shows many rows, and a name without its row would be the same for all of them.
    const char* RowName = nullptr;
};

/// Every form button by FormButton value.
constexpr std::array<ButtonLook, FormButtonCount> ButtonLooks { {
    { FormButton::MarkDelete, "cmdMarkDelete", "Delete Marked", "Delete All Marked Entries", "edit-delete",
        QStyle::SP_TrashIcon },
    { FormButton::MarkCut, "cmdMarkCut", "Cut Marked", "Cut All Marked Entries To the Clipboard", "edit-cut",
        QStyle::SP_DialogDiscardButton },
    { FormButton::MarkCopy, "cmdMarkCopy", "Copy Marked", "Copy All Marked Entries To The Clipboard",
        "edit-copy", QStyle::SP_FileIcon },
    { FormButton::MarkShow, "cmdMarkShow", nullptr, "Toggle Editing of Marked/Selected Entries",
        "view-filter", QStyle::SP_FileDialogListView },
    { FormButton::MarkUndo, "cmdMarkUndo", "Unmark All", "Un-mark All Marked Entries", "edit-clear",
        QStyle::SP_DialogResetButton },
    { FormButton::RecDelete, "cmdRecDelete", nullptr, "Delete this record", "edit-delete",
        QStyle::SP_TrashIcon, "Delete %1" },
    { FormButton::RecCut, "cmdRecCut", nullptr, "Cut this record to the clipboard", "edit-cut",
        QStyle::SP_DialogDiscardButton, "Cut %1 to the clipboard" },
    { FormButton::RecCopy, "cmdRecCopy", nullptr, "Copy this record to the clipboard", "edit-copy",
        QStyle::SP_FileIcon, "Copy %1 to the clipboard" },
    { FormButton::RecPaste, "cmdRecPaste", nullptr, "Paste - merge marked clipboard subrecords into record",
        "edit-paste", QStyle::SP_FileLinkIcon, "Paste - merge marked clipboard subrecords into %1" },
    { FormButton::RecSortSubRecs, "cmdRecSortSubRecs", nullptr, "Sort subrecords", "view-sort-ascending",
        QStyle::SP_ArrowDown, "Sort the subrecords of %1" },
    { FormButton::RecFind, "cmdRecFind", nullptr, "Browse record references", "edit-find",
        QStyle::SP_FileDialogContentsView, "Browse the references to %1" },
    { FormButton::ShowRawRecord, "cmdShowRawRecord", nullptr, "Analyse / edit raw record data",
        "document-properties", QStyle::SP_FileDialogDetailedView, "Analyse / edit the raw data of %1" },
    { FormButton::SubDelete, "cmdSubDelete", nullptr, "Delete this subrecord ", "edit-delete",
        QStyle::SP_TrashIcon, "Delete %1" },
    { FormButton::SubCut, "cmdSubCut", nullptr, "Cut this subrecord to the clipboard", "edit-cut",
        QStyle::SP_DialogDiscardButton, "Cut %1 to the clipboard" },
    { FormButton::SubCopy, "cmdSubCopy", nullptr, "Copy this subrecord to the clipboard", "edit-copy",
        QStyle::SP_FileIcon, "Copy %1 to the clipboard" },
    { FormButton::ShowRawSubRecord, "cmdShowRawSubRecord", nullptr, "Analyse / edit raw subrecord data",
        "document-properties", QStyle::SP_FileDialogDetailedView, "Analyse / edit the raw data of %1" },
    { FormButton::Previous, "cmdPrevious", " Top", "Go to topmost entry", "go-top", QStyle::SP_ArrowUp },
    { FormButton::More, "cmdMore", "More", "Show more entries", "go-down", QStyle::SP_ArrowDown },
    { FormButton::ShowChildren, "cmdShowChildren", "Show", "Show Child Records", "go-next",
        QStyle::SP_ArrowRight },
    { FormButton::ShowParent, "cmdShowParent", "Show", "Show Parent Record", "go-up",
        QStyle::SP_FileDialogToParent },
} };

// Button and HeadingButtons index ButtonLooks by the enum value, so reordering the enum or the
// table without the other fails the build here instead of giving a button another's face.
constexpr bool LooksInButtonOrder()
{
    for (std::size_t n = 0; n < ButtonLooks.size(); ++n)
        if (static_cast<std::size_t>(ButtonLooks[n].Button) != n)
            return false;
    return true;
}
static_assert(LooksInButtonOrder(), "ButtonLooks is indexed by FormButton");

/// A button caption shows an ampersand as itself rather than as a mnemonic mark.
QString ButtonText(const QString& text)
{
    // The copy is escaped, not the argument: "Salt & Pepper" becomes "Salt && Pepper", which the
    // button draws as "Salt & Pepper".
    QString escaped = text;
    return escaped.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

/// A heading's caption as the middle of a sentence: "Subrecord NPCO" becomes "subrecord NPCO".
QString InSentence(const QString& caption)
{
    // Trimming first lowers the real first letter rather than a leading space; an empty caption
    // stays empty and is never indexed.
    QString text = caption.trimmed();
    if (!text.isEmpty())
        text[0] = text[0].toLower();
    return text;
}

/// The coloured band of a heading, which holds the heading's caption and buttons in front of it; it is as
/// high as the table gives its kind.
QLabel* Band(FormRowContext& context, const char* name, std::uint32_t bgr, const esLLFormEntry& entry,
    std::int32_t position)
{
    // The band is parented to the form's pane; its horizontal layout places the caption first and
    // any heading buttons after it.
    auto* band = new QLabel(context.Parent);
    band->setObjectName(QLatin1String(name));
    band->setAutoFillBackground(true);
    QPalette colours = band->palette();
    colours.setColor(QPalette::Window, BgrColour(bgr));
    colours.setColor(QPalette::WindowText, Qt::white);
    band->setPalette(colours);
    // The height is the table's RowHeight (345 twips for a record heading), while the entry
    // records the smaller ControlHeight (240).
    band->setMinimumSize(Twips(FormRowWidth), Twips(KindRow(entry.FormEntryType).RowHeight));
    SetTag(band, position);
    auto* layout = new QHBoxLayout(band);
    // Only left and right margins; the caption and buttons are centred in the band's full height.
    layout->setContentsMargins(Twips(HeadingMargin), 0, Twips(HeadingMargin), 0);
    layout->setSpacing(0);
    return band;
}

/// A heading's white bold caption, transparent over its band.
QLabel* Caption(QLabel* band, const char* name, const QString& text, qreal points, Qt::Alignment alignment,
    std::int32_t position)
{
    auto* caption = new QLabel(band);
    caption->setObjectName(QLatin1String(name));
    // Plain text keeps a caption from the file from being read as rich text.
    caption->setTextFormat(Qt::PlainText);
    caption->setText(text);
    caption->setAlignment(alignment | Qt::AlignVCenter);
    QFont font = caption->font();
    font.setBold(true);
    font.setPointSizeF(points);
    caption->setFont(font);
    // A long caption is cut at the buttons instead of widening the form.
    caption->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    SetTag(caption, position);
    band->layout()->addWidget(caption);
    return caption;
}

QPushButton* Button(FormRowContext& context, QWidget* parent, FormButton which, std::int32_t position)
{
    // Indexing by the enum value is valid because of the static_assert on ButtonLooks.
    const ButtonLook& look = ButtonLooks[static_cast<std::size_t>(which)];
    // The context's icon slot is passed by reference, so the first build of a button loads its
    // icon and every later button of that kind reuses it.
    auto* button = FacedButton(parent, look.Name, look.Caption, look.ToolTip, look.ThemeName, look.Fallback,
        context.Icons[static_cast<std::size_t>(which)], position);
    // Every button starts work that must run once per click.
    DoubleClickGuard::Install(*button);
    // Without a click handler every button is disabled; otherwise FormButtonEnabled decides, so
    // RecDelete stays off in a support file even when deleting is enabled.
    button->setEnabled(context.Clicked && FormButtonEnabled(which, context.Buttons));
    if (context.Clicked) {
        // Queued: the work may rebuild the form, which destroys this button.
        QObject::connect(
            button, &QPushButton::clicked, context.Parent,
            [clicked = context.Clicked, which, position] { clicked(which, position); }, Qt::QueuedConnection);
    }
    return button;
}

/// The small icon buttons at the right of a record or subrecord heading, named for screen readers with the
/// `subject` they act on ("record NPC_ fargoth", "subrecord NPCO 3").
void HeadingButtons(FormRowContext& context, QLabel* band, std::initializer_list<FormButton> buttons,
    const QString& subject, std::int32_t position)
{
    // Only heading buttons come here, and each has a RowName; RecCut with subject "record X" is
    // named "Cut record X to the clipboard".
    for (const FormButton which : buttons) {
        auto* button = Button(context, band, which, position);
        button->setAccessibleName(
            QString::fromLatin1(ButtonLooks[static_cast<std::size_t>(which)].RowName).arg(subject));
        // A fixed size keeps the icon buttons equal beside a caption that shrinks to make room.
        button->setFixedSize(Twips(HeadingButtonWidth), Twips(HeadingButtonHeight));
        band->layout()->addWidget(button);
    }
}

QWidget* MainHeading(FormRowContext& context, esLLFormEntry& entry, std::int32_t position)
{
    auto* band = Band(context, "lblBackMain", 0x906035, entry, position);
    // Twelve points, centred and wrapped: a main heading may take more than one line in its band.
    auto* caption
        = Caption(band, "HeadingMain", FromWindows1252(entry.Caption), 12, Qt::AlignHCenter, position);
    caption->setWordWrap(true);
    // The entry records 330 twips though its band is 345 high.
    entry.ControlHeight = KindRow(entry.FormEntryType).ControlHeight;
    return band;
}

QWidget* MarkedActions(FormRowContext& context, esLLFormEntry& entry, std::int32_t position)
{
    // The five marked-entry buttons share the row's one position; the click handler tells them
    // apart by FormButton.
    auto* row = new QWidget(context.Parent);
    row->setMinimumWidth(Twips(FormRowWidth));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Twips(FormGap));
    for (const FormButton which : { FormButton::MarkDelete, FormButton::MarkCut, FormButton::MarkCopy,
             FormButton::MarkShow, FormButton::MarkUndo }) {
        auto* button = Button(context, row, which, position);
        button->setMinimumHeight(Twips(KindRow(entry.FormEntryType).RowHeight));
        layout->addWidget(button);
    }
    // The show button has no caption in the table, so its text is set here from the view: it
    // offers the view the form does not show now.
    row->findChild<QPushButton*>(QStringLiteral("cmdMarkShow"))
        ->setText(context.MarkedView ? QStringLiteral("Edit Selected") : QStringLiteral("Edit Marked"));
    // Records 495 twips, the same as the buttons' height.
    entry.ControlHeight = KindRow(entry.FormEntryType).ControlHeight;
    return row;
}

QWidget* RecordHeading(FormRowContext& context, esLLFormEntry& entry, std::int32_t position)
{
    auto* band = Band(context, "lblBackRec", 0xAF7545, entry, position);
    const QString caption = FromWindows1252(entry.Caption);
    // A leading space keeps the caption off the band's left edge.
    Caption(band, "lblRecord", QLatin1Char(' ') + caption, 8.25, Qt::AlignLeft, position);
    HeadingButtons(context, band,
        { FormButton::RecDelete, FormButton::RecCut, FormButton::RecCopy, FormButton::RecPaste,
            FormButton::RecSortSubRecs, FormButton::RecFind, FormButton::ShowRawRecord },
        InSentence(caption), position);
    entry.ControlHeight = KindRow(entry.FormEntryType).ControlHeight;
    return band;
}

QWidget* SubrecordHeading(FormRowContext& context, esLLFormEntry& entry, std::int32_t position)
{
    auto* band = Band(context, "lblBackSub", 0xCA8A5A, entry, position);
    // The group note is added only to the shown caption; the subject of the buttons below is built
    // from the unchanged caption.
    QString text = FromWindows1252(entry.Caption);
    // Only the first heading of each item group says where the group begins.
    if (entry.GroupNumber != context.LastGroupNumber) {
        text += QStringLiteral(" (Begin Item Group)");
        // The context keeps the group of the previous subrecord heading: with groups 1, 1, 2 in
        // order, the first and third headings are marked, unless the first follows a heading of
        // group 1.
        context.LastGroupNumber = entry.GroupNumber;
    }
    Caption(band, "lblSubRecord", text, 8.25, Qt::AlignLeft, position);
    // Group 0 or below shows an empty label; group 4 shows "Item 4" at the right.
    auto* item = Caption(band, "lblSubRecordIG",
        entry.GroupNumber > 0 ? QStringLiteral("Item %1").arg(entry.GroupNumber) : QString(), 8.25,
        Qt::AlignRight, position);
    // Unlike the main caption, which may be cut, the item label keeps the width its text needs.
    item->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The subject adds the type number: caption "Subrecord NPCO" with type number 3 gives
    // "subrecord NPCO 3".
    HeadingButtons(context, band,
        { FormButton::SubDelete, FormButton::SubCut, FormButton::SubCopy, FormButton::ShowRawSubRecord },
        InSentence(FromWindows1252(entry.Caption)) + QLatin1Char(' ') + QString::number(entry.TypeNumber),
        position);
    entry.ControlHeight = KindRow(entry.FormEntryType).ControlHeight;
    return band;
}

/// A row that is one wide button with its icon and caption, as high as the table gives its kind.
QPushButton* WideButton(
    FormRowContext& context, FormButton which, esLLFormEntry& entry, std::int32_t position)
{
    const FormEntryKindRow& kind = KindRow(entry.FormEntryType);
    auto* button = Button(context, context.Parent, which, position);
    button->setMinimumWidth(Twips(FormRowWidth));
    // A fixed height from the table: 360 twips for the More row.
    button->setFixedHeight(Twips(kind.RowHeight));
    entry.ControlHeight = kind.ControlHeight;
    return button;
}

QWidget* FirstPage(FormRowContext& context, esLLFormEntry& entry, std::int32_t position)
{
    return WideButton(context, FormButton::Previous, entry, position);
}

QWidget* More(FormRowContext& context, esLLFormEntry& entry, std::int32_t position)
{
    return WideButton(context, FormButton::More, entry, position);
}

/// The view buttons show black captions whatever the style's button text.
void BlackText(QPushButton* button)
{
    QPalette colours = button->palette();
    colours.setColor(QPalette::ButtonText, Qt::black);
    button->setPalette(colours);
}

QWidget* ShowChildren(FormRowContext& context, esLLFormEntry& entry, std::int32_t position)
{
    auto* button = WideButton(context, FormButton::ShowChildren, entry, position);
    // The table's "Show" plus the escaped caption: caption "A&B" gives the text "Show A&&B", drawn
    // as "Show A&B".
    button->setText(button->text() + QLatin1Char(' ') + ButtonText(FromWindows1252(entry.Caption)));
    BlackText(button);
    return button;
}

QWidget* ShowParent(FormRowContext& context, esLLFormEntry& entry, std::int32_t position)
{
    auto* button = WideButton(context, FormButton::ShowParent, entry, position);
    // The caption replaces the table's "Show" entirely.
    button->setText(ButtonText(FromWindows1252(entry.Caption)));
    BlackText(button);
    return button;
}

} // namespace

void SetTag(QWidget* control, std::int32_t position)
{
    // The position is stored as a string property, on every widget of a row, so the widgets of a
    // row can be traced back to its entry.
    control->setProperty("Tag", QString::number(position));
}

QPushButton* FacedButton(QWidget* parent, const char* name, const char* caption, const char* toolTip,
    const char* themeName, std::optional<QStyle::StandardPixmap> fallback, QIcon& icon, std::int32_t position)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    if (themeName) {
        // A null icon means the slot has not been filled yet; the loaded icon is stored back into
        // the caller's QIcon for later buttons.
        if (icon.isNull())
            icon = ThemeIcon(themeName, fallback);
        button->setIcon(icon);
    }
    if (toolTip)
        button->setToolTip(QString::fromLatin1(toolTip));
    if (caption)
        button->setText(QString::fromLatin1(caption));
    else if (toolTip)
        button->setAccessibleName(QString::fromLatin1(toolTip).trimmed());
    SetTag(button, position);
    return button;
}

FormRowMaker FormRowMakerFor(FormEntryKind kind) noexcept
{
    // Field kinds, the unused kind and any number outside the kinds, which KindRow maps to the
    // unused row, fall through to FieldRowMakerFor.
    switch (KindRow(kind).Control) {
    case FormRowControl::MainHeading:
        return MainHeading;
    case FormRowControl::MarkedActions:
        return MarkedActions;
    case FormRowControl::RecordHeading:
        return RecordHeading;
    case FormRowControl::SubrecordHeading:
        return SubrecordHeading;
    case FormRowControl::FirstPage:
        return FirstPage;
    case FormRowControl::More:
        return More;
    case FormRowControl::ShowChildren:
        return ShowChildren;
    case FormRowControl::ShowParent:
        return ShowParent;
    default:
        return FieldRowMakerFor(kind);
    }
}

} // namespace sorlent
