#pragma once

namespace sorlent {

/// Twips in one device-independent pixel at 96 dots per inch.
inline constexpr int TwipsPerPixel = 15;

/// A length given in twips (1/1440 inch) as device-independent pixels: 15 twips make one pixel at 96
/// dots per inch, rounded to the nearest pixel.
[[nodiscard]] constexpr int Twips(int twips) noexcept
{
    constexpr int half = TwipsPerPixel / 2;
    return twips >= 0 ? (twips + half) / TwipsPerPixel : -((-twips + half) / TwipsPerPixel);
}

} // namespace sorlent
