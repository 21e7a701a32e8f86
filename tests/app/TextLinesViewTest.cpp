/*
 * Tests a read-only text view that splits its text into lines at CR LF, LF or CR. It checks
 * copying and selecting by keys, mouse and screen reader, scrolling by keys, laying out only the
 * lines in sight, widening the horizontal range, and decoding single-byte core text. Most tests
 * build a shown view through ShownView and run once for each entry of BothWays, so text given as
 * UTF-16 and as core text must behave alike. Offsets count the characters of the whole text, line
 * ends included: in "one alpha\r\ntwo" the second line starts at offset 11.
 */
#include "app/TextLinesView.h"

#include "app/ShellText.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace sorlent::test {
namespace {

/// How a view is given its text: as UTF-16, or as text of the core, as the dump dialog gives it, which
/// the view keeps as single-byte text and converts only where it is shown.
enum class Given
{
    AsUtf16,
    AsCoreText,
};
// Loops over this array run every case once per way of giving text, so both input paths meet the
// same expectations.
constexpr Given BothWays[] = { Given::AsUtf16, Given::AsCoreText };

const char* Name(Given given)
{
    // Passed to SCOPED_TRACE and failure messages so a failing check says which input path it
    // took.
    return given == Given::AsUtf16 ? "given as UTF-16" : "given as text of the core";
}

/// A shown view of `text`, 400 x 200 pixels. Text given as text of the core must be ASCII.
std::unique_ptr<TextLinesView> ShownView(const QString& text, Given given = Given::AsUtf16)
{
    auto view = std::make_unique<TextLinesView>();
    // A fixed size gives a fixed page, but the tests read the page from the scroll bar's pageStep
    // instead of assuming a line height.
    view->resize(400, 200);
    if (given == Given::AsUtf16)
        view->setPlainText(text);
    else
        view->setCoreText(text.toStdString());
    // Showing and focusing the view and grabbing its viewport paints it once, so whatever the view
    // does when painting has happened before a test reads layout, geometry or scroll ranges.
    view->show();
    view->setFocus();
    (void)view->viewport()->grab();
    return view;
}

QString NumberedLines(int count)
{
    QString text;
    for (int line = 0; line < count; ++line)
        text += QStringLiteral("line %1\r\n").arg(line);
    return text;
}

/// A point on the left edge of the character at `offset`.
QPoint AtCharacter(const TextLinesView& view, int offset)
{
    const QRect character = view.characterRect(offset);
    // One pixel inside the left edge and halfway down, so a click lands on that character and not
    // on the border with the one before it.
    return { character.left() + 1, character.center().y() };
}

TEST(TextLinesView, linesEndAtCrLfLfOrCrAndKeepTheRestOfTheirText)
{
    const struct
    {
        QString text;
        std::vector<QString> lines;
    } cases[] = {
        { QStringLiteral("a\r\nb"), { QStringLiteral("a"), QStringLiteral("b") } },
        { QStringLiteral("a\nb\n"), { QStringLiteral("a"), QStringLiteral("b"), QString() } },
        { QStringLiteral("a\rb\r\n\r\nc"),
            { QStringLiteral("a"), QStringLiteral("b"), QString(), QStringLiteral("c") } },
        { QString(), { QString() } },
        { QStringLiteral("tab\there\x01<NUL>"), { QStringLiteral("tab\there\x01<NUL>") } },
    };
    // One view is reused for every case, so each setPlainText must replace all lines of the text
    // before it.
    TextLinesView view;
    for (const auto& example : cases) {
        view.setPlainText(example.text);
        // text() keeps the line ends as given, while lineText returns each line without its end;
        // "a\rb\r\n\r\nc" gives a, b, an empty line and c, because CR LF counts as one end.
        EXPECT_EQ(view.text(), example.text) << "the text is kept as given";
        std::vector<QString> lines;
        for (int line = 0; line < view.lineCount(); ++line)
            lines.push_back(view.lineText(line));
        EXPECT_EQ(lines, example.lines) << example.text.toStdString();
    }
}

TEST(TextLinesView, selectAllAndCopyPutTheLinesOnTheClipboardJoinedByLineFeeds)
{
    auto view = ShownView(QStringLiteral("one\r\ntwo\rthree\r\n"));
    // A known clipboard text shows whether Ctrl+C with nothing selected writes anything.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::keyClick(view.get(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"))
        << "nothing selected, nothing copied";

    QTest::keyClick(view.get(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(view.get(), Qt::Key_C, Qt::ControlModifier);
    // CR LF and a lone CR both come out as LF; the empty last line after the final CR LF adds only
    // that final LF.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("one\ntwo\nthree\n"));
}

TEST(TextLinesView, theMouseSelectsByDragShiftClickAndWordDoubleClick)
{
    auto view = ShownView(QStringLiteral("one alpha\r\ntwo beta\r\nthree"));
    QWidget* area = view->viewport();
    // "one alpha\r\n" is 11 characters, so offset 4 is the start of "alpha" and 11 + 2 is the
    // third character of "two"; the character under the release point is not selected, giving
    // "alpha\ntw".
    QTest::mousePress(area, Qt::LeftButton, {}, AtCharacter(*view, 4));
    QTest::mouseMove(area, AtCharacter(*view, 11 + 2));
    QTest::mouseRelease(area, Qt::LeftButton, {}, AtCharacter(*view, 11 + 2));
    EXPECT_EQ(view->selectedText(), QStringLiteral("alpha\ntw"));

    // "two beta\r\n" is 10 characters, so 21 starts "three" and 21 + 3 ends the selection after
    // "thr" while its start stays at 4.
    QTest::mouseClick(area, Qt::LeftButton, Qt::ShiftModifier, AtCharacter(*view, 21 + 3));
    EXPECT_EQ(view->selectedText(), QStringLiteral("alpha\ntwo beta\nthr")) << "Shift+click moves the end";

    // Offset 16 lies inside "beta"; a double click replaces the whole selection with that word.
    QTest::mouseDClick(area, Qt::LeftButton, {}, AtCharacter(*view, 11 + 5));
    EXPECT_EQ(view->selectedText(), QStringLiteral("beta"));
}

TEST(TextLinesView, theKeysScrollByLinePageAndToEitherEndAndOthersGoOnToTheDialog)
{
    const struct
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        // pages and lines below are added to the starting point named by toLast, giving the
        // expected first visible line.
        bool fromLast; ///< the view starts scrolled to its end, else to its top
        bool toLast; ///< the first line shown is counted from the end, else from the top
        int pages;
        int lines;
    } cases[] = {
        { Qt::Key_Down, {}, false, false, 0, 1 },
        { Qt::Key_PageDown, {}, false, false, 1, 0 },
        { Qt::Key_Space, {}, false, false, 1, 0 },
        { Qt::Key_End, {}, false, true, 0, 0 },
        { Qt::Key_End, Qt::ControlModifier, false, true, 0, 0 },
        { Qt::Key_Home, {}, true, false, 0, 0 },
        { Qt::Key_Space, Qt::ShiftModifier, true, true, -1, 0 },
        { Qt::Key_PageUp, {}, true, true, -1, 0 },
    };
    for (const Given given : BothWays) {
        SCOPED_TRACE(Name(given));
        auto view = ShownView(NumberedLines(1000), given);
        QScrollBar* bar = view->verticalScrollBar();
        const int page = bar->pageStep();
        ASSERT_GT(page, 1);
        // NumberedLines(1000) gives 1001 lines and scrolling counts whole lines, so the top can go
        // down to 1001 - page, where the empty last line is the bottom one shown.
        EXPECT_EQ(bar->maximum(), 1001 - page) << "the last line ends the range";
        for (const auto& example : cases) {
            // Each case starts from a known position so it does not depend on where the case
            // before left the view.
            bar->setValue(example.fromLast ? bar->maximum() : 0);
            QTest::keyClick(view.get(), example.key, example.modifiers);
            // For example, PageDown from the top expects line page, and Shift+Space from the end
            // expects maximum - page.
            const int expected = (example.toLast ? bar->maximum() : 0) + example.pages * page + example.lines;
            EXPECT_EQ(view->firstVisibleLine(), expected)
                << QKeySequence(example.key | example.modifiers).toString().toStdString();
        }

        // The event is sent directly so its accepted flag can be read afterwards; an event the
        // view leaves unaccepted goes on to the parent dialog.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &escape);
        EXPECT_FALSE(escape.isAccepted()) << "Esc reaches the dialog";
    }
}

TEST(TextLinesView, onlyTheLinesInSightAreLaidOut)
{
    constexpr int Lines = 100000;
    const QString text = NumberedLines(Lines);
    for (const Given given : BothWays) {
        SCOPED_TRACE(Name(given));
        auto view = ShownView(text, given);
        // A screen is a page of lines plus one that may be partly shown.
        const int screen = view->verticalScrollBar()->pageStep() + 1;
        // Of the 100000 lines only the ones in sight may be laid out.
        EXPECT_LE(view->laidOutLineCount(), screen);

        QTest::keyClick(view.get(), Qt::Key_End);
        (void)view->viewport()->grab();
        // After the jump the old screen and the new one may both be laid out, but none of the
        // lines between them.
        EXPECT_LE(view->laidOutLineCount(), 2 * screen);
        // The point near the top-left corner hits the first line shown, which at the end is the
        // maximum (Lines + 1) - pageStep, that is Lines - pageStep + 1.
        EXPECT_EQ(view->lineOfOffset(view->offsetAt(QPoint(5, 5))),
            Lines - view->verticalScrollBar()->pageStep() + 1);
        // Reading a line's text works for a line far from those already laid out.
        EXPECT_EQ(view->lineText(Lines - 1), QStringLiteral("line %1").arg(Lines - 1));
    }
}

TEST(TextLinesView, theHorizontalBarGrowsWhenAWideLineComesIntoSight)
{
    QString text = NumberedLines(300);
    text += QString(2000, u'w') + QStringLiteral("\r\n");
    auto view = ShownView(text);
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);

    // End brings the wide line into sight; painting and then processing pending events lets the
    // view widen its range before it is checked.
    QTest::keyClick(view.get(), Qt::Key_End);
    (void)view->viewport()->grab();
    QApplication::processEvents();
    EXPECT_GT(view->horizontalScrollBar()->maximum(), 1000);

    view->setPlainText(QStringLiteral("short"));
    // Replacing the text resets the width as well as the lines.
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0) << "a new text starts narrow again";
}

// Text of the core is read as the windows show it everywhere: valid UTF-8 as UTF-8, anything else as
// windows-1252, whose bytes are kept and converted line by line as they are shown, copied or read out.
TEST(TextLinesView, textOfTheCoreReadsAsUtf8WhenValidAndElseAsWindows1252)
{
    const struct
    {
        const char* Name;
        std::string Bytes;
        std::vector<QString> Lines;
    } cases[] = {
        { "windows-1252", "caf\xE9 \x80\r\nna\xEFve\x92s\rlast",
            { QStringLiteral("caf\u00E9 \u20AC"), QStringLiteral("na\u00EFve\u2019s"),
                QStringLiteral("last") } },
        { "UTF-8", "caf\xC3\xA9\nna\xC3\xAFve",
            { QStringLiteral("caf\u00E9"), QStringLiteral("na\u00EFve") } },
        { "ASCII", "plain\r\n\r\nend\n",
            { QStringLiteral("plain"), QString(), QStringLiteral("end"), QString() } },
        { "bytes the code page leaves unnamed", std::string("\x00\x81\x8D\x8F\x90\x9D\xFF", 7),
            { QStringLiteral("\0\u0081\u008D\u008F\u0090\u009D\u00FF") } },
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.Name);
        // The view is created empty and then given the raw bytes, so setCoreText must replace an
        // earlier text.
        auto view = ShownView({});
        view->setCoreText(example.Bytes);
        std::vector<QString> lines;
        for (int line = 0; line < view->lineCount(); ++line)
            lines.push_back(view->lineText(line));
        EXPECT_EQ(lines, example.Lines);
        // ShellText decodes the whole byte string as the other windows do, and it gives the
        // expected value for every reading below.
        const QString whole = ShellText(example.Bytes);
        EXPECT_EQ(view->characterCount(), whole.size());
        // textRange takes a start and an end offset, so (2, 9) is the seven characters from offset
        // 2.
        EXPECT_EQ(view->textRange(2, 9), whole.mid(2, 7));
        view->selectAll();
        // The selection joins the lines with LF whatever line ends the bytes used.
        EXPECT_EQ(view->selectedText(), QStringList(lines.begin(), lines.end()).join(u'\n'));
        EXPECT_EQ(view->text(), whole);
        QAccessibleTextInterface* reader = QAccessible::queryAccessibleInterface(view.get())->textInterface();
        int start = 0;
        int end = 0;
        // The first line starts at offset 0 and includes its line end, so it must equal the
        // decoded text up to `end`.
        const QString firstLine = reader->textAtOffset(1, QAccessible::LineBoundary, &start, &end);
        EXPECT_EQ(firstLine, whole.left(end));
        EXPECT_EQ(reader->text(0, reader->characterCount()), whole);
    }
}

TEST(TextLinesView, aScreenReaderReadsTheLinesWordsAndSelectionOfTheText)
{
    auto view = ShownView(QStringLiteral("one alpha\r\ntwo beta\rthree"));
    view->setAccessibleName(QStringLiteral("Dumped text"));
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(view.get());
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->role(), QAccessible::EditableText);
    EXPECT_EQ(reader->text(QAccessible::Name), QStringLiteral("Dumped text"));
    EXPECT_TRUE(reader->state().readOnly);
    EXPECT_TRUE(reader->state().focusable);
    QAccessibleTextInterface* text = reader->textInterface();
    ASSERT_NE(text, nullptr);
    // "one alpha\r\n" is 11, "two beta\r" is 9 and "three" is 5, giving 25 characters; the second
    // line spans offsets 11 to 20.
    EXPECT_EQ(text->characterCount(), 25);

    int start = 0;
    int end = 0;
    // The returned line keeps its lone CR, and `end` is one past it.
    EXPECT_EQ(text->textAtOffset(13, QAccessible::LineBoundary, &start, &end), QStringLiteral("two beta\r"));
    EXPECT_EQ(start, 11);
    EXPECT_EQ(end, 20);
    EXPECT_EQ(text->textAtOffset(16, QAccessible::WordBoundary, &start, &end), QStringLiteral("beta"));
    EXPECT_EQ(text->textAfterOffset(13, QAccessible::LineBoundary, &start, &end), QStringLiteral("three"));
    EXPECT_EQ(
        text->textBeforeOffset(13, QAccessible::LineBoundary, &start, &end), QStringLiteral("one alpha\r\n"));
    // No line comes before the first one, so the result is empty.
    EXPECT_EQ(text->textBeforeOffset(3, QAccessible::LineBoundary, &start, &end), QString());

    EXPECT_EQ(text->selectionCount(), 0);
    // Selection number 0 runs from offset 4 up to offset 9, which covers "alpha".
    text->setSelection(0, 4, 9);
    EXPECT_EQ(view->selectedText(), QStringLiteral("alpha"));
    EXPECT_EQ(text->selectionCount(), 1);
    text->selection(0, &start, &end);
    EXPECT_EQ(start, 4);
    EXPECT_EQ(end, 9);
    // offsetAtPoint takes screen coordinates, hence the mapping from the viewport to global ones.
    EXPECT_EQ(text->offsetAtPoint(view->viewport()->mapToGlobal(AtCharacter(*view, 15))), 15);
}

TEST(TextLinesView, homeAndEndBringTheStartAndTheEndOfTheTextIntoSightAcrossAsWellAsDown)
{
    // Wide first and last lines, the last without a line end.
    const QString text
        = QString(1500, u'a') + QStringLiteral("\r\n") + NumberedLines(300) + QString(1500, u'z');
    const struct
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool fromEnd; ///< the view starts at the end of the text scrolled across to its right, else at its
                      ///< start
    } cases[] = {
        { Qt::Key_Home, {}, true },
        { Qt::Key_Home, Qt::ControlModifier, true },
        { Qt::Key_End, {}, false },
        { Qt::Key_End, Qt::ControlModifier, false },
    };
    for (const Given given : BothWays) {
        auto view = ShownView(text, given);
        for (const auto& example : cases) {
            const std::string name
                = QKeySequence(example.key | example.modifiers).toString().toStdString() + ", " + Name(given);
            // The same view serves every case, so each one first scrolls to its start position;
            // from the end it is also scrolled fully to the right.
            view->ensureVisible(example.fromEnd ? int(text.size()) : 0);
            if (example.fromEnd)
                view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
            // The wide lines make sure there is a horizontal range, so each case also checks that
            // the key scrolls across.
            ASSERT_GT(view->horizontalScrollBar()->maximum(), 0) << name;

            QTest::keyClick(view.get(), example.key, example.modifiers);

            // Home must bring offset 0 into sight and End the end of the text.
            const int shown = example.fromEnd ? 0 : int(text.size());
            const QRect where = view->characterRect(shown);
            // The whole character rectangle must lie in the viewport, across as well as down.
            EXPECT_TRUE(view->viewport()->rect().contains(where))
                << name << ": offset " << shown << " at " << where.x() << "," << where.y();
            // Home must also leave the view at its top and End at its vertical maximum.
            EXPECT_EQ(view->firstVisibleLine(), example.fromEnd ? 0 : view->verticalScrollBar()->maximum())
                << name;
        }
    }
}

} // namespace
} // namespace sorlent::test
