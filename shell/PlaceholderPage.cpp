/*
 * Builds an empty page: a named widget painted in one background colour.
 */
#include "shell/PlaceholderPage.h"

#include <QPalette>

namespace sorlent {

PlaceholderPage::PlaceholderPage(const QString& name, const QColor& background, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(name);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, background);
    setPalette(colours);
    // Without this the widget does not paint its Window colour.
    setAutoFillBackground(true);
}

} // namespace sorlent
