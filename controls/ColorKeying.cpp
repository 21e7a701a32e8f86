/*
 * Scans for each "<" from the end of the last span, so spans never overlap; a "<" with no later
 * ">" takes the rest of the text.
 */
#include "controls/ColorKeying.h"

namespace sorlent {

std::vector<TagSpan> TagSpans(QStringView text)
{
    std::vector<TagSpan> spans;
    for (qsizetype from = 0;;) {
        const auto open = text.indexOf(u'<', from);
        if (open < 0)
            return spans;
        const auto close = text.indexOf(u'>', open);
        const auto end = close < 0 ? text.size() : close + 1;
        spans.push_back({ static_cast<int>(open), static_cast<int>(end - open) });
        from = end;
    }
}

} // namespace sorlent
