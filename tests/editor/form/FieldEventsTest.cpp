/*
 * Drives the form's boxes with real key, focus and accessibility events and checks what reaches
 * the entry's Data, its Changed flag, the controller's FormChanged, the file's flag and the
 * message list. The fixture gives INFO a SpellID rule and makes it follow a DIAL parent. It fixes
 * the default locale to US English, shows a line edit outside the pane to take the focus, and
 * waits until the area is the active window. Most tests draw the form, clear a box, type, then
 * leave it, because several rules act only on leaving: rounding, range clamping, refusal and
 * cutting to length.
 */
#include "FieldRowsFixture.h"

#include "app/Twips.h"
#include "controls/hxByteControl.h"
#include "editor/form/FieldBoxes.h"
#include "flagctl/FlagrowControl.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace sorlent::test {
namespace {

/// The form's fields in an active window under a fixed locale, so that keys reach them.
class FieldEventsTest : public FieldRowsTest
{
protected:
    /// Responses follow their topic and may name spells.
    FieldEventsTest()
        : FieldRowsTest(
            FieldTemplate("INFO.NPCS.SpellID = SPEL\n", "[INFO]\n@FollowsParent = DIAL,Dialogue Topic\n"))
    {
        // previousLocale_ is built before the constructor body runs, so it holds the default
        // locale from before this change, and the destructor puts that back.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // elsewhere_ is a child of area_ but not of the pane, so giving it the focus counts as
        // leaving every field.
        elsewhere_.show();
        area_.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&area_));
    }
    ~FieldEventsTest() override { QLocale::setDefault(previousLocale_); }

    /// Gives a box the focus and empties it as the user would.
    template <class Box> Box* Focused(const char* name)
    {
        auto* box = One<Box>(name);
        box->setFocus();
        QApplication::processEvents();
        return box;
    }
    void Clear(QLineEdit* box)
    {
        // Selecting all and pressing Delete empties the box as a user would, so the box passes
        // through its empty state.
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
    }
    /// Moves the focus out of the pane.
    void Leave()
    {
        elsewhere_.setFocus();
        QApplication::processEvents();
    }
    [[nodiscard]] bool NothingChanged() const
    {
        // Checks only the form-wide and file-wide flags; each test checks the entries' own flags
        // where it needs them.
        return !controller_->FormChanged && !window_->CurrentFile->Changed();
    }

    const QLocale previousLocale_;
    QLineEdit elsewhere_ { &area_ };
};

TEST_F(FieldEventsTest, everyKeyStoresTheNumberTypedSoFarAndFlagsEntryFormAndFile)
{
    auto& entry = Field(ShortRow, std::int16_t { 3 });
    pane_->DrawForm(false);
    auto* box = Focused<NumberBox>("txtShortEntry");
    Clear(box);
    // An empty short box stores nothing, so the entry keeps 3 and no flag is raised.
    EXPECT_TRUE(SameValue(entry.Data, std::int16_t { 3 })) << "an empty short stores nothing";
    EXPECT_TRUE(NothingChanged());

    // Each keystroke stores the number typed so far: 1, then 12.
    QTest::keyClick(box, Qt::Key_1);
    EXPECT_TRUE(SameValue(entry.Data, std::int16_t { 1 }));
    EXPECT_TRUE(entry.Changed);
    EXPECT_TRUE(controller_->FormChanged);
    EXPECT_TRUE(window_->CurrentFile->Changed());
    QTest::keyClick(box, Qt::Key_2);
    EXPECT_TRUE(SameValue(entry.Data, std::int16_t { 12 }));
}

TEST_F(FieldEventsTest, leavingANumberFieldNormalisesWhatWasTyped)
{
    struct Case
    {
        FormEntryKind Kind;
        const char* Name;
        PropertyValue Before;
        const char* Typed;
        PropertyValue Stored; ///< after leaving
        const char* Shown; ///< after leaving, as the box holds it for editing
    };
    // The cases show half values rounding to the even neighbour: 2.5 gives 2 and 3.5 gives 4. A
    // byte drops the minus sign (-7 gives 7), clamps at 255 and stops at the first non-digit.
    // "1e3" is read as 1000, and 2^53+1 survives in a 64-bit field, so that value is kept exactly.
    // ValueText is the box's editing form, so 1.50 becomes 1.5.
    const Case cases[] = {
        // Nothing is stored while the field is empty; leaving it stores 0.
        { LongRow, "txtLongEntry", std::int32_t { 9 }, "", std::int32_t { 0 }, "0" },
        { LongRow, "txtLongEntry", std::int32_t { 9 }, "2.5", std::int32_t { 2 }, "2" },
        { LongRow, "txtLongEntry", std::int32_t { 9 }, "3.5", std::int32_t { 4 }, "4" },
        { OneByteRow, "txtOneByteEntry", Bytes { 9 }, "300", Bytes { 255 }, "255" },
        { OneByteRow, "txtOneByteEntry", Bytes { 9 }, "-7", Bytes { 7 }, "7" },
        { OneByteRow, "txtOneByteEntry", Bytes { 9 }, "99999999999", Bytes { 255 }, "255" },
        { OneByteRow, "txtOneByteEntry", Bytes { 9 }, "12abc", Bytes { 12 }, "12" },
        { Long64Row, "txtLong64Entry", std::int64_t { 9 }, "1e3", std::int64_t { 1000 }, "1000" },
        { Long64Row, "txtLong64Entry", std::int64_t { 9 }, "9007199254740993",
            std::int64_t { 9007199254740993 }, "9007199254740993" },
        { SingleRow, "txtSingleEntry", 9.0f, "1.50", 1.5f, "1.5" },
    };
    for (const Case& c : cases) {
        controller_->FormEntries.clear();
        auto& entry = Field(c.Kind, c.Before);
        // The neighbour at position 2 must keep both its value and its unchanged flag.
        Field(LongRow, std::int32_t { 5 }); // a neighbour the leaving must not touch
        pane_->DrawForm(false);
        auto* box = At<NumberBox>(c.Name, 1);
        box->setFocus();
        QApplication::processEvents();
        Clear(box);
        // Unlike the short box, an emptied byte box stores a zero byte straight away.
        if (c.Kind == OneByteRow) {
            EXPECT_TRUE(SameValue(entry.Data, Bytes { 0 })) << "an empty byte stores a zero byte";
        }
        QTest::keyClicks(box, QString::fromLatin1(c.Typed));
        Leave();
        EXPECT_TRUE(SameValue(entry.Data, c.Stored)) << c.Name << " " << c.Typed;
        EXPECT_EQ(box->ValueText(), QString::fromLatin1(c.Shown)) << c.Name << " " << c.Typed;
        EXPECT_TRUE(SameValue(controller_->FormEntries.Item(2)->Data, std::int32_t { 5 }));
        EXPECT_FALSE(controller_->FormEntries.Item(2)->Changed);
    }
}

TEST_F(FieldEventsTest, aNumberItsFieldCannotHoldBecomesTheNearerEndOfItsRangeWithAMessage)
{
    struct Case
    {
        FormEntryKind Kind;
        const char* Name;
        std::int32_t Width;
        PropertyValue Before;
        const char* Typed;
        PropertyValue Stored; ///< after leaving
        const char* Shown; ///< after leaving, in the box's look
        const char* Message; ///< none: no message
    };
    // NumBytes narrows a LONG to 0 up to 2^(8×width)−1: 255 for one byte and 65535 for two. Width
    // 4 keeps the full signed range, so -5 stays. The short case clamps what was typed in full
    // (40000 to 32767), not the 4000 stored on the way.
    const Case cases[] = {
        // A 32-bit field narrower than 4 bytes keeps only 0 to its largest number of that many bytes.
        { LongRow, "txtLongEntry", 1, std::int32_t { 50 }, "300", std::int32_t { 255 }, "255",
            "The number was changed to 255: Fight holds whole numbers from 0 to 255." },
        { LongRow, "txtLongEntry", 1, std::int32_t { 50 }, "-5", std::int32_t { 0 }, "0",
            "The number was changed to 0: Fight holds whole numbers from 0 to 255." },
        { LongRow, "txtLongEntry", 1, std::int32_t { 50 }, "1000", std::int32_t { 255 }, "255",
            "The number was changed to 255: Fight holds whole numbers from 0 to 255." },
        { LongRow, "txtLongEntry", 1, std::int32_t { 50 }, "256", std::int32_t { 255 }, "255",
            "The number was changed to 255: Fight holds whole numbers from 0 to 255." },
        { LongRow, "txtLongEntry", 2, std::int32_t { 50 }, "70000", std::int32_t { 65535 }, "65535",
            "The number was changed to 65535: Fight holds whole numbers from 0 to 65535." },
        { LongRow, "txtLongEntry", 1, std::int32_t { 50 }, "200", std::int32_t { 200 }, "200", nullptr },
        { LongRow, "txtLongEntry", 4, std::int32_t { 50 }, "-5", std::int32_t { -5 }, "-5", nullptr },
        // Not the last number that could be stored while it was typed (4000).
        { ShortRow, "txtShortEntry", 2, std::int16_t { 9 }, "40000", std::int16_t { 32767 }, "32767",
            "The number was changed to 32767: Fight holds whole numbers from -32768 to 32767." },
    };
    for (const Case& c : cases) {
        controller_->FormEntries.clear();
        messages_.Messages.clear();
        auto& entry = Field(c.Kind, c.Before);
        // The caption's leading spaces are part of the drawn caption, and the message names the
        // field without them.
        entry.Caption = "   Fight";
        entry.NumBytes = c.Width;
        pane_->DrawForm(false);
        auto* box = Focused<NumberBox>(c.Name);
        Clear(box);
        QTest::keyClicks(box, QString::fromLatin1(c.Typed));
        Leave();
        EXPECT_TRUE(SameValue(entry.Data, c.Stored)) << c.Typed << " in " << c.Width;
        EXPECT_EQ(box->text(), QString::fromLatin1(c.Shown)) << c.Typed << " in " << c.Width;
        EXPECT_EQ(messages_.Texts(),
            c.Message ? std::vector<std::string> { c.Message } : std::vector<std::string> {})
            << c.Typed << " in " << c.Width;
    }
}

// Round trip: whatever text a box shows, typed back key by key and left, must store exactly the
// value shown. This holds for large floats, negative zero, exponent forms and locales whose minus
// sign and exponent differ from ASCII.
TEST_F(FieldEventsTest, theTextANumberBoxShowsTypedBackStoresTheSameValueInEveryLocale)
{
    struct Case
    {
        FormEntryKind Kind;
        const char* Name;
        PropertyValue Value;
    };
    const Case cases[] = {
        { LongRow, "txtLongEntry", std::int32_t { 1234 } },
        { LongRow, "txtLongEntry", std::int32_t { 999999999 } },
        { ShortRow, "txtShortEntry", std::int16_t { -2500 } },
        { Long64Row, "txtLong64Entry", std::int64_t { 9007199254740993 } },
        { SingleRow, "txtSingleEntry", 1234.5f },
        { SingleRow, "txtSingleEntry", 0.001f },
        { SingleRow, "txtSingleEntry", 300000.0f }, // shown with an exponent, "3e+05"
        { SingleRow, "txtSingleEntry", 2e-10f },
        { SingleRow, "txtSingleEntry", -0.0f },
        { SingleRow, "txtSingleEntry", std::numeric_limits<float>::max() }, // a little above it as text
        { SingleRow, "txtSingleEntry", -std::numeric_limits<float>::max() },
        { DoubleRow, "txtDoubleEntry", 1234567.125 },
        { DoubleRow, "txtDoubleEntry", 1e-10 },
        { DoubleRow, "txtDoubleEntry", std::numeric_limits<double>::max() },
    };
    // Swedish and Ukrainian write their exponent otherwise than "e", and their minus sign as U+2212.
    for (const QLocale& locale :
        { QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany),
            QLocale(QLocale::Swedish, QLocale::Sweden), QLocale(QLocale::Ukrainian, QLocale::Ukraine) }) {
        window_->setLocale(locale);
        for (const Case& c : cases) {
            controller_->FormEntries.clear();
            // The entry is created as a short and then overwritten, so the case's value and row
            // kind decide which box is drawn.
            auto& entry = Field(c.Kind, std::int16_t { 0 });
            entry.Data = entry.OldData = c.Value;
            pane_->DrawForm(false);
            auto* box = One<NumberBox>(c.Name);
            const QString shown = box->text();
            box->setFocus();
            QApplication::processEvents();
            Clear(box);
            // Key by key, so that every keystroke on the way is stored too.
            QTest::keyClicks(box, shown);
            Leave();
            EXPECT_TRUE(SameValue(entry.Data, c.Value))
                << shown.toStdString() << " in " << locale.name().toStdString();
            EXPECT_EQ(box->text().toStdString(), shown.toStdString()) << locale.name().toStdString();
        }
    }
    EXPECT_TRUE(messages_.Messages.empty());
}

// Exponents typed with an ASCII "e" are accepted in every locale. After leaving, the box shows the
// value in its own look: two decimals with the locale's separator, or an exponent form for very
// large or small floats such as 3e+05.
TEST_F(FieldEventsTest, aFloatTypedWithAnExponentIsStoredAsTheBoxShowsItAfterwardsInEveryLocale)
{
    struct Case
    {
        QLocale::Language Language;
        QLocale::Country Country;
        FormEntryKind Kind;
        const char* Name;
        const char* Typed;
        PropertyValue Stored;
        const char* Shown; ///< after leaving, in the box's look
    };
    const Case cases[] = {
        { QLocale::Swedish, QLocale::Sweden, SingleRow, "txtSingleEntry", "2e-10", 2e-10f, "2e-10" },
        { QLocale::Swedish, QLocale::Sweden, SingleRow, "txtSingleEntry", "3e5", 3e5f, "3e+05" },
        { QLocale::Swedish, QLocale::Sweden, SingleRow, "txtSingleEntry", "1,5E2", 150.0f, "150,00" },
        { QLocale::Swedish, QLocale::Sweden, DoubleRow, "txtDoubleEntry", "-2,5e-3", -2.5e-3, "-0,0025" },
        { QLocale::Swedish, QLocale::Sweden, LongRow, "txtLongEntry", "2e3", std::int32_t { 2000 }, "2000" },
        { QLocale::Ukrainian, QLocale::Ukraine, SingleRow, "txtSingleEntry", "3e5", 3e5f, "3e+05" },
        { QLocale::English, QLocale::UnitedStates, SingleRow, "txtSingleEntry", "3e5", 3e5f, "3e+05" },
        { QLocale::German, QLocale::Germany, SingleRow, "txtSingleEntry", "2e-10", 2e-10f, "2e-10" },
        // The box shows what the field holds, the sign of a zero too.
        { QLocale::English, QLocale::UnitedStates, SingleRow, "txtSingleEntry", "-0", -0.0f, "-0.00" },
        { QLocale::Swedish, QLocale::Sweden, SingleRow, "txtSingleEntry", "-0", -0.0f, "-0,00" },
        { QLocale::English, QLocale::UnitedStates, SingleRow, "txtSingleEntry", "0", 0.0f, "0.00" },
        // The largest float's own text rounds to it, where a keystroke on the way stored 3402.8235.
        { QLocale::English, QLocale::UnitedStates, SingleRow, "txtSingleEntry", "3.4028235e+38",
            std::numeric_limits<float>::max(), "3.4028235e+38" },
    };
    for (const Case& c : cases) {
        const QLocale locale(c.Language, c.Country);
        window_->setLocale(locale);
        controller_->FormEntries.clear();
        auto& entry = Field(c.Kind, std::int16_t { 0 });
        // Starting from 9 means a stored value equal to the case can only come from what was
        // typed.
        entry.Data = entry.OldData = c.Kind == SingleRow ? PropertyValue(9.0f)
            : c.Kind == DoubleRow                        ? PropertyValue(9.0)
                                                         : PropertyValue(std::int32_t { 9 });
        pane_->DrawForm(false);
        auto* box = Focused<NumberBox>(c.Name);
        Clear(box);
        QTest::keyClicks(box, QString::fromLatin1(c.Typed));
        Leave();
        const std::string what = std::string(c.Typed) + " in " + locale.name().toStdString();
        EXPECT_TRUE(SameValue(entry.Data, c.Stored)) << what;
        EXPECT_EQ(box->text().toStdString(), c.Shown) << what;
    }
    EXPECT_TRUE(messages_.Messages.empty());
}

// Floats past their type's range are refused, not clamped. The field returns to the value from
// before the current edit, so the test first leaves 7.5 as a finished edit, which makes 7.5 the
// value to restore rather than the drawn 12.5.
TEST_F(FieldEventsTest, aFloatBeyondItsRangeIsRefusedWithAMessageAndTheValueBeforeTheEditComesBack)
{
    struct Case
    {
        FormEntryKind Kind;
        const char* Name;
        const char* Typed;
        const char* Message;
    };
    const Case cases[] = {
        // A keystroke on the way ("1e3") stored 1000.
        { SingleRow, "txtSingleEntry", "1e39",
            "The number 1e39 was not kept: Weight holds numbers from -3.4028235e+38 to 3.4028235e+38. It "
            "keeps "
            "7.5, its value before the edit." },
        { SingleRow, "txtSingleEntry", "-3.5e38",
            "The number -3.5e38 was not kept: Weight holds numbers from -3.4028235e+38 to 3.4028235e+38. It "
            "keeps 7.5, its value before the edit." },
        { DoubleRow, "txtDoubleEntry", "1e999",
            "The number 1e999 was not kept: Weight holds numbers from -1.7976931348623157e+308 to "
            "1.7976931348623157e+308. It keeps 7.5, its value before the edit." },
    };
    for (const Case& c : cases) {
        controller_->FormEntries.clear();
        messages_.Messages.clear();
        auto& entry = Field(c.Kind, std::int16_t { 0 });
        entry.Data = entry.OldData = c.Kind == SingleRow ? PropertyValue(12.5f) : PropertyValue(12.5);
        entry.Caption = "   Weight";
        pane_->DrawForm(false);
        auto* box = Focused<NumberBox>(c.Name);
        // An edit already left: its value is the one before the next edit.
        Clear(box);
        QTest::keyClicks(box, QStringLiteral("7.5"));
        Leave();
        box->setFocus();
        QApplication::processEvents();
        messages_.Messages.clear();

        Clear(box);
        QTest::keyClicks(box, QString::fromLatin1(c.Typed));
        Leave();
        // The message quotes the text as typed and names the value kept; the box shows it with two
        // decimals.
        const PropertyValue before = c.Kind == SingleRow ? PropertyValue(7.5f) : PropertyValue(7.5);
        EXPECT_TRUE(SameValue(entry.Data, before)) << c.Typed;
        EXPECT_EQ(box->text().toStdString(), "7.50") << c.Typed;
        EXPECT_EQ(messages_.Texts(), std::vector<std::string> { c.Message }) << c.Typed;
    }
}

// A commit while the box still has the focus ends the edit the way leaving does. "2.5x" becomes 2,
// the entry is written and loses its Changed flag, and the file stays flagged.
TEST_F(FieldEventsTest, theCommitFinishesTheEditInProgress)
{
    auto& entry = Field(LongRow, std::int32_t { 25 }, "Gold", "NPDT");
    pane_->DrawForm(false);
    auto* box = Focused<NumberBox>("txtLongEntry");
    Clear(box);
    QTest::keyClicks(box, QStringLiteral("2.5x"));
    controller_->CommitFormEntries();
    EXPECT_EQ(box->text(), "2") << "still focused, the box shows the plain number";
    EXPECT_TRUE(SameValue(entry.Data, std::int32_t { 2 }));
    EXPECT_FALSE(entry.Changed) << "written";
    EXPECT_TRUE(window_->CurrentFile->Changed());
}

// At the MaxChars limit of 5 the box refuses printable keys, Space and Return.
TEST_F(FieldEventsTest, aFullTextBoxRefusesKeysThatWouldAddCharacters)
{
    auto& entry = Field(TextRow, std::string("abcde"), "Title", "FNAM");
    entry.MaxChars = 5;
    pane_->DrawForm(false);
    auto* box = Focused<FieldTextBox>("txtTextEntry");
    box->setCursorPosition(5);
    for (const Qt::Key key : { Qt::Key_X, Qt::Key_Space, Qt::Key_Return })
        QTest::keyClick(box, key);
    EXPECT_EQ(box->text(), "abcde");
    EXPECT_FALSE(entry.Changed);
    // Moving, selecting and deleting still work.
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClick(box, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    EXPECT_EQ(box->text(), "bcde");
    EXPECT_EQ(std::get<std::string>(entry.Data), "bcde");
    // Below the limit every key is taken.
    QTest::keyClick(box, Qt::Key_Z);
    EXPECT_EQ(box->text(), "zbcde");
    EXPECT_EQ(std::get<std::string>(entry.Data), "zbcde");
}

// A paste is stored whole while the box is edited and cut to the six-character limit only on
// leaving. The second box already holds a longer text from the form and was not edited, so tabbing
// through it leaves it whole. The Tag property identifies which box belongs to row 1.
TEST_F(FieldEventsTest, aPastedTextIsCutToTheLimitWhenTheBoxIsLeft)
{
    auto& entry = Field(FileNameRow, std::string("a.nif"));
    entry.MaxChars = 6;
    auto& unedited = Field(FileNameRow, std::string("much\\longer.nif"));
    unedited.MaxChars = 6;
    pane_->DrawForm(false);
    const auto boxes = Rows()->findChildren<FieldTextBox*>(QStringLiteral("txtFileLookupEntry"));
    ASSERT_EQ(boxes.size(), 2);
    // The order findChildren returns is not relied on; the Tag picks the first row's box.
    FieldTextBox* box = boxes[0]->property("Tag").toInt() == 1 ? boxes[0] : boxes[1];
    FieldTextBox* other = box == boxes[0] ? boxes[1] : boxes[0];
    box->setFocus();
    box->selectAll();
    box->insert(QStringLiteral("meshes\\b.nif"));
    EXPECT_EQ(std::get<std::string>(entry.Data), "meshes\\b.nif");
    other->setFocus(); // tabbing through a longer text the form filled in leaves it whole
    QApplication::processEvents();
    Leave();
    EXPECT_EQ(box->text(), "meshes");
    EXPECT_EQ(std::get<std::string>(entry.Data), "meshes");
    EXPECT_EQ(other->text(), "much\\longer.nif");
    EXPECT_FALSE(unedited.Changed);
}

// A text already longer than its limit loses only what was deleted: one Backspace leaves 21
// characters. That shorter length then acts as the cap, so the pasted tail is cut back to it.
TEST_F(FieldEventsTest, shorteningATextLongerThanTheLimitKeepsTheRestOfIt)
{
    auto& entry = Field(TextRow, std::string("Fargoth the Ever-Lucky"), "Title", "FNAM");
    entry.MaxChars = 8;
    pane_->DrawForm(false);
    auto* box = Focused<FieldTextBox>("txtTextEntry");
    box->end(false);
    QTest::keyClick(box, Qt::Key_Backspace);
    Leave();
    EXPECT_EQ(box->text(), "Fargoth the Ever-Luck");
    EXPECT_EQ(std::get<std::string>(entry.Data), "Fargoth the Ever-Luck");

    // What a paste adds beyond that length is still cut.
    box->setFocus();
    QApplication::processEvents();
    box->end(false);
    box->insert(QStringLiteral("y of Seyda Neen"));
    Leave();
    EXPECT_EQ(std::get<std::string>(entry.Data), "Fargoth the Ever-Luck");
}

// The go-to button tracks whether the typed ID names a record. The x makes it name nothing, and
// Backspace restores fireball.
TEST_F(FieldEventsTest, typingAnIdTurnsTheGoToButtonOnAndOff)
{
    auto& entry = Field(ReferenceRow, std::string("fireball"));
    DrawWithButtons();
    auto* box = Focused<FieldTextBox>("txtTextLookupEntry");
    auto* go = One("cmdTextLookupGoto");
    ASSERT_TRUE(go->isEnabled());
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key_X);
    EXPECT_FALSE(go->isEnabled());
    EXPECT_EQ(std::get<std::string>(entry.Data), "fireballx") << "a missing target is still stored";
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_TRUE(go->isEnabled());
}

// INFO follows a DIAL parent in this template, and the button's state stays as the drawing set it
// while the ID is typed.
TEST_F(FieldEventsTest, aRecordTypeThatFollowsAParentKeepsItsGoToButtonWhileTyped)
{
    Field(ReferenceRow, std::string("fireball")).RecordType = "INFO";
    DrawWithButtons();
    auto* box = Focused<FieldTextBox>("txtTextLookupEntry");
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key_X);
    EXPECT_TRUE(One("cmdTextLookupGoto")->isEnabled()) << "left as the drawing set it";
    EXPECT_EQ(std::get<std::string>(controller_->FormEntries.Item(1)->Data), "fireballx");
}

// Text set through QAccessible's editable-text interface, with no box focused, is stored and
// flagged just like typing. A disabled box accepts nothing this way.
TEST_F(FieldEventsTest, aTextSetThroughTheAccessibilityInterfaceIsStoredAsTheUsersEdit)
{
    auto& name = Field(TextRow, std::string("Fargoth"), "Title", "FNAM");
    auto& gold = Field(LongRow, std::int32_t { 25 }, "Gold", "NPDT");
    auto& spell = Field(ReferenceRow, std::string("fireball"));
    pane_->DrawForm(false);
    ASSERT_TRUE(NothingChanged());
    // As a dictation or voice-control tool sets a box's contents: none of the boxes has the focus.
    const auto setContents = [](QWidget* box, const QString& text) {
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(box);
        ASSERT_NE(reader, nullptr);
        ASSERT_NE(reader->editableTextInterface(), nullptr);
        reader->editableTextInterface()->replaceText(0, reader->textInterface()->characterCount(), text);
    };
    setContents(One<FieldTextBox>("txtTextEntry"), QStringLiteral("Fargoth the Elder"));
    setContents(One<NumberBox>("txtLongEntry"), QStringLiteral("55"));
    setContents(One<FieldTextBox>("txtTextLookupEntry"), QStringLiteral("frostbite"));

    EXPECT_EQ(std::get<std::string>(name.Data), "Fargoth the Elder");
    EXPECT_TRUE(SameValue(gold.Data, std::int32_t { 55 }));
    EXPECT_EQ(One<NumberBox>("txtLongEntry")->ValueText(), QStringLiteral("55"));
    EXPECT_EQ(std::get<std::string>(spell.Data), "frostbite");
    EXPECT_TRUE(name.Changed && gold.Changed && spell.Changed);
    EXPECT_TRUE(window_->CurrentFile->Changed());

    // A box the user may not edit takes nothing from outside either.
    auto* box = One<FieldTextBox>("txtTextEntry");
    box->setEnabled(false);
    setContents(box, QStringLiteral("Nobody"));
    EXPECT_EQ(box->text(), QStringLiteral("Fargoth the Elder"));
    EXPECT_EQ(std::get<std::string>(name.Data), "Fargoth the Elder");
}

// Text containing characters outside the file's windows-1252 code page is refused as a whole. The
// message lists each missing character with its code point, and the box goes back to its old text
// with no flag raised.
TEST_F(FieldEventsTest, aTextTheCodePageCannotHoldIsRefusedNamingTheCharactersAndTheBoxKeepsItsText)
{
    auto& entry = Field(TextRow, std::string("Old Name"), "Title", "FNAM");
    pane_->DrawForm(false);
    auto* box = Focused<FieldTextBox>("txtTextEntry");
    box->selectAll();
    box->insert(QString::fromUtf8("\u00DCn\u00EF \u65E5\u672C \u2603 \u00DEorn")); // as a paste does

    EXPECT_EQ(messages_.Texts(),
        std::vector<std::string> { "The text was not changed: the file's code page (windows-1252) has no "
                                   "\u65E5 (U+65E5), \u672C (U+672C), \u2603 (U+2603)." });
    EXPECT_EQ(box->text(), QStringLiteral("Old Name"));
    EXPECT_EQ(std::get<std::string>(entry.Data), "Old Name");
    EXPECT_TRUE(NothingChanged());

    // The letters the code page holds are taken.
    box->selectAll();
    // Characters the code page has are stored in its single-byte encoding, and no second message
    // appears.
    box->insert(QString::fromUtf8("\u00DCn\u00EF \u00DEorn"));
    EXPECT_EQ(std::get<std::string>(entry.Data), "\xDCn\xEF \xDEorn");
    EXPECT_EQ(messages_.Texts().size(), 1U);
}

// While FormDrawing or ClearingForm is set, SetEntryData and SetEntryByte store nothing. Drawing
// every kind of row afterwards must also leave every entry equal to its OldData and unflagged.
TEST_F(FieldEventsTest, fillsOfTheFormStoreNothing)
{
    EveryKind();
    controller_->FormDrawing = true;
    controller_->SetEntryData(1, std::string("typed"));
    controller_->SetEntryByte(7, 0, 9);
    controller_->FormDrawing = false;
    controller_->ClearingForm = true;
    controller_->SetEntryData(1, std::string("typed"));
    controller_->ClearingForm = false;
    EXPECT_TRUE(NothingChanged());
    DrawWithButtons();
    for (const auto& entry : controller_->FormEntries) {
        EXPECT_FALSE(entry->Changed) << entry->Caption;
        EXPECT_TRUE(SameValue(entry->Data, entry->OldData)) << entry->Caption;
    }
    EXPECT_TRUE(NothingChanged());
}

TEST_F(FieldEventsTest, byteAndFlagEditsFlagEntryAndFileAndUndoRestoresTheProperty)
{
    auto& bytes = Field(ByteArrayRow, Bytes { 1, 2, 3, 4 }, "Flags", "NPDT");
    auto& flags = Field(FlagRow, Bytes { 0, 0 });
    pane_->DrawForm(false);
    auto* grid = One<hxByteControl>("txtByteEntry");
    // Emitting the grid's signal directly stands in for a user's byte edit at index 1.
    emit grid->ByteChanged(1, 99);
    EXPECT_TRUE(SameValue(bytes.Data, Bytes { 1, 99, 3, 4 }));
    EXPECT_TRUE(bytes.Changed);
    EXPECT_TRUE(controller_->FormChanged);
    EXPECT_TRUE(window_->CurrentFile->Changed());
    // UndoAll brings back the property's present bytes.
    emit grid->UndoAll();
    EXPECT_TRUE(SameValue(bytes.Data, Bytes { 1, 2, 3, 4 })) << "the property's present bytes";

    // Marking the file saved first means the file flag checked after the flag click can only come
    // from that click.
    window_->CurrentFile->MarkSaved();
    auto* box = One<FlagrowControl>("txtFlagrow")->findChild<QCheckBox*>(QStringLiteral("chkBit15"));
    ASSERT_NE(box, nullptr);
    box->click();
    EXPECT_FALSE(SameValue(flags.Data, Bytes { 0, 0 }));
    EXPECT_TRUE(flags.Changed);
    EXPECT_TRUE(window_->CurrentFile->Changed());
}

// The test scrolls so the first box reaching more than 20 pixels below the view ends exactly 20
// below it. Focusing that box then scrolls by exactly those 20. A band beyond the last row clamps
// to the bar's maximum, and a box above the view brings its top to the view's top.
TEST_F(FieldEventsTest, aFocusedFieldScrollsIntoViewAndNeverPastTheEnd)
{
    for (int n = 0; n < 80; ++n)
        Field(LongRow, std::int32_t { n });
    pane_->DrawForm(false);
    auto* bar = VBar();
    const int viewHeight = pane_->ScrollArea()->viewport()->height();
    const auto boxes = Controls<NumberBox>("txtLongEntry");
    NumberBox* below = nullptr;
    for (NumberBox* box : boxes) {
        if (Top(box) + box->height() > viewHeight + 20) {
            below = box;
            break;
        }
    }
    ASSERT_NE(below, nullptr);
    bar->setValue(Top(below) + below->height() - viewHeight - 20);
    const int before = bar->value();
    below->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(bar->value(), before + 20);

    // A band beyond the rows takes the bar to its end and no further.
    pane_->ScrollToTop(Top(boxes.back()) + 1000);
    EXPECT_EQ(bar->value(), bar->maximum());
    // A field above the view brings its top to the view's top.
    boxes.front()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(bar->value(), Top(boxes.front()));
}

// When the grid's cursor row changes, the pane scrolls a band of 255 twips from that row's top
// into view, capped at the bar's maximum. It does nothing while FormDrawing is set.
TEST_F(FieldEventsTest, theByteGridsCursorRowIsScrolledIntoViewUnlessTheFormIsDrawn)
{
    for (int n = 0; n < 40; ++n)
        Field(LongRow, std::int32_t { n });
    Field(ByteArrayRow, Bytes(1000, 7));
    pane_->DrawForm(false);
    auto* grid = One<hxByteControl>("txtByteEntry");
    const int viewHeight = pane_->ScrollArea()->viewport()->height();
    ASSERT_GT(Top(grid), viewHeight) << "the grid starts below the view";
    const int row = grid->height() - grid->RowHeight();
    const int rowTop = Top(grid) + row;

    controller_->FormDrawing = true;
    emit grid->RowChange(row);
    EXPECT_EQ(VBar()->value(), 0);
    controller_->FormDrawing = false;
    emit grid->RowChange(row);
    // The band of 255 twips from the row's top ends at the view's bottom.
    EXPECT_EQ(VBar()->value(), std::min(rowTop + Twips(255) - viewHeight, VBar()->maximum()));
}

// Tabbing 30 times through every field kind must pass the listed boxes, including the byte grid's
// sggByte. It must store nothing, so the commit afterwards leaves the record's bytes identical.
TEST_F(FieldEventsTest, tabbingThroughEveryFieldAndCommittingChangesNothing)
{
    Field(TextRow, std::string("Fargoth"), "Name", "FNAM");
    Field(LongRow, std::int32_t { 25 }, "Gold", "NPDT");
    Field(Long64Row, std::int64_t { 1 } << 62, "Wealth", "NPDT");
    Field(SingleRow, 1.5f, "Weight", "NPDT");
    Field(DoubleRow, 2.25, "Speed", "NPDT");
    Field(ShortRow, std::int16_t { 3 }, "Level", "NPDT");
    Field(ByteArrayRow, Bytes { 1, 2, 3, 4 }, "Flags", "NPDT");
    Field(ReferenceRow, std::string("fireball"));
    const Bytes before = window_->CurrentFile->RecordView("NPC_3").Data;
    pane_->DrawForm(false);
    auto* first = Focused<FieldTextBox>("txtTextEntry");
    ASSERT_TRUE(first->hasFocus());
    std::set<QString> visited;
    for (int n = 0; n < 30; ++n) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.insert(QApplication::focusWidget()->objectName());
    }
    for (const char* name : { "txtLongEntry", "txtLong64Entry", "txtSingleEntry", "txtDoubleEntry",
             "txtShortEntry", "sggByte", "txtTextLookupEntry" })
        EXPECT_TRUE(visited.contains(QString::fromLatin1(name))) << name << " was passed by";
    controller_->CommitFormEntries();
    EXPECT_TRUE(NothingChanged());
    for (const auto& entry : controller_->FormEntries)
        EXPECT_FALSE(entry->Changed) << entry->Caption;
    EXPECT_EQ(window_->CurrentFile->RecordView("NPC_3").Data, before);
}

} // namespace
} // namespace sorlent::test
