#pragma once

#include <QIcon>
#include <QStyle>

#include <optional>

namespace sorlent {

/// The desktop icon theme's icon `themeName`; when the theme has none, the style's standard icon
/// `fallback`; when there is no fallback either, an empty icon (a tool button then shows its text).
[[nodiscard]] QIcon ThemeIcon(const char* themeName, std::optional<QStyle::StandardPixmap> fallback);

} // namespace sorlent
