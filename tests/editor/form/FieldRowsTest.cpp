/*
 * Tests how the form pane draws each kind of field entry. The checks cover the control class each
 * kind gets, where controls sit in twips, how text boxes limit length, when buttons are on,
 * read-only drawing for a support file, warnings for oversized byte data, how numbers show with
 * and without focus, and how text bytes become characters. Each test adds entries through the
 * fixture's Field or EveryKind, then draws with DrawForm. DrawWithButtons is used where button
 * states matter, since it first sets a field button handler. Controls are found in Rows() by
 * object name and by their "Tag" property, the entry's 1-based position. A test that changes the
 * file or controller state draws again before checking.
 */
#include "FieldRowsFixture.h"

#include "app/Twips.h"
#include "controls/hxByteControl.h"
#include "editor/form/FieldBoxes.h"
#include "flagctl/FlagrowControl.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <string>

namespace sorlent::test {
namespace {

TEST_F(FieldRowsTest, everyFieldKindDrawsItsControlsUnderItsCaption)
{
    EveryKind();
    pane_->DrawForm(false);

    struct Case
    {
        const char* Caption;
        const char* Value;
        const char* ClassName;
    };
    // Ordered as EveryKind adds entries, so case n is the entry tagged n + 1. A reference draws as
    // a text look-up, a file name as a file look-up and the parent as a parent look-up.
    const Case cases[] = {
        { "lblTextEntry", "txtTextEntry", "sorlent::FieldTextBox" },
        { "lblSingleEntry", "txtSingleEntry", "sorlent::NumberBox" },
        { "lblDoubleEntry", "txtDoubleEntry", "sorlent::NumberBox" },
        { "lblLongEntry", "txtLongEntry", "sorlent::NumberBox" },
        { "lblLong64Entry", "txtLong64Entry", "sorlent::NumberBox" },
        { "lblShortEntry", "txtShortEntry", "sorlent::NumberBox" },
        { "lblByteEntry", "txtByteEntry", "sorlent::hxByteControl" },
        { "lblTextLookupEntry", "txtTextLookupEntry", "sorlent::FieldTextBox" },
        { "lblOneByteEntry", "txtOneByteEntry", "sorlent::NumberBox" },
        { "lblFileLookupEntry", "txtFileLookupEntry", "sorlent::FieldTextBox" },
        { "lblParentLookupEntry", "txtParentLookupEntry", "sorlent::FieldTextBox" },
        { "lblFlagrow", "txtFlagrow", "sorlent::FlagrowControl" },
    };
    // Each caption must stand lower than the one before, so rows stack in entry order.
    int lastTop = -1;
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        const Case& c = cases[n];
        const QString tag = QString::number(n + 1);
        // Of the labels so named, the caption is the one whose parent has no object name, which is
        // the row itself.
        QLabel* caption = nullptr;
        // The bit-flag control's own panel shares the caption's name.
        for (auto* label : Rows()->findChildren<QLabel*>(QLatin1String(c.Caption)))
            if (label->parentWidget()->objectName().isEmpty())
                caption = label;
        QWidget* value = One(c.Value);
        ASSERT_TRUE(caption && value) << c.Value;
        EXPECT_STREQ(value->metaObject()->className(), c.ClassName);
        EXPECT_EQ(caption->text(), QStringLiteral("   Field %1").arg(n + 1));
        EXPECT_EQ(caption->palette().color(QPalette::Window), QColor(0xBA, 0xD4, 0xFF)) << c.Caption;
        EXPECT_EQ(caption->property("Tag").toString(), tag);
        EXPECT_EQ(value->property("Tag").toString(), tag);
        // Captions start with three spaces, so the box's accessible name is the caption trimmed.
        EXPECT_EQ(value->accessibleName(), caption->text().trimmed());
        EXPECT_GT(Top(caption), lastTop) << c.Caption << " stands below the row before";
        lastTop = Top(caption);
        // Only the byte grid sits under its caption; every other control shares its caption's top.
        const bool under = std::string_view(c.Value) == "txtByteEntry";
        EXPECT_EQ(Top(value), Top(caption) + (under ? caption->height() : 0))
            << c.Value << " beside or under";
    }

    // Most rows are a caption high; the grid adds its own height and a gap, the flags are taller.
    const auto rowHeight = [this](const char* value) { return One(value)->parentWidget()->height(); };
    // A row's height is read from the value control's parent, the row panel.
    EXPECT_EQ(rowHeight("txtSingleEntry"), Twips(285));
    EXPECT_EQ(rowHeight("txtTextLookupEntry"), Twips(285));
    EXPECT_EQ(rowHeight("txtByteEntry"), Twips(285) + One("txtByteEntry")->height() + Twips(15));
    EXPECT_EQ(rowHeight("txtFlagrow"), std::max(Twips(540), One("txtFlagrow")->height()));
    // ControlHeight is kept in twips. Entry 2 (Single) is 285 and entry 12 (flags) is 540. Entry
    // 7, the byte grid, adds its pixel height counted at 15 twips each.
    EXPECT_EQ(controller_->FormEntries.Item(2)->ControlHeight, 285);
    EXPECT_EQ(controller_->FormEntries.Item(12)->ControlHeight, 540);
    EXPECT_EQ(controller_->FormEntries.Item(7)->ControlHeight, 285 + One("txtByteEntry")->height() * 15);

    // The look-up buttons are captioned "..." only: a screen reader names them by what they do.
    for (const char* name : { "cmdTextLookup", "cmdFileLookupEntry", "cmdParentLookup" }) {
        // Accessible names are read because the buttons' visible caption carries no meaning.
        const QString spoken = One(name)->accessibleName();
        EXPECT_TRUE(spoken.startsWith(QStringLiteral("Look up"))) << name << ": " << spoken.toStdString();
    }

    EXPECT_EQ(One<FieldTextBox>("txtFileLookupEntry")->text(), "a\\b.nif");
    EXPECT_EQ(One<NumberBox>("txtOneByteEntry")->text(), "7");
    EXPECT_EQ(One<hxByteControl>("txtByteEntry")->CurrentBytes(), (Bytes { 1, 2, 3 }));
    EXPECT_EQ(One<FlagrowControl>("txtFlagrow")->GetBytes(), (std::vector<std::uint8_t> { 1, 2, 3, 4 }));
    // Data within every control's limits raises no message.
    EXPECT_TRUE(messages_.Messages.empty());
}

TEST_F(FieldRowsTest, everyFieldKindPlacesItsControlsWhereTheFormLaysThemOut)
{
    EveryKind();
    pane_->DrawForm(false);

    // Positions in twips from the pane's left, as the form lays them out; the rows begin 30 twips in.
    const auto x = [](int twips) { return Twips(twips - 30); };
    struct Case
    {
        const char* Control;
        int Left; ///< twips from the pane's left
        int Top; ///< twips below the row's top
        int Width; ///< 0 for a control that sizes itself
        int Height;
    };
    // A text look-up box is 3495 wide and leaves room for two 315-twip buttons at 5130 and 5445.
    // The file box widens to 3810 with only one button at 5445. The parent box starts 15 twips
    // further right, at 1635.
    const Case cases[] = {
        { "lblSingleEntry", 30, 0, 1575, 285 },
        { "txtSingleEntry", 1620, 0, 4125, 285 },
        { "txtDoubleEntry", 1620, 0, 4125, 285 },
        { "txtLongEntry", 1620, 0, 4125, 285 },
        { "txtLong64Entry", 1620, 0, 4125, 285 },
        { "txtShortEntry", 1620, 0, 4125, 285 },
        { "txtOneByteEntry", 1620, 0, 4125, 285 },
        { "lblByteEntry", 30, 0, 5730, 285 },
        { "txtByteEntry", 45, 285, 0, 0 },
        { "lblTextLookupEntry", 30, 0, 1575, 285 },
        { "txtTextLookupEntry", 1620, 0, 3495, 285 },
        { "cmdTextLookup", 5130, 15, 315, 270 },
        { "cmdTextLookupGoto", 5445, 0, 315, 285 },
        { "lblFileLookupEntry", 30, 0, 1830, 285 },
        { "txtFileLookupEntry", 1620, 0, 3810, 285 },
        // Its 300 twips are cut at the row's foot.
        { "cmdFileLookupEntry", 5445, 15, 315, 270 },
        { "lblParentLookupEntry", 30, 0, 1575, 285 },
        { "txtParentLookupEntry", 1635, 0, 3480, 285 },
        { "cmdParentLookup", 5130, 15, 315, 270 },
        { "cmdParentLookupGoto", 5445, 0, 315, 285 },
        { "txtFlagrow", 1635, 0, 0, 0 },
    };
    for (const Case& c : cases) {
        // The row's own control is the one whose grandparent is Rows(): control, then row panel,
        // then the rows.
        QWidget* control = nullptr;
        // The bit-flag control's own panel shares the caption's name: the row's own control is meant.
        for (auto* found : Rows()->findChildren<QWidget*>(QLatin1String(c.Control)))
            if (found->parentWidget()->parentWidget() == Rows())
                control = found;
        ASSERT_NE(control, nullptr) << c.Control;
        EXPECT_EQ(control->x(), x(c.Left)) << c.Control;
        EXPECT_EQ(control->y(), Twips(c.Top)) << c.Control;
        // Width 0 marks the byte grid and the flags, whose size is their own.
        if (c.Width > 0) {
            EXPECT_EQ(control->width(), Twips(c.Width)) << c.Control;
            EXPECT_EQ(control->height(), Twips(c.Height)) << c.Control;
        }
    }
    // The flags stand beside a caption as tall as their row, and take at least their width.
    auto* flagCaption = One("txtFlagrow")
                            ->parentWidget()
                            ->findChild<QLabel*>(QStringLiteral("lblFlagrow"), Qt::FindDirectChildrenOnly);
    ASSERT_NE(flagCaption, nullptr);
    // The caption is 540 twips tall, the flag row's least height.
    EXPECT_EQ(flagCaption->geometry(), QRect(0, 0, Twips(1575), Twips(540)));
    EXPECT_GE(One("txtFlagrow")->width(), Twips(4110));
    // Every field row is at least as wide as the fields' column, up to the right of the last button.
    for (auto* value : { One("txtSingleEntry"), One("txtTextLookupEntry"), One("txtParentLookupEntry") })
        EXPECT_EQ(value->parentWidget()->minimumWidth(), Twips(5760 - 30));
}

// A text row holds at most 32000 characters: longer text shows its first 32000, is disabled and
// tips the warning. MaxChars limits only typing, so text beyond it still shows whole. A reference
// row has no limit, and a file name takes MaxChars, 0 when unset.
TEST_F(FieldRowsTest, aTextBoxTakesUpTo32000CharactersAndLimitsOnlyTyping)
{
    struct Case
    {
        FormEntryKind Kind;
        std::int32_t MaxChars;
        std::size_t Length;
        bool Identity;
        int ShownLength;
        bool Enabled;
        const char* ToolTip;
        int Limit;
    };
    const char* tooLong = "Text exceeds max length for field. Use multiline editor.";
    const Case cases[] = {
        { TextRow, 0, 32000, false, 32000, true, "", 32000 },
        { TextRow, 0, 32001, false, 32000, false, tooLong, 32000 },
        // The warning replaces the identity's tip.
        { TextRow, 0, 32001, true, 32000, false, tooLong, 32000 },
        { TextRow, 0, 10, true, 10, true, "Identity Property", 32000 },
        // A text the template would not let the user type is still shown whole.
        { TextRow, 8, 20, false, 20, true, "", 8 },
        { ReferenceRow, 0, 40000, false, 40000, true, "", 0 },
        { FileNameRow, 0, 5, false, 5, true, "", 0 },
        { FileNameRow, 12, 5, false, 5, true, "", 12 },
    };
    const char* names[] = { "txtTextEntry", "txtTextLookupEntry", "txtFileLookupEntry" };
    for (const Case& c : cases) {
        // Cleared each time, so exactly one box of the name is drawn.
        controller_->FormEntries.clear();
        auto& entry = Field(c.Kind, std::string(c.Length, 'x'));
        entry.MaxChars = c.MaxChars;
        entry.IDEntry = c.Identity;
        pane_->DrawForm(false);
        const char* name = c.Kind == TextRow ? names[0] : c.Kind == ReferenceRow ? names[1] : names[2];
        auto* box = One<FieldTextBox>(name);
        ASSERT_NE(box, nullptr);
        const std::string what = std::string(name) + " of " + std::to_string(c.Length);
        EXPECT_EQ(box->text().size(), c.ShownLength) << what;
        EXPECT_EQ(box->isEnabled(), c.Enabled) << what;
        EXPECT_EQ(box->toolTip(), QString::fromLatin1(c.ToolTip)) << what;
        EXPECT_EQ(box->MaxLength(), c.Limit) << what;
        EXPECT_EQ(box->font().bold(), c.Identity) << what;
        if (c.Identity) {
            EXPECT_EQ(box->palette().color(QPalette::Text), QColor(0x20, 0x20, 0x20));
        }
        // Cutting the shown text never shortens the entry's own data.
        EXPECT_EQ(std::get<std::string>(entry.Data).size(), c.Length) << "the entry keeps the whole text";
    }
}

TEST_F(FieldRowsTest, onlyABookTextHasAPreviewButton)
{
    // Only the first entry, FNAM's Name of an NPC_, matches the template's "NPC_.FNAM.Name =
    // Paper.bmp" rule; the Title does not.
    Field(TextRow, std::string("Fargoth"), "Name", "FNAM");
    Field(TextRow, std::string("Fargoth"), "Title", "FNAM");
    DrawWithButtons();

    const auto previews = Rows()->findChildren<QPushButton*>(QStringLiteral("cmdTextPreview"));
    const auto editors = Rows()->findChildren<QPushButton*>(QStringLiteral("cmdTextEntry"));
    const auto boxes = Rows()->findChildren<FieldTextBox*>(QStringLiteral("txtTextEntry"));
    ASSERT_EQ(previews.size(), 2);
    ASSERT_EQ(editors.size(), 2);
    ASSERT_EQ(boxes.size(), 2);
    // Picks the control tagged with the position; it is always found here, since both rows drew
    // all three controls.
    const auto ofEntry = [](const auto& controls, int position) {
        return *std::find_if(controls.begin(), controls.end(),
            [&](const QWidget* control) { return control->property("Tag").toInt() == position; });
    };
    // The book text keeps both buttons beside a narrower box.
    EXPECT_TRUE(ofEntry(previews, 1)->isVisible());
    EXPECT_TRUE(ofEntry(previews, 1)->isEnabled());
    EXPECT_EQ(ofEntry(previews, 1)->property("Background").toString(), "Paper.bmp");
    // A narrower box leaves room for the editor button at 5130 and the preview at 5445.
    EXPECT_EQ(ofEntry(boxes, 1)->width(), Twips(3480));
    EXPECT_EQ(ofEntry(editors, 1)->x(), Twips(5130 - 30));
    EXPECT_EQ(ofEntry(previews, 1)->x(), Twips(5445 - 30));
    // Any other text: the editor button takes the preview's place and the box widens to it.
    EXPECT_FALSE(ofEntry(previews, 2)->isVisible());
    EXPECT_EQ(ofEntry(editors, 2)->x(), Twips(5445 - 30));
    EXPECT_EQ(ofEntry(boxes, 2)->geometry().right() + 1, Twips(5130 + 315 - 30));
    EXPECT_TRUE(ofEntry(editors, 2)->isEnabled());

    // A button's click reaches the work with its entry once the click has ended.
    ofEntry(editors, 2)->click();
    ofEntry(previews, 1)->click();
    // The clicks are checked only after the event loop has run, and they arrive in the order made.
    QApplication::processEvents();
    EXPECT_EQ(clicks_,
        (std::vector<std::pair<FieldButton, std::int32_t>> {
            { FieldButton::TextEdit, 2 }, { FieldButton::TextPreview, 1 } }));
}

// Drawn with no field button handler, so no button has work.
TEST_F(FieldRowsTest, fieldButtonsStayOffUntilTheyHaveWork)
{
    EveryKind();
    pane_->DrawForm(false);
    for (QPushButton* button : Rows()->findChildren<QPushButton*>()) {
        // Only buttons sitting directly in a row are checked, not those inside composite controls.
        if (button->objectName().startsWith(QLatin1String("cmd"))
            && button->parentWidget()->parentWidget() == Rows()) {
            EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
        }
    }
}

TEST_F(FieldRowsTest, aSupportFileShowsEveryFieldReadOnly)
{
    EveryKind();
    DrawWithButtons();
    // Face and window text colours are taken from the rows' palette before any support drawing, as
    // references.
    const QPalette plain = Rows()->palette();
    const QColor face = plain.color(QPalette::Active, QPalette::Button);
    const QColor windowText = plain.color(QPalette::Active, QPalette::WindowText);

    // Outside a support file only the parent box is off; it is shown, not typed.
    for (const char* name :
        { "txtTextEntry", "txtSingleEntry", "txtDoubleEntry", "txtLongEntry", "txtLong64Entry",
            "txtShortEntry", "txtTextLookupEntry", "txtOneByteEntry", "txtFileLookupEntry", "txtFlagrow" })
        EXPECT_TRUE(One(name)->isEnabled()) << name;
    EXPECT_TRUE(One<hxByteControl>("txtByteEntry")->Enabled());
    // The parent box is disabled even in an editable file, painted with the button face and never
    // bold.
    EXPECT_FALSE(One("txtParentLookupEntry")->isEnabled());
    EXPECT_EQ(One("txtParentLookupEntry")->palette().color(QPalette::Base), face);
    EXPECT_FALSE(One("txtParentLookupEntry")->font().bold());
    for (const char* name : { "cmdTextEntry", "cmdTextLookup", "cmdTextLookupGoto", "cmdFileLookupEntry",
             "cmdParentLookup", "cmdParentLookupGoto" })
        EXPECT_TRUE(One(name)->isEnabled()) << name;

    // The flag takes effect only on drawing again.
    window_->CurrentFile->IsSupport = true;
    DrawWithButtons();
    struct Case
    {
        const char* Name;
        bool WindowText; ///< the text takes the window's text colour; else it keeps its own
        bool Bold;
    };
    // The one-byte box keeps its own text colour. The reference and parent boxes stay bold; the
    // rest take the window's text colour.
    const Case boxes[] = {
        { "txtTextEntry", true, false },
        { "txtSingleEntry", true, false },
        { "txtDoubleEntry", true, false },
        { "txtLongEntry", true, false },
        { "txtLong64Entry", true, false },
        { "txtShortEntry", true, false },
        { "txtTextLookupEntry", true, true },
        { "txtOneByteEntry", false, false },
        { "txtFileLookupEntry", true, false },
        { "txtParentLookupEntry", true, true },
    };
    for (const Case& c : boxes) {
        const QWidget* box = One(c.Name);
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->isEnabled()) << c.Name;
        EXPECT_EQ(box->palette().color(QPalette::Disabled, QPalette::Base), face) << c.Name;
        EXPECT_EQ(box->palette().color(QPalette::Disabled, QPalette::Text) == windowText, c.WindowText)
            << c.Name;
        EXPECT_EQ(box->font().bold(), c.Bold) << c.Name;
    }
    // The byte grid and flags are checked through their own Enabled and BackColor.
    EXPECT_FALSE(One<hxByteControl>("txtByteEntry")->Enabled());
    EXPECT_EQ(One<hxByteControl>("txtByteEntry")->BackColor(), face);
    EXPECT_FALSE(One("txtFlagrow")->isEnabled());
    EXPECT_EQ(One<FlagrowControl>("txtFlagrow")->BackColor(), face);
    // Choosing and editing are off; going somewhere is not a change.
    for (const char* name : { "cmdTextEntry", "cmdTextLookup", "cmdFileLookupEntry", "cmdParentLookup" })
        EXPECT_FALSE(One(name)->isEnabled()) << name;
    // Go-to buttons only navigate, so a support file leaves them on.
    for (const char* name : { "cmdTextLookupGoto", "cmdParentLookupGoto" })
        EXPECT_TRUE(One(name)->isEnabled()) << name;
}

// A book text in a support file loses the preview and its editor button is off.
TEST_F(FieldRowsTest, aSupportFileHidesTheBookPreview)
{
    window_->CurrentFile->IsSupport = true;
    Field(TextRow, std::string("Fargoth"), "Name", "FNAM");
    DrawWithButtons();
    EXPECT_FALSE(One("cmdTextPreview")->isVisible());
    EXPECT_FALSE(One("cmdTextEntry")->isEnabled());
}

TEST_F(FieldRowsTest, oversizedByteAndFlagDataWarnOncePerDrawing)
{
    struct Case
    {
        FormEntryKind Kind;
        std::size_t Size;
        const char* Warning;
    };
    const char* bytesWarning
        = "Warning! Data exceeds the maximum number of bytes allowed for the byte control. "
          "Only the first 65536 can be edited";
    const char* flagsWarning = "Warning! Data exceeds the maximum number of bytes allowed for the flagrow "
                               "control. Only the first 4 bytes can be edited";
    // Each limit is tested at its edge: 65536 bytes fit the grid and 65537 warn; 4 bytes fit the
    // flags and 5 warn.
    const Case cases[] = {
        { ByteArrayRow, 65536, nullptr },
        { ByteArrayRow, 65537, bytesWarning },
        { FlagRow, 4, nullptr },
        { FlagRow, 5, flagsWarning },
    };
    for (const Case& c : cases) {
        controller_->FormEntries.clear();
        messages_.Messages.clear();
        // Bytes are numbered from 1, so the flags can show that exactly the first four are kept.
        Bytes bytes(c.Size);
        for (std::size_t n = 0; n < bytes.size(); ++n)
            bytes[n] = static_cast<std::uint8_t>(n + 1);
        Field(c.Kind, bytes);
        pane_->DrawForm(false);
        const std::vector<std::string> expected
            = c.Warning ? std::vector<std::string> { c.Warning } : std::vector<std::string> {};
        EXPECT_EQ(messages_.Texts(), expected) << static_cast<int>(c.Kind) << " of " << c.Size;
        if (c.Kind == FlagRow) {
            EXPECT_EQ(
                One<FlagrowControl>("txtFlagrow")->GetBytes(), (std::vector<std::uint8_t> { 1, 2, 3, 4 }));
        }
    }
    // Drawn again, the row warns again.
    pane_->DrawForm(false);
    EXPECT_EQ(messages_.Messages.size(), 2U);
}

TEST_F(FieldRowsTest, anExpandedByteGridShowsAtMostSixteenRowsAndItsRowFollows)
{
    // 1000 bytes need far more than 16 grid rows, so expanding hits the cap.
    Field(ByteArrayRow, Bytes(1000, 9));
    Field(LongRow, std::int32_t { 1 });
    pane_->DrawForm(false);
    auto* grid = One<hxByteControl>("txtByteEntry");
    const int contracted = grid->height();
    grid->ToggleExpand();
    // Lets the expansion's layout take effect before heights are read.
    QApplication::processEvents();
    // Between 15 and 17 row heights taller shows the grid stops at about 16 rows and scrolls
    // beyond.
    EXPECT_GE(grid->height(), contracted + 15 * grid->RowHeight());
    EXPECT_LT(grid->height(), contracted + 17 * grid->RowHeight())
        << "the grid scrolls inside beyond 16 rows";
    // The next row moves down with the grid, keeping the 15-twip gap.
    EXPECT_EQ(Top(One("txtLongEntry")), Top(grid) + grid->height() + Twips(15));
}

TEST_F(FieldRowsTest, numbersShowUngroupedWithTheirLookUnlessFocused)
{
    // Saves the default locale; it is restored at the end so later tests see it unchanged.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    struct Case
    {
        const char* Name;
        FormEntryKind Kind;
        PropertyValue Data;
        const char* Unfocused;
        const char* Focused;
    };
    // Unfocused boxes show the kind's look and focused boxes the plain value. ValueText is always
    // the plain value.
    const Case cases[] = {
        // Digits are never grouped: the text shown, typed back, reads as the same number.
        { "txtLongEntry", LongRow, std::int32_t { 1234 }, "1234", "1234" },
        { "txtShortEntry", ShortRow, std::int16_t { -1234 }, "-1234", "-1234" },
        // A 64-bit value keeps every digit: through a double the last one would be lost.
        { "txtLong64Entry", Long64Row, std::int64_t { 9007199254740993 }, "9007199254740993",
            "9007199254740993" },
        // Two decimals at least, and never fewer digits than the value has.
        { "txtSingleEntry", SingleRow, 1234.5f, "1234.50", "1234.5" },
        { "txtDoubleEntry", DoubleRow, 0.1, "0.10", "0.1" },
        { "txtOneByteEntry", OneByteRow, Bytes { 255 }, "255", "255" },
    };
    for (const Case& c : cases)
        Field(c.Kind, c.Data);
    // A second focusable control to move focus away; the window must be active before focus
    // changes.
    QLineEdit elsewhere(&area_);
    elsewhere.show();
    area_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area_));
    pane_->DrawForm(false);
    for (const Case& c : cases) {
        auto* box = One<NumberBox>(c.Name);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QString::fromLatin1(c.Unfocused)) << c.Name;
        box->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(box->text(), QString::fromLatin1(c.Focused)) << c.Name;
        EXPECT_EQ(box->ValueText(), QString::fromLatin1(c.Focused)) << c.Name;
        elsewhere.setFocus();
        QApplication::processEvents();
        EXPECT_EQ(box->text(), QString::fromLatin1(c.Unfocused)) << c.Name << " after leaving";
        EXPECT_EQ(box->ValueText(), QString::fromLatin1(c.Focused)) << c.Name << " after leaving";
    }

    controller_->FormEntries.clear();
    // 2^40 is 1099511627776, shown without grouping.
    Field(Long64Row, std::int64_t { 1 } << 40);
    pane_->DrawForm(false);
    EXPECT_EQ(One<NumberBox>("txtLong64Entry")->text(), "1099511627776");
    QLocale::setDefault(previous);
}

TEST_F(FieldRowsTest, plainNumberTextsUseTheLocalesDecimalSeparator)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(PlainNumberText(2.5, german), "2,5");
    // A Single gives the shortest digits of its float, not of the double it widens to.
    EXPECT_EQ(PlainNumberText(0.1f, german), "0,1") << "a single shows its own shortest digits";
    // TwoDecimals pads to at least two decimals without cutting digits, and leaves exponent text
    // as it is.
    EXPECT_EQ(ShownNumberText("1234,5", NumberLook::TwoDecimals, german), "1234,50");
    EXPECT_EQ(ShownNumberText("2", NumberLook::TwoDecimals, german), "2,00");
    EXPECT_EQ(ShownNumberText("0,001", NumberLook::TwoDecimals, german), "0,001") << "no digit is cut";
    EXPECT_EQ(ShownNumberText("1e-10", NumberLook::TwoDecimals, german), "1e-10");
    EXPECT_EQ(ShownNumberText("12abc", NumberLook::Whole, german), "12abc") << "no number: shown as it is";
    // A property that is not a number gives empty text.
    EXPECT_EQ(PlainNumberText(std::string("text"), german), "");
}

TEST_F(FieldRowsTest, theGoToButtonFollowsWhetherTheReferenceHasATarget)
{
    // The test expects only row 1's go-to, "fireball", to have a target; "nobody" has none.
    Field(ReferenceRow, std::string("fireball"));
    Field(ReferenceRow, std::string("nobody"));
    DrawWithButtons();
    const auto gotos = Rows()->findChildren<QPushButton*>(QStringLiteral("cmdTextLookupGoto"));
    ASSERT_EQ(gotos.size(), 2);
    for (const QPushButton* button : gotos)
        EXPECT_EQ(button->isEnabled(), button->property("Tag").toInt() == 1);
}

TEST_F(FieldRowsTest, theParentBoxShowsTheParentsIdAndItsGoToIsOffInTheChildList)
{
    // The record is given a parent, whose ID the box then shows in place of the entry's 0.
    window_->CurrentFile->SetParentRecord("NPC_3", "NPC_4");
    Field(ParentReferenceRow, std::int16_t { 0 });
    DrawWithButtons();
    EXPECT_EQ(One<FieldTextBox>("txtParentLookupEntry")->text(), "vivec");
    EXPECT_TRUE(One("cmdParentLookupGoto")->isEnabled());
    EXPECT_TRUE(One("cmdParentLookup")->isEnabled());

    // In the child list going to the parent is off, while choosing another stays on.
    controller_->ShowChildren = true;
    DrawWithButtons();
    EXPECT_FALSE(One("cmdParentLookupGoto")->isEnabled());
    EXPECT_TRUE(One("cmdParentLookup")->isEnabled());
}

// No bytes give empty controls: the one-byte box shows "" rather than "0", and nothing warns.
TEST_F(FieldRowsTest, emptyByteArraysShowNothingWithoutAWarning)
{
    Field(ByteArrayRow, Bytes {});
    Field(OneByteRow, Bytes {});
    Field(FlagRow, Bytes {});
    pane_->DrawForm(false);
    EXPECT_TRUE(One<hxByteControl>("txtByteEntry")->CurrentBytes().empty());
    EXPECT_EQ(One<NumberBox>("txtOneByteEntry")->text(), "");
    EXPECT_TRUE(One<FlagrowControl>("txtFlagrow")->GetBytes().empty());
    EXPECT_TRUE(messages_.Messages.empty());
}

TEST_F(FieldRowsTest, textIsShownAsTheGameReadsIt)
{
    // These bytes happen to be UTF-8 for one letter; the game shows two.
    Field(TextRow, std::string("\xC3\xA9"), "Title", "FNAM");
    // Each byte becomes one character, as the expected texts show: two bytes give two letters,
    // three bytes give three.
    Field(ReferenceRow, std::string("\xE9t\xE9"));
    pane_->DrawForm(false);
    EXPECT_EQ(One<FieldTextBox>("txtTextEntry")->text(), QString::fromUtf8("Ã©"));
    EXPECT_EQ(One<FieldTextBox>("txtTextLookupEntry")->text(), QString::fromUtf8("été"));
}

} // namespace
} // namespace sorlent::test
