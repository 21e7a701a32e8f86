/*
 * Exercises the text editing window through ShowEditText, with ModalDriver acting once on each
 * window opened and the launcher's result returned. The fixture marks BOOK.TEXT.BookText as an
 * HTML field with a page background and collects messages. It also swaps the platform file opener
 * for one that records each path and answers with openerAccepts_. The tests cover the text
 * returned on OK and on each way of closing, the code-page check, which fields get tag colouring
 * and preview, and how a preview page is written, opened and reported when either step fails.
 */
#include "controls/frmEditText.h"
#include "app/ApplicationState.h"
#include "platform/FileOpener.h"
#include "support/ModalDriver.h"
#include "support/ScriptedMessageService.h"
#include "support/TempDir.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <fstream>

namespace sorlent::test {
namespace {

QPlainTextEdit* TextBox(QDialog& dialog)
{
    // Null if the window has no text box of that name.
    return dialog.findChild<QPlainTextEdit*>(QStringLiteral("txtText"));
}

QPushButton* ButtonOf(QDialog& dialog, const char* name)
{
    return dialog.findChild<QPushButton*>(QString::fromLatin1(name));
}

/// The colour of each character of the box: "b" blue, "k" black, "-" none set.
std::string Colours(QPlainTextEdit& box)
{
    std::string colours;
    // characterCount includes the closing paragraph separator, so one less covers only the text's
    // own characters.
    const auto length = box.document()->characterCount() - 1;
    for (int position = 0; position < length; ++position) {
        QTextCursor cursor(box.document());
        cursor.setPosition(position);
        // With one character selected, charFormat reports that character's own format.
        cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
        const auto brush = cursor.charFormat().foreground();
        // A character whose format sets no foreground is "-", which is how plain fields show.
        if (brush.style() == Qt::NoBrush)
            colours += '-';
        else if (brush.color() == QColor(0, 0, 255))
            colours += 'b';
        else if (brush.color() == QColor(0, 0, 0))
            colours += 'k';
        else
            colours += '?';
    }
    return colours;
}

/// Types `keys` at the end of the box, as the user does ("\n" as the Enter key).
void TypeAtEnd(QDialog& dialog, const QString& keys)
{
    auto* box = TextBox(dialog);
    box->moveCursor(QTextCursor::End);
    for (const QChar key : keys) {
        // Enter is sent as Return so the box inserts its own line break, and every other character
        // goes as a key event carrying its text.
        if (key == u'\n')
            QTest::keyClick(box, Qt::Key_Return);
        else
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(key), Qt::NoModifier);
    }
}

class EditTextTest : public testing::Test
{
protected:
    EditTextTest()
    {
        // A return of 0 from SetVar is taken as success; the value is the background image the
        // preview page later carries.
        EXPECT_EQ(state_.FormatTemplate->SetVar("@HTML", "BOOK.TEXT.BookText", "BookPage.bmp"), 0);
    }

    /// Shows the window for `text` of the field BOOK.TEXT.`property` and acts on it with `act`, which
    /// closes it; returns what the launcher returned.
    std::string Edit(const std::string& text, const char* property, const std::function<void(QDialog&)>& act)
    {
        // Acted() of 1 shows that the launcher opened exactly one window and act ran on it.
        ModalDriver<frmEditText> driver(act);
        auto edited = ShowEditText(state_, text, "BOOK", "TEXT", property, nullptr);
        EXPECT_EQ(driver.Acted(), 1);
        return edited;
    }

    TempDir folder_;
    ApplicationState state_ { folder_.Path() };
    ScriptedMessageService messages_;
    std::vector<std::filesystem::path> opened_;
    // Read by the opener at each call, so a test may change it before acting.
    bool openerAccepts_ = true;
    // Installed for the fixture's lifetime, it records every path the window asks to open.
    ScopedFileOpener opener_ { [this](const std::filesystem::path& file) {
        opened_.push_back(file);
        return openerAccepts_;
    } };
};

TEST_F(EditTextTest, okReturnsTheEditedTextWithTheLineBreaksOfTheGivenText)
{
    const struct
    {
        const char* Name;
        std::string Given;
        QString Typed;
        std::string Returned;
    } cases[] = {
        { "unchanged text keeps every byte", "a\rb\r\nc\nd \x81", {}, "a\rb\r\nc\nd \x81" },
        { "CR LF", "one\r\ntwo", QStringLiteral("\nthree"), "one\r\ntwo\r\nthree" },
        { "line feeds", "one\ntwo", QStringLiteral("\nthree"), "one\ntwo\nthree" },
        { "no line break yet", "one", QStringLiteral("\ntwo"), "one\r\ntwo" },
        { "windows-1252", "caf", QStringLiteral("\u00e9 \u20ac"), "caf\xE9 \x80" },
    };
    // An untouched text comes back byte for byte, lone CR included. An added line break follows
    // the given text: CR LF when that text uses CR LF or has no break, and LF when it uses LF.
    // Typed letters come back as windows-1252 bytes.
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Name);
        EXPECT_EQ(Edit(each.Given, "Name",
                      [&](QDialog& dialog) {
                          TypeAtEnd(dialog, each.Typed);
                          ButtonOf(dialog, "cmdOK")->click();
                      }),
            each.Returned);
    }
    EXPECT_TRUE(messages_.Messages.empty());
}

TEST_F(EditTextTest, okRefusesATextTheCodePageCannotHoldAndKeepsTheWindowOpenWithIt)
{
    // Latin letters the code page holds, mixed with three characters it does not.
    const QString pasted = QString::fromUtf8("\u00DCn\u00EF \u65E5\u672C \u2603 \u00DEorn");
    EXPECT_EQ(Edit("given", "Name",
                  [&](QDialog& dialog) {
                      TextBox(dialog)->setPlainText(pasted);
                      ButtonOf(dialog, "cmdOK")->click();
                      EXPECT_TRUE(dialog.isVisible()) << "the text is still there to be mended";
                      EXPECT_EQ(TextBox(dialog)->toPlainText(), pasted);
                      // One message lists each character the code page lacks with its code point,
                      // in text order.
                      ASSERT_EQ(messages_.Texts(),
                          std::vector<std::string> { "The text was not changed: the file's code page "
                                                     "(windows-1252) has no \u65E5 (U+65E5), \u672C "
                                                     "(U+672C), \u2603 (U+2603)." });
                      // Mended, the letters the code page holds are taken.
                      TextBox(dialog)->setPlainText(QString::fromUtf8("\u00DCn\u00EF \u00DEorn"));
                      ButtonOf(dialog, "cmdOK")->click();
                  }),
        "\xDCn\xEF \xDEorn");
    // The accepted second OK adds no message.
    EXPECT_EQ(messages_.Texts().size(), 1U);
}

TEST_F(EditTextTest, typingStartsInTheTextWhenTheWindowOpens)
{
    for (const char* property : { "BookText", "Name" }) {
        SCOPED_TRACE(property);
        EXPECT_EQ(Edit("text", property,
                      [](QDialog& dialog) {
                          // Focus is checked for an HTML field and a plain one alike.
                          EXPECT_EQ(dialog.focusWidget(), dialog.findChild<QPlainTextEdit*>("txtText"));
                          dialog.reject();
                      }),
            "text");
    }
}

TEST_F(EditTextTest, cancelEscapeAndTheCloseBoxReturnTheGivenText)
{
    // Each closing comes after typing, so getting the given text back shows the edit is discarded.
    const std::pair<const char*, std::function<void(QDialog&)>> closings[] = {
        { "Cancel", [](QDialog& dialog) { ButtonOf(dialog, "cmdCancel")->click(); } },
        { "Escape", [](QDialog& dialog) { QTest::keyClick(TextBox(dialog), Qt::Key_Escape); } },
        { "close box", [](QDialog& dialog) { dialog.close(); } },
    };
    for (const auto& [name, close] : closings) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Edit("given\r\ntext", "BookText",
                      [&](QDialog& dialog) {
                          TypeAtEnd(dialog, QStringLiteral(" changed"));
                          close(dialog);
                      }),
            "given\r\ntext");
    }
}

TEST_F(EditTextTest, onlyBookTextFieldsOfferKeyingAndPreview)
{
    const struct
    {
        const char* Record;
        const char* Property;
        bool Html;
    } cases[] = {
        { "BOOK", "BookText", true },
        { "book", "BOOKTEXT", true },
        { "BOOK", "Name", false },
        { "", "BookText", false },
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(std::string(each.Record) + ".TEXT." + each.Property);
        bool keying = false, preview = false;
        std::string colours;
        ModalDriver<frmEditText> driver([&](QDialog& dialog) {
            keying = ButtonOf(dialog, "cmdHighlight")->isVisible();
            preview = ButtonOf(dialog, "cmdHTML")->isVisible();
            colours = Colours(*TextBox(dialog));
            EXPECT_TRUE(ButtonOf(dialog, "cmdOK")->isVisible());
            dialog.reject();
        });
        (void)ShowEditText(state_, "a<b>", each.Record, "TEXT", each.Property, nullptr);
        EXPECT_EQ(keying, each.Html);
        EXPECT_EQ(preview, each.Html);
        // For "a<b>", an HTML field colours the letter black and the three tag characters blue,
        // while a plain field sets no colour at all.
        EXPECT_EQ(colours, each.Html ? "kbbb" : "----");
    }
}

TEST_F(EditTextTest, keyingColoursTheTagsOnRequestOnlyAndKeepsTheSelection)
{
    Edit("a <b>c</b> <x", "BookText", [](QDialog& dialog) {
        auto* box = TextBox(dialog);
        // The unclosed "<x" is coloured blue up to the end of the text.
        EXPECT_EQ(Colours(*box), "kkbbbkbbbbkbb");

        // Typing takes the colour of the text it joins; the keys are not refreshed.
        auto cursor = box->textCursor();
        cursor.setPosition(2);
        box->setTextCursor(cursor);
        QTest::keyClicks(box, QStringLiteral("<i>"));
        // The inserted "<i>" follows the black space before it and stays black until the tags are
        // recoloured.
        EXPECT_EQ(Colours(*box), "kkkkkbbbkbbbbkbb");

        // A selection made backwards survives the refresh as it was.
        cursor.setPosition(9);
        cursor.setPosition(4, QTextCursor::KeepAnchor);
        box->setTextCursor(cursor);
        // A click on the keying button recolours every tag, "<i>" included, without moving anchor
        // or position or altering the text.
        QTest::mouseClick(ButtonOf(dialog, "cmdHighlight"), Qt::LeftButton);
        EXPECT_EQ(Colours(*box), "kkbbbbbbkbbbbkbb");
        EXPECT_EQ(box->textCursor().anchor(), 9);
        EXPECT_EQ(box->textCursor().position(), 4);
        EXPECT_EQ(box->toPlainText(), QStringLiteral("a <i><b>c</b> <x"));
        dialog.reject();
    });
}

TEST_F(EditTextTest, previewWritesTheCurrentTextAsTheProgramFoldersPageAndOpensIt)
{
    const auto returned = Edit("@Title#", "BookText", [](QDialog& dialog) {
        TypeAtEnd(dialog, QStringLiteral(" more"));
        ButtonOf(dialog, "cmdHTML")->click();
        ButtonOf(dialog, "cmdOK")->click();
    });

    EXPECT_EQ(returned, "@Title# more");
    // The page goes to temp.html in the program folder, which here is folder_, and only that path
    // is opened.
    EXPECT_EQ(opened_, std::vector<std::filesystem::path> { folder_ / "temp.html" });
    std::ifstream page(folder_ / "temp.html", std::ios::binary);
    const std::string written(std::istreambuf_iterator<char>(page), {});
    // The page carries the background named by the @HTML variable, and "@Title#" becomes blue text
    // on a line ending in CR LF.
    EXPECT_NE(written.find("<TABLE background='BookPage.bmp'"), std::string::npos);
    EXPECT_NE(written.find("<FONT COLOR = 0000ff>Title</FONT> more\r\n"), std::string::npos);
    EXPECT_TRUE(messages_.Messages.empty());
}

TEST_F(EditTextTest, aPageThatCannotBeWrittenOrOpenedIsReportedOnceAndTheEditGoesOn)
{
    const struct
    {
        const char* Name;
        bool FolderInTheWay;
        bool OpenerAccepts;
        const char* Reported;
        std::size_t Opened;
    } cases[] = {
        { "page not written", true, true, "Cannot replace the file ", 0 },
        { "no program to open it", false, false, "No program was found to open the preview page ", 1 },
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Name);
        TempDir programFolder;
        state_.ProgramFolder = programFolder.Path();
        // A directory named temp.html makes the write fail, so the opener is never reached.
        if (each.FolderInTheWay)
            std::filesystem::create_directory(programFolder / "temp.html");
        // With the write allowed, a refusing opener is called once and its refusal is reported.
        openerAccepts_ = each.OpenerAccepts;
        opened_.clear();
        messages_.Messages.clear();

        EXPECT_EQ(Edit("text", "BookText",
                      [](QDialog& dialog) {
                          ButtonOf(dialog, "cmdHTML")->click();
                          // A failed preview leaves the window open, and the typing after it is
                          // still returned.
                          EXPECT_TRUE(dialog.isVisible());
                          TypeAtEnd(dialog, QStringLiteral(" kept"));
                          ButtonOf(dialog, "cmdOK")->click();
                      }),
            "text kept");
        ASSERT_EQ(messages_.Messages.size(), 1u);
        EXPECT_EQ(messages_.Messages[0].Text.rfind(each.Reported, 0), 0u) << messages_.Messages[0].Text;
        // The message names the page's full path.
        EXPECT_NE(messages_.Messages[0].Text.find((programFolder / "temp.html").string()), std::string::npos);
        EXPECT_EQ(opened_.size(), each.Opened);
    }
}

} // namespace
} // namespace sorlent::test
