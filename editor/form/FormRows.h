#pragma once

#include "editor/form/FormButtons.h"
#include "editor/form/esLLFormEntry.h"

#include <QIcon>
#include <QStyle>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class QPushButton;
class QWidget;

namespace sorlent {

class Config;
class RecordFormController;
class RecordFormPane;

/// The property that marks the controls which bring their row into view when they take the focus.
inline constexpr char ScrollsOnFocusProperty[] = "ScrollsOnFocus";

/// What the rows of one drawing of the record form share. A drawing starts a new one.
struct FormRowContext
{
    /// The widget the rows are made in.
    QWidget* Parent = nullptr;
    FormButtonRules Buttons;
    /// The form lists the marked entries instead of the selection.
    bool MarkedView = false;
    /// The item group of the last subrecord heading drawn; 0 before the first group.
    std::int32_t LastGroupNumber = 0;
    /// Runs a button's work with its entry's 1-based position. Buttons stay disabled while it is unset.
    std::function<void(FormButton, std::int32_t)> Clicked;
    /// The buttons' icons by FormButton, each looked up in the desktop theme once per drawing: a form
    /// holds hundreds of buttons, and the look-up costs far more than the button.
    std::array<QIcon, FormButtonCount> Icons;

    // ---- what the field rows need besides ---------------------------------------------------------

    /// The controller whose look-ups fill the reference fields and which stores the fields' edits; none
    /// leaves the fields without target, parent or edits.
    RecordFormController* Form = nullptr;
    /// The pane the rows are shown in, which the fields scroll; none for rows shown elsewhere.
    RecordFormPane* Pane = nullptr;
    /// The format template, which names the book-text fields.
    const Config* FormatTemplate = nullptr;
    /// The background of the fields' captions, as 0xBBGGRR.
    std::uint32_t CaptionColour = 0xFFD4BA;
    /// The form lists a record's child records.
    bool ListingChildren = false;
    /// Runs a field button's work with its entry's 1-based position. Field buttons stay disabled while it
    /// is unset.
    std::function<void(FieldButton, std::int32_t)> FieldClicked;
    std::array<QIcon, FieldButtonCount> FieldIcons;
};

/// Makes the row of an entry at a 1-based position: one widget holding the row's controls, each named as
/// the form names them and carrying the position as its "Tag" property. It writes the entry's
/// ControlHeight.
using FormRowMaker = QWidget* (*)(FormRowContext& context, esLLFormEntry& entry, std::int32_t position);

/// The maker of the rows of an entry kind; none for the kinds that draw nothing.
[[nodiscard]] FormRowMaker FormRowMakerFor(FormEntryKind kind) noexcept;

/// The maker of the rows of a data field kind; none for the other kinds.
[[nodiscard]] FormRowMaker FieldRowMakerFor(FormEntryKind kind) noexcept;

/// Shows the entry's value again in the text or number box of its row among `rows`, after the form replaced
/// the value (a refused ID put back). Rows of other kinds are left as they are.
void ShowFieldData(const QWidget& rows, const esLLFormEntry& entry, std::int32_t position);

/// Every control of a row carries its entry's position as its "Tag", by which a handler finds the entry.
void SetTag(QWidget* control, std::int32_t position);

/// A row button with its name, tool tip and either a caption or an icon from the desktop theme, which
/// `icon` caches for the drawing. A button without a caption is named for screen readers by its tip.
[[nodiscard]] QPushButton* FacedButton(QWidget* parent, const char* name, const char* caption,
    const char* toolTip, const char* themeName, std::optional<QStyle::StandardPixmap> fallback, QIcon& icon,
    std::int32_t position);

} // namespace sorlent
