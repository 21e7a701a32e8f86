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

// ---- the record form's layout, in twips ------------------------------------------------------------

/// The left edge of the form's rows in its pane; the rows begin as far below its top.
inline constexpr int FormRowLeft = 30;
/// The free space below and right of the form's last row.
inline constexpr int FormRowsEndMargin = 90;
/// The width of the form's headings and button rows.
inline constexpr int FormRowWidth = 5745;
/// The gap between the buttons of the marked entries' row, and below a byte grid.
inline constexpr int FormGap = 15;
/// The band that scrolling to a place in the form brings into view.
inline constexpr int FormScrollBand = 255;

/// The caption's margins inside a heading's band.
inline constexpr int HeadingMargin = 30;
/// The small buttons at the right of a record or subrecord heading.
inline constexpr int HeadingButtonWidth = 315;
inline constexpr int HeadingButtonHeight = 300;
/// The wide buttons to the first page and to the child or parent records.
inline constexpr int ViewButtonHeight = 375;

/// From the pane's left to the right of a field row's rightmost button.
inline constexpr int FieldRowRight = 5760;
/// The height of a field's caption, which is the height of most field rows.
inline constexpr int FieldCaptionHeight = 285;
inline constexpr int FieldCaptionWidth = 1575;
/// The left of the boxes of numbers, references and file names.
inline constexpr int FieldBoxLeft = 1620;
/// The left of the boxes of texts and parents, and of the flags.
inline constexpr int FieldTextLeft = 1635;
inline constexpr int NumberBoxWidth = 4125;
/// A byte grid stands under its caption, this far from the pane's left.
inline constexpr int ByteGridLeft = 45;
/// The two places of the buttons right of a field's box.
inline constexpr int FieldButtonLeft = 5130;
inline constexpr int FieldLastButtonLeft = 5445;
inline constexpr int FieldButtonWidth = 315;
/// The height of a look-up button, which stands a gap below the row's top.
inline constexpr int LookupButtonHeight = 270;
inline constexpr int FieldButtonIconSize = 210;

} // namespace sorlent
