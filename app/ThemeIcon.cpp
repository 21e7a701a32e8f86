/*
 * Picks an icon by theme name, falling back to the style's standard pixmap, then to an empty icon.
 */
#include "app/ThemeIcon.h"

#include <QApplication>

namespace sorlent {

QIcon ThemeIcon(const char* themeName, std::optional<QStyle::StandardPixmap> fallback)
{
    const QString name = QString::fromLatin1(themeName);
    if (QIcon::hasThemeIcon(name))
        return QIcon::fromTheme(name);
    if (fallback)
        return QApplication::style()->standardIcon(*fallback);
    return {};
}

} // namespace sorlent
