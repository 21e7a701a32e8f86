/*
 * Shows a message in a modal QMessageBox and maps the clicked button back to an answer. ChoicesOf
 * gives the buttons of a set. DefaultOf picks the Enter button and the list's last entry the
 * Escape button, while IconOf and TextOf convert the icon and the text. Show builds the box from
 * these and runs it.
 */
#include "platform/qt/QtMessageBoxService.h"

#include "platform/qt/Windows1252.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStringDecoder>

#include <algorithm>
#include <span>

namespace sorlent {

namespace {

struct Choice
{
    QMessageBox::StandardButton Button;
    MsgAnswer Answer;
};

/// The buttons of each set in their order; the last answers Escape.
std::span<const Choice> ChoicesOf(MsgButtons buttons)
{
    // The arrays are static, so the returned spans stay valid after the call.
    static constexpr Choice ok[] = { { QMessageBox::Ok, MsgAnswer::OK } };
    static constexpr Choice okCancel[]
        = { { QMessageBox::Ok, MsgAnswer::OK }, { QMessageBox::Cancel, MsgAnswer::Cancel } };
    static constexpr Choice yesNo[]
        = { { QMessageBox::Yes, MsgAnswer::Yes }, { QMessageBox::No, MsgAnswer::No } };
    static constexpr Choice yesNoCancel[] = { { QMessageBox::Yes, MsgAnswer::Yes },
        { QMessageBox::No, MsgAnswer::No }, { QMessageBox::Cancel, MsgAnswer::Cancel } };
    switch (buttons) {
    // OK breaks out to the return below the switch, which also catches any value not listed.
    case MsgButtons::OK:
        break;
    case MsgButtons::OKCancel:
        return okCancel;
    case MsgButtons::YesNo:
    case MsgButtons::YesNoDefaultNo:
        return yesNo;
    case MsgButtons::YesNoCancel:
        return yesNoCancel;
    }
    return ok;
}

/// The button Enter presses: the first, or No where Yes would lose something.
QMessageBox::StandardButton DefaultOf(MsgButtons buttons)
{
    return buttons == MsgButtons::YesNoDefaultNo ? QMessageBox::No : ChoicesOf(buttons).front().Button;
}

QMessageBox::Icon IconOf(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::None:
        break;
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::Warning:
        return QMessageBox::Warning;
    case MsgIcon::Critical:
        return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

QString TextOf(std::string_view text)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString decoded = utf8.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    // Text that is not valid UTF-8 is decoded again as windows-1252, so one-byte text shows its
    // accented letters instead of replacement characters.
    return utf8.hasError() ? FromWindows1252(text) : decoded;
}

} // namespace

MsgAnswer QtMessageBoxService::Show(
    std::string_view text, MsgButtons buttons, MsgIcon icon, std::string_view caption)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(TextOf(caption.empty() ? ProgramTitle : caption));
    box.setTextFormat(Qt::PlainText);
    box.setText(TextOf(text));
    box.setIcon(IconOf(icon));

    const auto choices = ChoicesOf(buttons);
    for (const auto& choice : choices)
        box.addButton(choice.Button);
    box.setDefaultButton(DefaultOf(buttons));
    box.setEscapeButton(choices.back().Button);

    box.exec();
    // A click that matches no choice falls back to the last answer, the same one Escape gives.
    const auto clicked = box.standardButton(box.clickedButton());
    const auto chosen = std::find_if(
        choices.begin(), choices.end(), [clicked](const Choice& choice) { return choice.Button == clicked; });
    return chosen != choices.end() ? chosen->Answer : choices.back().Answer;
}

} // namespace sorlent
