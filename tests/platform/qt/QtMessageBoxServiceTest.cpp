/*
 * Drives the Qt message box service through real dialogs. Each test shows a box, lets a timer act
 * on it as a user would and checks the answer that Show returns. A table pairs button sets with
 * Enter, Escape, closing the window or a click. A further test reads back the title, text, format
 * and icon the box was given.
 */
#include "platform/qt/QtMessageBoxService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace sorlent {
namespace {

/// Shows a message through the service and, once the box is up, hands it to `act`, which must close it.
MsgAnswer ShowAndAct(std::string_view text, MsgButtons buttons, std::string_view caption,
    const std::function<void(QMessageBox&)>& act)
{
    // Show blocks in the box's own event loop, so the 1 ms timer started beforehand is what
    // reaches the box. acted keeps the timer from acting twice, and act must close the box, or
    // Show never returns.
    bool acted = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box && !acted) {
            acted = true;
            act(*box);
        }
    });
    poll.start(1);
    QtMessageBoxService service;
    const MsgAnswer answer = service.Show(text, buttons, MsgIcon::Question, caption);
    // Fails if the box never became the active modal widget while Show ran.
    EXPECT_TRUE(acted);
    return answer;
}

struct AnswerCase
{
    const char* Name;
    MsgButtons Buttons;
    std::function<void(QMessageBox&)> Act;
    MsgAnswer Expected;
};

void PrintTo(const AnswerCase& row, std::ostream* out)
{
    *out << row.Name;
}

void PressEnter(QMessageBox& box)
{
    QTest::keyClick(&box, Qt::Key_Return);
}
void PressEscape(QMessageBox& box)
{
    QTest::keyClick(&box, Qt::Key_Escape);
}
std::function<void(QMessageBox&)> Click(QMessageBox::StandardButton button)
{
    return [button](QMessageBox& box) { box.button(button)->click(); };
}
void CloseWindow(QMessageBox& box)
{
    box.close();
}

class MessageBoxAnswer : public testing::TestWithParam<AnswerCase>
{ };

TEST_P(MessageBoxAnswer, isTheDefaultButtonWithEnterAndTheLastWithEscape)
{
    EXPECT_EQ(ShowAndAct("Question?", GetParam().Buttons, "", GetParam().Act), GetParam().Expected);
}

// Enter gives the default button, which is the first one except in YesNoDefaultNo. Escape gives
// Cancel when there is one and No otherwise, and with OK alone both keys give OK. Closing an
// OK/Cancel window answers Cancel.
INSTANTIATE_TEST_SUITE_P(Table, MessageBoxAnswer,
    testing::Values(AnswerCase { "okEnter", MsgButtons::OK, PressEnter, MsgAnswer::OK },
        AnswerCase { "okEscape", MsgButtons::OK, PressEscape, MsgAnswer::OK },
        AnswerCase { "okCancelEnter", MsgButtons::OKCancel, PressEnter, MsgAnswer::OK },
        AnswerCase { "okCancelEscape", MsgButtons::OKCancel, PressEscape, MsgAnswer::Cancel },
        AnswerCase { "okCancelClose", MsgButtons::OKCancel, CloseWindow, MsgAnswer::Cancel },
        AnswerCase { "yesNoEnter", MsgButtons::YesNo, PressEnter, MsgAnswer::Yes },
        AnswerCase { "yesNoEscape", MsgButtons::YesNo, PressEscape, MsgAnswer::No },
        AnswerCase { "yesNoClickNo", MsgButtons::YesNo, Click(QMessageBox::No), MsgAnswer::No },
        AnswerCase { "yesNoCancelClickNo", MsgButtons::YesNoCancel, Click(QMessageBox::No), MsgAnswer::No },
        AnswerCase { "yesNoCancelEscape", MsgButtons::YesNoCancel, PressEscape, MsgAnswer::Cancel },
        AnswerCase { "yesNoDefaultNoEnter", MsgButtons::YesNoDefaultNo, PressEnter, MsgAnswer::No },
        AnswerCase { "yesNoDefaultNoEscape", MsgButtons::YesNoDefaultNo, PressEscape, MsgAnswer::No },
        AnswerCase {
            "yesNoDefaultNoClickYes", MsgButtons::YesNoDefaultNo, Click(QMessageBox::Yes), MsgAnswer::Yes }),
    [](const testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.Name); });

TEST(QtMessageBoxService, showsTheTextAsPlainTextUnderTheProgramTitleWhenNoCaptionIsGiven)
{
    QString title, text;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    const auto look = [&](QMessageBox& box) {
        title = box.windowTitle();
        text = box.text();
        format = box.textFormat();
        icon = box.icon();
        box.accept();
    };
    // The angle brackets and tags must come back unchanged, shown as plain text rather than
    // rendered.
    ShowAndAct("<b>Close <Clipboard>?</b>", MsgButtons::OK, "", look);
    EXPECT_EQ(title, "Morrowind Sorlent Editor");
    EXPECT_EQ(text, "<b>Close <Clipboard>?</b>");
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(icon, QMessageBox::Question);

    // The first byte is not valid UTF-8, so the whole text is read as windows-1252, and even the
    // valid pair after it becomes two characters.
    ShowAndAct("Caf\xE9 \xC3\xA9", MsgButtons::OK, "Own caption", look);
    EXPECT_EQ(title, "Own caption");
    EXPECT_EQ(text, QString::fromUtf8("Café Ã©")) << "no valid UTF-8: read as windows-1252";
    ShowAndAct("Caf\xC3\xA9", MsgButtons::OK, "", look);
    EXPECT_EQ(text, QString::fromUtf8("Café"));
}

} // namespace
} // namespace sorlent
