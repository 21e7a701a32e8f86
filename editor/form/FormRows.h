#pragma once

#include "editor/form/FormButtons.h"
#include "editor/form/esLLFormEntry.h"

#include <QIcon>

#include <array>
#include <cstdint>
#include <functional>

class QWidget;

namespace sorlent {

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
};

/// Makes the row of an entry at a 1-based position: one widget holding the row's controls, each named as
/// the form names them and carrying the position as its "Tag" property. It writes the entry's
/// ControlHeight.
using FormRowMaker = QWidget* (*)(FormRowContext& context, esLLFormEntry& entry, std::int32_t position);

/// The maker of the rows of an entry kind; none for the kinds that draw nothing.
[[nodiscard]] FormRowMaker FormRowMakerFor(std::int32_t kind) noexcept;

} // namespace sorlent
