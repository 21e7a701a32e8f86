#pragma once

#include <QAbstractScrollArea>
#include <QString>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class QTextLayout;

namespace sorlent {

/// A read-only view of a long text, such as the dump of a whole data file. It lays out only the lines in
/// sight, so a text of a hundred thousand lines shows at once, where a text document would first build a
/// block for every line; text of the core in a single-byte code page is kept as it is and only what is
/// shown, copied or read out is converted. Lines end at CR LF, LF or CR and are never wrapped. The reader
/// selects with the mouse (a drag, Shift+click, a double-click for a word), selects all and copies with the
/// keyboard or the context menu, and scrolls with the keys, the wheel and the scroll bars; a screen reader
/// reads the text, its lines and the selection.
class TextLinesView final : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit TextLinesView(QWidget* parent = nullptr);
    ~TextLinesView() override;

    /// Shows `text` from its first line, with nothing selected.
    void setPlainText(QString text);
    /// Shows text of the core as ShellText reads it: valid UTF-8 as UTF-8, anything else as windows-1252.
    /// Text that is not UTF-8 beyond ASCII has one character per byte and is kept as bytes.
    void setCoreText(std::string text);
    void clear();
    /// The whole text as given (single-byte text converted the first time it is asked for).
    [[nodiscard]] const QString& text() const;
    /// How many characters the text has.
    [[nodiscard]] int characterCount() const;
    /// The characters from `start` up to `end`.
    [[nodiscard]] QString textRange(int start, int end) const;

    [[nodiscard]] int lineCount() const { return static_cast<int>(lineStarts_.size()); }
    /// The text of a line, without its line end.
    [[nodiscard]] QString lineText(int line) const;
    [[nodiscard]] int lineStart(int line) const { return lineStarts_[static_cast<std::size_t>(line)]; }
    /// The offset just before the line end of `line`.
    [[nodiscard]] int lineEnd(int line) const { return lineEnds_[static_cast<std::size_t>(line)]; }
    /// The line that holds `offset`; an offset inside a line end belongs to the line it ends.
    [[nodiscard]] int lineOfOffset(int offset) const;
    [[nodiscard]] int firstVisibleLine() const;
    /// How many lines have been laid out since the text was set: only those that came into sight.
    [[nodiscard]] int laidOutLineCount() const { return laidOut_; }

    /// Selects from `anchor` to `position` (either order); the position is where the cursor stands.
    void select(int anchor, int position);
    void selectAll();
    [[nodiscard]] int selectionStart() const;
    [[nodiscard]] int selectionEnd() const;
    [[nodiscard]] int cursorPosition() const { return position_; }
    /// The selected text, its lines joined by LF as the clipboard takes them.
    [[nodiscard]] QString selectedText() const;
    /// Puts the selected text on the clipboard; nothing selected leaves the clipboard as it was.
    void copy() const;

    /// Scrolls the least that brings `offset` into sight.
    void ensureVisible(int offset);
    /// Where the character at `offset` is drawn, in viewport coordinates.
    [[nodiscard]] QRect characterRect(int offset) const;
    /// The offset of the character boundary nearest to `point`, in viewport coordinates.
    [[nodiscard]] int offsetAt(QPoint point) const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    /// The layout of one line, made when the line first comes into sight.
    QTextLayout& LineLayout(int line) const;
    [[nodiscard]] int LineHeight() const;
    [[nodiscard]] int VisibleLineCount() const;
    [[nodiscard]] QPoint LineOrigin(int line) const;
    void UpdateScrollBars();
    void SelectionChanged();
    void ForgetLayouts();
    /// Finds the lines of the text just set, shows it from the top and tells a screen reader, which is
    /// given `previous`, the text shown before.
    void TextChanged(const QString& previous);

    /// The text in UTF-16; for single-byte text, empty until text() converts it.
    mutable QString text_;
    /// Single-byte (windows-1252) text, one character per byte; empty for UTF-16 text.
    std::string bytes_;
    /// Whether text_ holds the text: always for UTF-16 text, for single-byte text once converted.
    mutable bool converted_ = true;
    std::vector<int> lineStarts_;
    std::vector<int> lineEnds_;
    int anchor_ = 0;
    int position_ = 0;
    bool dragging_ = false;
    mutable std::unordered_map<int, std::unique_ptr<QTextLayout>> layouts_;
    mutable int widest_ = 0;
    mutable int laidOut_ = 0;
};

} // namespace sorlent
