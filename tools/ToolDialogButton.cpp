/*
 * Builds a named push button for the tool dialogs, with an icon from the parent's style unless
 * SP_CustomBase is passed, and installs DoubleClickGuard on it. The parent is needed whenever an
 * icon is asked for.
 */
#include "tools/ToolDialogButton.h"

#include "app/DoubleClickGuard.h"

#include <QPushButton>

namespace sorlent {

QPushButton* ToolDialogButton(
    const char* name, const char* caption, QStyle::StandardPixmap picture, QWidget* parent)
{
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    if (picture != QStyle::SP_CustomBase)
        button->setIcon(parent->style()->standardIcon(picture));
    DoubleClickGuard::Install(*button);
    return button;
}

} // namespace sorlent
