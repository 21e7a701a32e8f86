#pragma once

#include <QStringView>

#include <vector>

namespace sorlent {

/// A run of characters keyed as markup: `Length` characters from position `Start` (counted from 0).
struct TagSpan
{
    int Start = 0;
    int Length = 0;

    friend bool operator==(const TagSpan&, const TagSpan&) = default;
};

/// The markup of a book text, in order: each span runs from a "<" through the next ">"; a "<" with no
/// later ">" runs to the end of the text. Everything outside the spans is plain text.
[[nodiscard]] std::vector<TagSpan> TagSpans(QStringView text);

} // namespace sorlent
