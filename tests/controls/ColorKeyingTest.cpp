/*
 * Checks that TagSpans marks each run of text from a "<" through the next ">", or to the end of
 * the text when no ">" follows, as {start, length} spans in UTF-16 units. A printer is given so
 * that failed comparisons show the spans.
 */
#include "controls/ColorKeying.h"

#include <QString>

#include <gtest/gtest.h>

#include <ostream>

namespace sorlent {

// gtest calls this to print a span in a failed expectation, for example {2, 3}.
void PrintTo(const TagSpan& span, std::ostream* out)
{
    *out << '{' << span.Start << ", " << span.Length << '}';
}

namespace {

TEST(TagSpans, keyFromEachOpeningBracketThroughTheNextClosingOneOrTheEnd)
{
    const struct
    {
        const char16_t* Text;
        std::vector<TagSpan> Spans;
    } cases[] = {
        { u"a <b>word</b> c", { { 2, 3 }, { 9, 4 } } },
        { u"no tags > here", {} },
        { u"", {} },
        { u"open <tag", { { 5, 4 } } },
        { u"last <", { { 5, 1 } } },
        { u"<", { { 0, 1 } } },
        // A "<" inside a tag belongs to it; a ">" outside one is plain text.
        { u"<a <b> c> <d>", { { 0, 6 }, { 10, 3 } } },
        { u"<BR>\n<FONT>", { { 0, 4 }, { 5, 6 } } },
    };
    // In "<a <b> c> <d>", the first span runs from index 0 through the ">" at index 5, so its
    // length is 6. The ">" at 8 is plain text, and "<d>" starts at 10.
    for (const auto& each : cases) {
        SCOPED_TRACE(QString::fromUtf16(each.Text).toStdString());
        EXPECT_EQ(TagSpans(QStringView(each.Text)), each.Spans);
    }
}

} // namespace
} // namespace sorlent
