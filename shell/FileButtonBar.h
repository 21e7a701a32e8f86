#pragma once

#include <QList>
#include <QWidget>

#include <string>
#include <string_view>

class QAbstractButton;
class QButtonGroup;
class QIcon;
class QToolButton;

namespace sorlent {

class FlowLayout;

/// The file-button bar `Toolbar1`: one button per open file, each holding the file's key. The buttons form
/// one group, so pressing one releases the others; a button is pressed by a click or by Press.
class FileButtonBar final : public QWidget
{
    Q_OBJECT

public:
    explicit FileButtonBar(QWidget* parent = nullptr);

    /// Appends a button showing picture number `image` of the bar's pictures; the caption is shown as it
    /// is (an ampersand is no mnemonic).
    QToolButton* AddButton(
        const QString& caption, std::string_view key, int image, const QIcon& icon, const QString& toolTip);
    /// Removes every button.
    void RemoveAll();

    [[nodiscard]] const QList<QToolButton*>& Buttons() const noexcept { return buttons_; }
    /// The pressed button; none when no button is pressed.
    [[nodiscard]] QToolButton* Pressed() const;
    /// The button whose key equals `key` exactly (capitals count); none when there is none.
    [[nodiscard]] QToolButton* Find(std::string_view key) const;
    /// Presses `button` and releases the others; none releases every button.
    void Press(QToolButton* button);

    /// The key a button was added with.
    [[nodiscard]] static std::string Key(const QAbstractButton* button);
    /// The picture number a button was added with.
    [[nodiscard]] static int Image(const QAbstractButton* button);
    /// A button's caption as given to AddButton or SetCaption.
    [[nodiscard]] static QString Caption(const QAbstractButton* button);
    static void SetCaption(QToolButton* button, const QString& caption);

    /// Off: the buttons stand in one row, cut off at the right edge. On: they continue on further rows.
    void SetWrap(bool wrap);
    [[nodiscard]] bool Wrap() const;

    /// The width of the widest button; 0 without buttons.
    [[nodiscard]] int ButtonWidth() const;
    /// The left edge of the last button when every button stands in one row.
    [[nodiscard]] int LastButtonLeft() const;

signals:
    /// The user pressed `button`.
    void ButtonClicked(QToolButton* button);

private:
    FlowLayout* layout_;
    QButtonGroup* group_;
    QList<QToolButton*> buttons_;
};

} // namespace sorlent
