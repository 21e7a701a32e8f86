#pragma once

#include <QPushButton>
#include <QString>

namespace sorlent {

/// A command button of a record dialog ("OK ", "&Cancel"): its control name and caption, at the dialogs'
/// common button size of 1830 by 405 twips.
[[nodiscard]] QPushButton* DialogButton(const char* name, const QString& caption, QWidget* parent);

} // namespace sorlent
