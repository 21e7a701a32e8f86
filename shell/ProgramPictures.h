#pragma once

#include <QPixmap>

namespace sorlent {

/// The program's own pictures, painted when asked so that no image file has to ship with it.

/// The splash window's picture, `width` × `height` pixels.
[[nodiscard]] QPixmap SplashPicture(int width, int height);
/// The Credits page's picture, `width` × `height` pixels, on black.
[[nodiscard]] QPixmap CreditsPicture(int width, int height);

} // namespace sorlent
