#pragma once

#include <QString>

#include <optional>

namespace sorlent {

/// The caption fitting of the file-button bar, without widgets. Lengths are in characters, widths in one
/// unit of the caller's choice (pixels).

/// The caption a new file button gets: the file's title, or, for a title longer than 25 characters, its
/// first 22 characters followed by "...".
[[nodiscard]] QString FileButtonCaption(const QString& title);

/// The most characters a caption may have when the buttons do not fit on the bar. They fit when
/// (buttonWidth + buttonGap) x (fileCount + 1) does not exceed clientWidth: then there is no limit.
/// Otherwise the limit is the whole part of ((clientWidth / charWidth) / (fileCount + 1)), computed in
/// single precision, and at least 3. A character width below 1 counts as 1.
[[nodiscard]] std::optional<int> FittedCaptionLength(
    int buttonWidth, int buttonGap, int fileCount, int clientWidth, int charWidth);

/// `title` limited to `length` characters: a longer title becomes its first length - 3 characters
/// followed by "..." (so a limit of 3 gives "..." alone).
[[nodiscard]] QString FitCaption(const QString& title, int length);

} // namespace sorlent
