/*
 * A modal dialog for editing a windows-1252 text value. The constructor keeps both the given bytes
 * and the text as the editor shows it, and shows colour keying and HTML preview only when an HTML
 * background applies. Text gives back the given bytes when nothing changed, else the edit
 * re-encoded with the original line break; accept refuses text windows-1252 cannot hold.
 */
#include "controls/frmEditText.h"

#include "app/ApplicationState.h"
#include "app/HandlerGuard.h"
#include "app/Twips.h"
#include "controls/ColorKeying.h"
#include "controls/HtmlPreview.h"
#include "platform/MessageBoxService.h"
#include "platform/qt/Windows1252.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QVBoxLayout>

namespace sorlent {

namespace {

const QSize ClientSize(Twips(7635), Twips(6615));
const QColor TagColour(0, 0, 255);
const QColor TextColour(0, 0, 0);

/// The first line break of `text` ("\r\n", "\n" or "\r"), or CR LF, as the data files spell it, when the
/// text has none.
QString LineBreakOf(std::string_view text)
{
    // Example: "a\nb\r\nc" finds '\n' first and gives "\n"; "a\r\nb" gives CR LF; a lone "\r"
    // gives "\r".
    const auto at = text.find_first_of("\r\n");
    if (at == std::string_view::npos || text.substr(at, 2) == "\r\n")
        return QStringLiteral("\r\n");
    return QString(QLatin1Char(text[at]));
}

QPushButton* Button(const char* name, const QString& caption, QWidget* owner)
{
    auto* button = new QPushButton(caption, owner);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

} // namespace

frmEditText::frmEditText(const ApplicationState& state, std::string text,
    std::optional<std::string> htmlBackground, QWidget* owner)
    : QDialog(owner)
    , state_(state)
    , givenText_(std::move(text))
    , htmlBackground_(std::move(htmlBackground))
{
    setObjectName(QStringLiteral("frmEditText"));
    setWindowTitle(QStringLiteral("Edit Text"));

    txtText = new QPlainTextEdit(this);
    txtText->setObjectName(QStringLiteral("txtText"));
    txtText->setAccessibleName(QStringLiteral("Text"));
    // Tab moves on to the buttons, so the window can be worked from the keyboard alone.
    txtText->setTabChangesFocus(true);

    cmdHighlight = Button("cmdHighlight", QStringLiteral("&Refresh Color Keying"), this);
    cmdHTML = Button("cmdHTML", QStringLiteral(" Preview HTML"), this);
    cmdHTML->setIcon(
        QIcon::fromTheme(QStringLiteral("text-html"), style()->standardIcon(QStyle::SP_FileIcon)));
    cmdOK = Button("cmdOK", QStringLiteral("OK "), this);
    cmdOK->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    cmdCancel = Button("cmdCancel", QStringLiteral("&Cancel"), this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdHighlight);
    buttons->addStretch();
    buttons->addWidget(cmdHTML);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Twips(225), Twips(255), Twips(270), Twips(210));
    layout->addWidget(txtText);
    layout->addLayout(buttons);

    // The sizes are twips turned into pixels; the dialog is fixed in size and centred on the
    // owner's screen, or on its own without an owner.
    setFixedSize(ClientSize);
    if (const auto* shownOn = owner ? owner->screen() : screen())
        move(shownOn->availableGeometry().center() - rect().center());

    connect(
        cmdHighlight, &QPushButton::clicked, this, [this] { RunHandler([this] { ApplyColorKeying(); }); });
    connect(cmdHTML, &QPushButton::clicked, this, [this] { RunHandler([this] { cmdHTML_Click(); }); });
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    // Escape and the close box reject the dialog as Cancel does.
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    txtText->setPlainText(FromWindows1252(givenText_));
    // Read back from the editor rather than converted here, since the editor may hold the text
    // otherwise than the given bytes, its line breaks for one; Text compares with this to tell
    // whether the user changed anything.
    loadedText_ = txtText->toPlainText();
    cmdHighlight->setVisible(htmlBackground_.has_value());
    cmdHTML->setVisible(htmlBackground_.has_value());
    if (htmlBackground_)
        ApplyColorKeying();
    // The text is what the window is for: typing starts there, not on the first button.
    txtText->setFocus();
}

std::string frmEditText::Text() const
{
    auto shown = txtText->toPlainText();
    // Unchanged text returns the exact given bytes, so nothing the round trip through the editor
    // would alter is touched.
    if (shown == loadedText_)
        return givenText_;
    // The editor yields '\n' breaks; each becomes the break the given text used, or CR LF when it
    // had none.
    return ToWindows1252(shown.replace(QLatin1Char('\n'), LineBreakOf(givenText_)));
}

void frmEditText::accept()
{
    // Checking here keeps the dialog open with the focus on the text, so text holding a character
    // windows-1252 lacks is never accepted.
    if (const QString shown = txtText->toPlainText(); !ToWindows1252Checked(shown)) {
        ShowMessage(Windows1252RefusalMessage(shown));
        txtText->setFocus();
        return;
    }
    QDialog::accept();
}

void frmEditText::ApplyColorKeying()
{
    // A cursor of its own, so the user's cursor and selection stay where they are; one undo step.
    QTextCursor keying(txtText->document());
    keying.beginEditBlock();
    keying.select(QTextCursor::Document);
    QTextCharFormat colour;
    colour.setForeground(TextColour);
    // All text is first reset to the plain colour, then each span TagSpans finds is painted in
    // TagColour, so a second run after edits recolours from scratch.
    keying.mergeCharFormat(colour);
    colour.setForeground(TagColour);
    for (const auto& span : TagSpans(txtText->toPlainText())) {
        keying.setPosition(span.Start);
        keying.setPosition(span.Start + span.Length, QTextCursor::KeepAnchor);
        keying.mergeCharFormat(colour);
    }
    keying.endEditBlock();
}

void frmEditText::cmdHTML_Click()
{
    // Previews the text as Text would return it; without a background the button is hidden, so the
    // empty default is not shown.
    PreviewHtml(state_, Text(), htmlBackground_.value_or(std::string()));
}

std::string ShowEditText(const ApplicationState& state, const std::string& text, std::string_view recordType,
    std::string_view subrecordType, std::string_view propertyKey, QWidget* owner)
{
    // The HTML background comes from the format template by record, subrecord and property key;
    // when there is none the HTML buttons stay hidden.
    frmEditText dialog(
        state, text, HtmlBackground(*state.FormatTemplate, recordType, subrecordType, propertyKey), owner);
    return dialog.exec() == QDialog::Accepted ? dialog.Text() : text;
}

} // namespace sorlent
