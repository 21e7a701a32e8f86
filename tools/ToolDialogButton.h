#pragma once

#include <QStyle>

class QPushButton;
class QWidget;

namespace sorlent {

/// A button of the tool dialogs named `name`, with the style's `picture` (none for SP_CustomBase); a
/// double click on it acts as one click.
QPushButton* ToolDialogButton(
    const char* name, const char* caption, QStyle::StandardPixmap picture, QWidget* parent);

} // namespace sorlent
