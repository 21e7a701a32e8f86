#pragma once

#include <QWidget>

namespace sorlent {

/// The window that owns `owner` (the main window for the record dialogs) as one of the interfaces through
/// which the core reports to it (ProgressCallback, StatusTextCallback); none when there is no owner or its
/// window does not take that interface.
template <class Interface> [[nodiscard]] Interface* OwnerWindowAs(QWidget* owner)
{
    return owner ? dynamic_cast<Interface*>(owner->window()) : nullptr;
}

} // namespace sorlent
