#pragma once

#include <QDialog>
#include <QString>

#include <optional>
#include <string>
#include <string_view>

class QPlainTextEdit;
class QPushButton;

namespace sorlent {

class ApplicationState;

/// The window "Edit Text": one long text of the record form (a book's body) in a plain-text box. For a
/// book-text field (`htmlBackground` given) the markup is keyed in colour, on opening and on request
/// (typing does not re-key), and the text can be previewed as a web page. Only OK takes the text.
class frmEditText final : public QDialog
{
    Q_OBJECT

public:
    /// `text` is windows-1252, as the data file holds it. `htmlBackground` is the preview page's
    /// background for a book-text field, nothing for plain text.
    frmEditText(const ApplicationState& state, std::string text, std::optional<std::string> htmlBackground,
        QWidget* owner = nullptr);

    /// The text in the box as windows-1252. While it is unchanged that is the given text byte for byte;
    /// once edited, its line breaks are spelled as in the given text (CR LF when it has none).
    [[nodiscard]] std::string Text() const;

    /// Keys the markup: every tag from "<" through the next ">" (or the end) blue, everything else black.
    /// Only colours change; the text and the selection stay as they are.
    void ApplyColorKeying();

    /// OK: takes the text, unless the data file's code page cannot hold it whole; then a message names
    /// the characters it lacks and the window stays open with the text.
    void accept() override;

private:
    void cmdHTML_Click();

    const ApplicationState& state_;
    const std::string givenText_;
    const std::optional<std::string> htmlBackground_;
    /// The given text as the box gives it back (the box spells every line break as a line feed).
    QString loadedText_;

    QPlainTextEdit* txtText = nullptr;
    QPushButton* cmdHighlight = nullptr;
    QPushButton* cmdHTML = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};

/// Shows "Edit Text" modally over `owner` for the field REC.SUB.PROP holding `text` (windows-1252) and
/// returns the edited text after OK, `text` itself after Cancel. Whether the field holds book text, and
/// its page background, are read from the format template on each call.
[[nodiscard]] std::string ShowEditText(const ApplicationState& state, const std::string& text,
    std::string_view recordType, std::string_view subrecordType, std::string_view propertyKey,
    QWidget* owner);

} // namespace sorlent
