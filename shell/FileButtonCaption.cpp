/*
 * Caption arithmetic for the file buttons: FileButtonCaption applies the fixed length of 25 to a
 * new button, FittedCaptionLength works out a tighter limit when the buttons overflow the bar, and
 * FitCaption cuts a title to either limit with an ellipsis.
 */
#include "shell/FileButtonCaption.h"

#include <algorithm>
#include <cmath>

namespace sorlent {

namespace {
constexpr int NewButtonCaptionLength = 25;
constexpr int LeastFittedLength = 3;
const QString Ellipsis = QStringLiteral("...");
} // namespace

QString FileButtonCaption(const QString& title)
{
    return FitCaption(title, NewButtonCaptionLength);
}

std::optional<int> FittedCaptionLength(
    int buttonWidth, int buttonGap, int fileCount, int clientWidth, int charWidth)
{
    // long long keeps the width-times-places product from overflowing int; the count is one more
    // than the number of files.
    const long long places = static_cast<long long>(fileCount) + 1;
    if ((static_cast<long long>(buttonWidth) + buttonGap) * places <= clientWidth)
        return std::nullopt;
    const float perButton = static_cast<float>(clientWidth) / static_cast<float>(std::max(charWidth, 1))
        / static_cast<float>(places);
    // Example: clientWidth 600, charWidth 8 and 4 files give 600 / 8 = 75, divided by 5 places =
    // 15 characters; a result below 3 is raised to 3.
    return std::max(static_cast<int>(std::floor(perButton)), LeastFittedLength);
}

QString FitCaption(const QString& title, int length)
{
    if (title.size() <= length)
        return title;
    // A length below 3 still gives the ellipsis alone, since the kept part cannot go below 0
    // characters.
    return title.left(std::max(length - 3, 0)) + Ellipsis;
}

} // namespace sorlent
