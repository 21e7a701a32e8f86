#pragma once

namespace sorlent {

/// A length given in twips (1/1440 inch) as device-independent pixels: 15 twips make one pixel at 96
/// dots per inch, rounded to the nearest pixel.
[[nodiscard]] constexpr int Twips(int twips) noexcept
{
    return twips >= 0 ? (twips + 7) / 15 : -((-twips + 7) / 15);
}

} // namespace sorlent
