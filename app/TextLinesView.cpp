/*
 * Shows read-only text as unwrapped lines in a scroll area, with mouse and keyboard selection,
 * copying and a screen-reader interface. The text is held either as a QString or, for single-byte
 * text that is not UTF-8, as raw bytes that become a QString only when the whole text is asked
 * for; lineStarts_ and lineEnds_ index either form by character offset. Painting lays out only the
 * lines in view, each in its own cached QTextLayout, and the widest line laid out so far sets the
 * horizontal range. The vertical scroll bar counts lines, not pixels.
 */
#include "app/TextLinesView.h"

#include "app/ShellText.h"
#include "platform/qt/Windows1252.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <type_traits>
#include <utility>

namespace sorlent {

namespace {

/// Space around the text, as a text document leaves it.
constexpr int Margin = 4;
/// Tab stops every 80 pixels, as in a text box.
constexpr qreal TabStop = 80;
/// Wide enough for any line: lines are never wrapped, this only anchors them on the left.
constexpr qreal UnboundedWidth = 1 << 22;
/// Layouts kept for lines that went out of sight before they are made again.
constexpr std::size_t KeptLayouts = 1024;

bool IsLineEnd(char16_t c)
{
    // The two Unicode separators count as well, so a QString text can split where windows-1252
    // bytes never would.
    return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

/// Where each line of `chars` starts and where its line end begins. A byte is read as the character of the
/// same value: in windows-1252 the only line ends are those of ASCII.
template <class Char>
void FindLines(const Char* chars, int size, std::vector<int>& starts, std::vector<int>& ends)
{
    starts.clear();
    ends.clear();
    int start = 0;
    for (int at = 0; at < size; ++at) {
        // Widening through the unsigned type keeps a byte such as 0xE9 at 233 rather than a
        // negative value.
        const auto c = static_cast<char16_t>(static_cast<std::make_unsigned_t<Char>>(chars[at]));
        if (!IsLineEnd(c))
            continue;
        starts.push_back(start);
        ends.push_back(at);
        // CR followed by LF ends one line, not two: "a\r\nb" gives starts 0 and 3 and ends 1 and
        // 4.
        if (c == u'\r' && at + 1 < size && chars[at + 1] == '\n')
            ++at;
        start = at + 1;
    }
    // The last line always gets an entry, so empty text has one line from 0 to 0, and text ending
    // in a line end has an empty last line.
    starts.push_back(start);
    ends.push_back(size);
}

/// Whether `text` must be read as UTF-8: it holds other characters than ASCII and is valid UTF-8.
bool ReadsAsUtf8(std::string_view text)
{
    const auto beyondAscii = std::find_if(
        text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    // Pure ASCII returns false and stays in byte form, where it reads the same.
    return beyondAscii != text.end()
        && QByteArrayView(text.data(), static_cast<qsizetype>(text.size())).isValidUtf8();
}

/// The stretch of `line` around `column` between two boundaries of `type`.
std::pair<int, int> BoundariesAround(QStringView line, int column, QTextBoundaryFinder::BoundaryType type)
{
    const auto length = static_cast<int>(line.size());
    QTextBoundaryFinder finder(type, line.data(), static_cast<qsizetype>(line.size()));
    finder.setPosition(column);
    // A column already on a boundary starts the stretch; otherwise the previous boundary does.
    int start = finder.isAtBoundary() ? column : static_cast<int>(finder.toPreviousBoundary());
    finder.setPosition(column);
    int end = static_cast<int>(finder.toNextBoundary());
    // The finder gives -1 when no boundary lies that way, so the stretch then runs to the line's
    // start or end.
    if (start < 0)
        start = 0;
    if (end < 0)
        end = length;
    return { start, end };
}

/// What a screen reader reads of the view: its name, the whole text, its lines and the selection.
class TextLinesViewAccessible final : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit TextLinesViewAccessible(TextLinesView* view)
        : QAccessibleWidget(view, QAccessible::EditableText)
    { }

    static QAccessibleInterface* Create(const QString& className, QObject* object)
    {
        // The factory is asked for many classes; it answers only for TextLinesView itself.
        if (className != QLatin1String(TextLinesView::staticMetaObject.className()))
            return nullptr;
        auto* view = qobject_cast<TextLinesView*>(object);
        return view ? new TextLinesViewAccessible(view) : nullptr;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.multiLine = true;
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text type) const override
    {
        // The Value text is the whole text, which turns a byte text into a QString on first
        // request.
        if (type == QAccessible::Value)
            return View().text();
        return QAccessibleWidget::text(type);
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        // At most one selection exists, index 0, and only while it is not empty.
        const bool selected = selectionIndex == 0 && selectionCount() == 1;
        *startOffset = selected ? View().selectionStart() : 0;
        *endOffset = selected ? View().selectionEnd() : 0;
    }
    int selectionCount() const override { return View().selectionStart() < View().selectionEnd() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            View().select(View().cursorPosition(), View().cursorPosition());
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0)
            View().select(startOffset, endOffset);
    }

    int cursorPosition() const override { return View().cursorPosition(); }
    void setCursorPosition(int position) override
    {
        // The position is clamped by select, then scrolled into view.
        View().select(position, position);
        View().ensureVisible(View().cursorPosition());
    }

    QString text(int startOffset, int endOffset) const override
    {
        return View().textRange(Clamped(startOffset), Clamped(endOffset));
    }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
        int* endOffset) const override
    {
        const TextLinesView& view = View();
        const int count = characterCount();
        // Offsets outside the text are clamped first; with no boundary the stretch is the whole
        // text.
        offset = Clamped(offset);
        int start = 0;
        int end = count;
        if (boundaryType != QAccessible::NoBoundary) {
            // Every boundary lies within a line, so only that line is searched.
            const int line = view.lineOfOffset(offset);
            start = view.lineStart(line);
            // The line's stretch includes its line end, up to the next line's start; the last line
            // runs to the end of the text.
            end = line + 1 < view.lineCount() ? view.lineStart(line + 1) : count;
            // An offset inside a line end is moved back to the end of the line's text, since the
            // line text searched holds no line end.
            const int column = std::min(offset, view.lineEnd(line)) - start;
            const QString lineText = view.lineText(line);
            std::pair<int, int> within { 0, 0 };
            switch (boundaryType) {
            case QAccessible::CharBoundary:
                within = BoundariesAround(lineText, column, QTextBoundaryFinder::Grapheme);
                break;
            case QAccessible::WordBoundary:
                within = BoundariesAround(lineText, column, QTextBoundaryFinder::Word);
                break;
            case QAccessible::SentenceBoundary:
                within = BoundariesAround(lineText, column, QTextBoundaryFinder::Sentence);
                break;
            default:
                // Line, paragraph and any other boundary take the whole line together with its
                // line end.
                within = { 0, end - start };
                break;
            }
            // end is set before start moves, as both are relative to the line's start.
            end = start + within.second;
            start += within.first;
        }
        *startOffset = start;
        *endOffset = end;
        return view.textRange(start, end);
    }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
        int* endOffset) const override
    {
        int start = 0;
        int end = 0;
        (void)textAtOffset(offset, boundaryType, &start, &end);
        // Nothing lies before the first stretch; with no boundary, the answer is all the text
        // before the offset.
        if (boundaryType == QAccessible::NoBoundary || start == 0) {
            *startOffset = 0;
            *endOffset = boundaryType == QAccessible::NoBoundary ? Clamped(offset) : 0;
            return text(*startOffset, *endOffset);
        }
        // The stretch before is the one holding the character just before this stretch's start.
        return textAtOffset(start - 1, boundaryType, startOffset, endOffset);
    }

    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
        int* endOffset) const override
    {
        int start = 0;
        int end = 0;
        (void)textAtOffset(offset, boundaryType, &start, &end);
        // Nothing lies after a stretch that reaches the end; with no boundary, the answer is all
        // the text from the offset on.
        if (boundaryType == QAccessible::NoBoundary || end >= characterCount()) {
            *startOffset = boundaryType == QAccessible::NoBoundary ? Clamped(offset) : characterCount();
            *endOffset = characterCount();
            return text(*startOffset, *endOffset);
        }
        // The next stretch is the one starting where this one ends.
        return textAtOffset(end, boundaryType, startOffset, endOffset);
    }

    int characterCount() const override { return View().characterCount(); }

    QRect characterRect(int offset) const override
    {
        QRect rect = View().characterRect(Clamped(offset));
        // characterRect is in viewport coordinates; the accessibility interface reports screen
        // coordinates.
        rect.moveTopLeft(View().viewport()->mapToGlobal(rect.topLeft()));
        return rect;
    }

    int offsetAtPoint(const QPoint& point) const override
    {
        return View().offsetAt(View().viewport()->mapFromGlobal(point));
    }

    void scrollToSubstring(int startIndex, int endIndex) override
    {
        // The end is scrolled to first and the start last, so a substring longer than the view
        // ends up showing its start.
        View().ensureVisible(Clamped(endIndex));
        View().ensureVisible(Clamped(startIndex));
    }

    QString attributes(int /*offset*/, int* startOffset, int* endOffset) const override
    {
        // One look for the whole text.
        *startOffset = 0;
        *endOffset = characterCount();
        // An empty attribute string: no stretch of the text is formatted differently from another.
        return {};
    }

private:
    TextLinesView& View() const { return *static_cast<TextLinesView*>(widget()); }
    int Clamped(int offset) const { return std::clamp(offset, 0, characterCount()); }
};

} // namespace

TextLinesView::TextLinesView(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    // The static makes the factory install once per program, on the first view built.
    static const bool announced = (QAccessible::installFactory(&TextLinesViewAccessible::Create), true);
    (void)announced;
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    // Goes through the common path, which sets up one empty line and the scroll ranges.
    setPlainText({});
}

TextLinesView::~TextLinesView() = default;

void TextLinesView::setPlainText(QString text)
{
    // The previous text is kept only while accessibility is active; reading it may convert a byte
    // text.
    const QString previous = QAccessible::isActive() ? this->text() : QString();
    text_ = std::move(text);
    bytes_.clear();
    // converted_ true means text_ is the text and bytes_ is empty.
    converted_ = true;
    FindLines(text_.utf16(), static_cast<int>(text_.size()), lineStarts_, lineEnds_);
    TextChanged(previous);
}

void TextLinesView::setCoreText(std::string text)
{
    // UTF-8 beyond ASCII is decoded now; ASCII and other bytes are kept as windows-1252 bytes and
    // converted only when the whole text is asked for.
    if (ReadsAsUtf8(text)) {
        setPlainText(ShellText(text));
        return;
    }
    const QString previous = QAccessible::isActive() ? this->text() : QString();
    bytes_ = std::move(text);
    text_.clear();
    converted_ = false;
    FindLines(bytes_.data(), static_cast<int>(bytes_.size()), lineStarts_, lineEnds_);
    TextChanged(previous);
}

void TextLinesView::TextChanged(const QString& previous)
{
    // Every change resets selection, scrolling and the layout cache, because offsets and line
    // numbers of the old text mean nothing for the new one.
    anchor_ = position_ = 0;
    dragging_ = false;
    laidOut_ = 0;
    ForgetLayouts();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    UpdateScrollBars();
    viewport()->update();
    if (QAccessible::isActive()) {
        QAccessibleTextUpdateEvent updated(this, 0, previous, text());
        QAccessible::updateAccessibility(&updated);
    }
}

void TextLinesView::clear()
{
    setPlainText({});
}

const QString& TextLinesView::text() const
{
    // Filled in lazily from a const method, so text_ and converted_ change here even though the
    // view is const.
    if (!converted_) {
        text_ = FromWindows1252(bytes_);
        converted_ = true;
    }
    return text_;
}

int TextLinesView::characterCount() const
{
    // A single-byte text has as many characters as bytes, before its conversion and after.
    return static_cast<int>(converted_ ? text_.size() : bytes_.size());
}

QString TextLinesView::textRange(int start, int end) const
{
    if (end <= start)
        return {};
    // A byte text converts only the stretch asked for, so reading a line never converts the whole
    // text.
    if (!converted_)
        return FromWindows1252(std::string_view(bytes_).substr(
            static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)));
    return text_.mid(start, end - start);
}

QString TextLinesView::lineText(int line) const
{
    return textRange(lineStart(line), lineEnd(line));
}

int TextLinesView::lineOfOffset(int offset) const
{
    const auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
    return std::max(0, static_cast<int>(after - lineStarts_.begin()) - 1);
}

int TextLinesView::firstVisibleLine() const
{
    return verticalScrollBar()->value();
}

void TextLinesView::select(int anchor, int position)
{
    const int size = characterCount();
    // Both ends are clamped to the text, so callers may pass any offsets.
    anchor_ = std::clamp(anchor, 0, size);
    position_ = std::clamp(position, 0, size);
    SelectionChanged();
}

void TextLinesView::selectAll()
{
    select(0, characterCount());
}

int TextLinesView::selectionStart() const
{
    return std::min(anchor_, position_);
}

int TextLinesView::selectionEnd() const
{
    return std::max(anchor_, position_);
}

QString TextLinesView::selectedText() const
{
    const int start = selectionStart();
    const int end = selectionEnd();
    QString selected;
    if (start == end)
        return selected;
    selected.reserve(end - start);
    // Each line adds its part of the selection; a selection running past a line end adds one LF
    // for it, whatever that line end was, so selecting all of "a\r\nb" copies "a\nb".
    for (int line = lineOfOffset(start); line < lineCount(); ++line) {
        const int from = std::max(start, lineStart(line));
        const int to = std::min(end, lineEnd(line));
        if (to > from)
            selected.append(textRange(from, to));
        if (end <= lineEnd(line) || line + 1 == lineCount())
            break;
        selected.append(u'\n');
    }
    return selected;
}

void TextLinesView::copy() const
{
    // An empty selection leaves the clipboard as it was.
    if (selectionStart() < selectionEnd())
        QGuiApplication::clipboard()->setText(selectedText());
}

void TextLinesView::ensureVisible(int offset)
{
    const int line = lineOfOffset(offset);
    const int shown = VisibleLineCount();
    // Scrolls by whole lines and only as far as needed: a line above the view becomes its first
    // line, a line below it becomes its last.
    if (line < firstVisibleLine())
        verticalScrollBar()->setValue(line);
    else if (line >= firstVisibleLine() + shown)
        verticalScrollBar()->setValue(line - shown + 1);

    // The column's x comes from laying out the line, which can widen widest_, so the bars are
    // updated before the horizontal range is used.
    const QTextLine textLine = LineLayout(line).lineAt(0);
    const int x = textLine.isValid()
        ? static_cast<int>(std::lround(textLine.cursorToX(std::min(offset, lineEnd(line)) - lineStart(line))))
        : 0;
    UpdateScrollBars();
    QScrollBar* across = horizontalScrollBar();
    // The width available for text, at least 1 pixel so a tiny viewport still gives a usable
    // range.
    const int room = std::max(1, viewport()->width() - 2 * Margin);
    if (x < across->value())
        across->setValue(x);
    else if (x >= across->value() + room)
        across->setValue(x - room + 1);
}

QRect TextLinesView::characterRect(int offset) const
{
    const int line = lineOfOffset(offset);
    const int column = std::min(offset, lineEnd(line)) - lineStart(line);
    const QTextLine textLine = LineLayout(line).lineAt(0);
    const QPoint origin = LineOrigin(line);
    if (!textLine.isValid())
        return { origin, QSize(1, LineHeight()) };
    const qreal left = textLine.cursorToX(column);
    // The caret at a line's end gets a one-pixel-wide rectangle, and no rectangle is narrower than
    // one pixel.
    const qreal right = column < textLine.textLength() ? textLine.cursorToX(column + 1) : left + 1;
    return { origin.x() + static_cast<int>(left), origin.y(), std::max(1, static_cast<int>(right - left)),
        LineHeight() };
}

int TextLinesView::offsetAt(QPoint point) const
{
    // floor keeps a point above the top margin in row -1 rather than rounding to row 0: y 1 with
    // 16-pixel lines gives (1 - 4) / 16, floored to -1, and the line is then clamped to the text.
    const int row = static_cast<int>(std::floor(static_cast<double>(point.y() - Margin) / LineHeight()));
    const int line = std::clamp(firstVisibleLine() + row, 0, lineCount() - 1);
    const QTextLine textLine = LineLayout(line).lineAt(0);
    if (!textLine.isValid())
        return lineStart(line);
    const int column
        = textLine.xToCursor(point.x() - LineOrigin(line).x(), QTextLine::CursorBetweenCharacters);
    // The column is clamped to the line's text, so a click past a line's end lands just before its
    // line end.
    return lineStart(line) + std::clamp(column, 0, lineEnd(line) - lineStart(line));
}

bool TextLinesView::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Accepting the shortcut override keeps the Copy and Select All keys for this view, so
        // they reach keyPressEvent instead of a shortcut of the window.
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::SelectAll)) {
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void TextLinesView::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(viewport());
    // Without focus the selection is drawn in the inactive colours.
    const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
    painter.setPen(palette().color(group, QPalette::Text));
    const int start = selectionStart();
    const int end = selectionEnd();
    const int widestBefore = widest_;
    // One line beyond the count that fits covers a line only partly shown at the bottom.
    const int last = std::min(lineCount(), firstVisibleLine() + VisibleLineCount() + 1);
    for (int line = firstVisibleLine(); line < last; ++line) {
        QTextLayout& layout = LineLayout(line);
        QList<QTextLayout::FormatRange> selections;
        const int from = std::max(start, lineStart(line));
        const int to = std::min(end, lineEnd(line));
        // Only the part of the selection within this line's text is highlighted; its line end is
        // never drawn.
        if (from < to) {
            QTextLayout::FormatRange selected;
            selected.start = from - lineStart(line);
            selected.length = to - from;
            selected.format.setBackground(palette().brush(group, QPalette::Highlight));
            selected.format.setForeground(palette().brush(group, QPalette::HighlightedText));
            selections.append(selected);
        }
        layout.draw(&painter, LineOrigin(line), selections);
    }
    // Lines seen for the first time may be wider than any before: the horizontal bar learns it after this
    // paint, as a text box learns its width while it is scrolled.
    if (widest_ > widestBefore)
        QMetaObject::invokeMethod(
            this, [this] { UpdateScrollBars(); }, Qt::QueuedConnection);
}

void TextLinesView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void TextLinesView::scrollContentsBy(int /*dx*/, int /*dy*/)
{
    viewport()->update();
}

void TextLinesView::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        copy();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        event->accept();
        return;
    }
    // The keypad flag is dropped so the keys of the number pad act like the main ones.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    QScrollBar* down = verticalScrollBar();
    switch (event->key()) {
    case Qt::Key_Space:
        // Space pages down and Shift+Space pages up; other combinations go on to the base class.
        if (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier)
            break;
        down->triggerAction(modifiers == Qt::ShiftModifier ? QAbstractSlider::SliderPageStepSub
                                                           : QAbstractSlider::SliderPageStepAdd);
        event->accept();
        return;
    case Qt::Key_Home:
    case Qt::Key_End:
        if (modifiers != Qt::NoModifier && modifiers != Qt::ControlModifier)
            break;
        // The start or the end of the text comes into sight, from the left edge as far as its last line
        // is wide.
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
        if (event->key() == Qt::Key_Home) {
            down->triggerAction(QAbstractSlider::SliderToMinimum);
        } else {
            down->triggerAction(QAbstractSlider::SliderToMaximum);
            ensureVisible(characterCount());
        }
        event->accept();
        return;
    default:
        break;
    }
    // Arrows and the page keys scroll; anything else goes on to the dialog.
    QAbstractScrollArea::keyPressEvent(event);
}

void TextLinesView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const int offset = offsetAt(event->position().toPoint());
    // Shift extends the selection from the existing anchor; a plain click starts a new, empty one.
    if (event->modifiers() & Qt::ShiftModifier)
        position_ = offset;
    else
        anchor_ = position_ = offset;
    dragging_ = true;
    SelectionChanged();
}

void TextLinesView::mouseMoveEvent(QMouseEvent* event)
{
    // Moves without the left button, or after a press that started no drag, change nothing.
    if (!dragging_ || !(event->buttons() & Qt::LeftButton))
        return;
    const QPoint point = event->position().toPoint();
    // Dragging past an edge scrolls on towards it.
    if (point.y() < 0)
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (point.y() > viewport()->height())
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    if (point.x() < 0)
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (point.x() > viewport()->width())
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    position_ = offsetAt(point);
    SelectionChanged();
}

void TextLinesView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !dragging_)
        return;
    dragging_ = false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Where the system has a primary selection, a finished drag selection is put there as well.
    if (selectionStart() < selectionEnd() && clipboard->supportsSelection())
        clipboard->setText(selectedText(), QClipboard::Selection);
}

void TextLinesView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int offset = offsetAt(event->position().toPoint());
    const int line = lineOfOffset(offset);
    const QString shown = lineText(line);
    // The word around the clicked column is selected: clicking "foo bar" at column 5 selects 4 to
    // 7.
    const auto [from, to] = BoundariesAround(shown, offset - lineStart(line), QTextBoundaryFinder::Word);
    select(lineStart(line) + from, lineStart(line) + to);
    // A double click ends the drag its first press started, so moving the mouse afterwards keeps
    // the word selection.
    dragging_ = false;
}

void TextLinesView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    QAction* copying = menu.addAction(QStringLiteral("&Copy"), this, &TextLinesView::copy);
    copying->setShortcut(QKeySequence::Copy);
    // Copy is offered only for a non-empty selection, and Select All only for non-empty text.
    copying->setEnabled(selectionStart() < selectionEnd());
    QAction* all = menu.addAction(QStringLiteral("Select All"), this, &TextLinesView::selectAll);
    all->setShortcut(QKeySequence::SelectAll);
    all->setEnabled(characterCount() > 0);
    menu.exec(event->globalPos());
}

void TextLinesView::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // Layouts and the widest width depend on the font, so all are made again.
        ForgetLayouts();
        UpdateScrollBars();
    }
}

QTextLayout& TextLinesView::LineLayout(int line) const
{
    if (const auto found = layouts_.find(line); found != layouts_.end())
        return *found->second;
    // A full cache is emptied at once rather than trimmed; the lines in view are laid out again as
    // they are painted.
    if (layouts_.size() >= KeptLayouts)
        layouts_.clear();
    // With the viewport as paint device, the layout measures text at the viewport's resolution.
    auto layout = std::make_unique<QTextLayout>(lineText(line), font(), viewport());
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(QTextOption::NoWrap);
    option.setTabStopDistance(TabStop);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine textLine = layout->createLine();
    if (textLine.isValid()) {
        // An unbounded width with no wrapping keeps each line on a single text line.
        textLine.setLineWidth(UnboundedWidth);
        textLine.setPosition(QPointF(0, 0));
        // widest_ only grows while layouts are kept; ForgetLayouts sets it back to 0.
        widest_ = std::max(widest_, static_cast<int>(std::ceil(textLine.naturalTextWidth())));
    }
    layout->endLayout();
    ++laidOut_;
    // The layout lives in a unique_ptr, so the reference stays valid as the map grows, until the
    // cache is cleared.
    return *layouts_.emplace(line, std::move(layout)).first->second;
}

int TextLinesView::LineHeight() const
{
    // At least 1, as line counts are divided by it.
    return std::max(1, fontMetrics().height());
}

int TextLinesView::VisibleLineCount() const
{
    // Lines that fit wholly below the top margin, at least one: a 100-pixel viewport with 16-pixel
    // lines shows (100 - 4) / 16 = 6.
    return std::max(1, (viewport()->height() - Margin) / LineHeight());
}

QPoint TextLinesView::LineOrigin(int line) const
{
    // Lines are placed relative to the first visible line, and the text is shifted left by the
    // horizontal scroll.
    return { Margin - horizontalScrollBar()->value(), Margin + (line - firstVisibleLine()) * LineHeight() };
}

void TextLinesView::UpdateScrollBars()
{
    const int shown = VisibleLineCount();
    QScrollBar* down = verticalScrollBar();
    // The range is in lines: with 50 lines and 6 in view it runs from 0 to 44, where the last page
    // fills the view.
    down->setRange(0, std::max(0, lineCount() - shown));
    down->setPageStep(shown);
    down->setSingleStep(1);
    QScrollBar* across = horizontalScrollBar();
    const int room = viewport()->width();
    // The horizontal range is in pixels: the widest line plus both margins, less the viewport
    // width, and never below 0.
    across->setRange(0, std::max(0, widest_ + 2 * Margin - room));
    across->setPageStep(room);
    across->setSingleStep(std::max(1, fontMetrics().averageCharWidth() * 2));
}

void TextLinesView::SelectionChanged()
{
    viewport()->update();
    if (!QAccessible::isActive())
        return;
    QAccessibleTextSelectionEvent selected(this, selectionStart(), selectionEnd());
    // The cursor is the moving end of the selection, not its start.
    selected.setCursorPosition(position_);
    QAccessible::updateAccessibility(&selected);
}

void TextLinesView::ForgetLayouts()
{
    layouts_.clear();
    // widest_ describes only the lines laid out, so it is reset together with them.
    widest_ = 0;
}

} // namespace sorlent
