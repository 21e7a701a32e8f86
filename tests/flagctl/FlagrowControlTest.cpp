/*
 * Checks FlagrowControl, a Qt widget that shows held bytes as check boxes named chkBit<n> over a
 * panel lblFlagrow, with their values in lblValue1 and lblValue2. It emits ByteChanged with a byte
 * number and value when the user toggles a box. The fixture shows the control, waits for it to be
 * exposed, finds children by object name and spies on ByteChanged from the start. SetBytes and
 * ClearBytes redraw boxes and labels without the signal, and clicks on a value label step the
 * value mode. The Enabled, Appearance, BorderStyle, BackColor, ForeColor and ValueMode properties
 * are set by name through setProperty.
 */
#include "flagctl/FlagrowControl.h"

#include "support/QtPrinting.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace sorlent::test {
namespace {

using ByteList = std::vector<std::uint8_t>;

/// A shown control with its boxes and labels found by name, and a spy on its one signal.
class FlagrowControlTest : public ::testing::Test
{
protected:
    FlagrowControlTest()
    {
        control.show();
        // The tests click, type into and grab the control, so it is shown and exposed before any
        // of them runs.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&control));
    }

    QCheckBox* Box(int box) const
    {
        auto* check = control.findChild<QCheckBox*>(QStringLiteral("chkBit%1").arg(box));
        // A box not found by name records a failure that names the box.
        EXPECT_NE(check, nullptr) << box;
        return check;
    }
    QLabel* Label(const char* name) const
    {
        auto* label = control.findChild<QLabel*>(QLatin1String(name));
        EXPECT_NE(label, nullptr) << name;
        return label;
    }
    QString Value1() const { return Label("lblValue1")->text(); }
    QString Value2() const { return Label("lblValue2")->text(); }

    // Clicks the centre of the widget's own rectangle with the left button and no modifiers, as a
    // user would.
    void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }

    /// The first signal's byte number and value.
    std::pair<int, int> Reported(int signal = 0) const
    {
        // signal is a zero-based index into the spy's record; argument 0 is the byte number and
        // argument 1 the value.
        const QList<QVariant> arguments = spy.at(signal);
        return { arguments.at(0).toInt(), arguments.at(1).toInt() };
    }

    FlagrowControl control;
    // Declared after control, so the control is built before the spy connects to it.
    QSignalSpy spy { &control, &FlagrowControl::ByteChanged };
};

TEST_F(FlagrowControlTest, NoBoxCanBeToggledBeforeBytesAreHeld)
{
    for (int box = 0; box < FlagrowBytes::BoxCount; ++box)
        EXPECT_FALSE(Box(box)->isEnabled()) << box;
    Click(Box(0));
    Box(5)->setChecked(true);
    // Neither the click on a disabled box nor a setChecked from code emits ByteChanged.
    EXPECT_EQ(spy.count(), 0);
    EXPECT_TRUE(control.GetBytes().empty());
    EXPECT_EQ(Value1(), QString());
}

TEST_F(FlagrowControlTest, SetBytesShowsTheBitsAndValuesWithoutASignal)
{
    ASSERT_TRUE(control.SetBytes(ByteList { 0xFF, 0xFF, 0xFF, 0xFF }));
    ASSERT_TRUE(control.SetBytes(ByteList { 0x81, 0x00, 0x0F, 0xF0 }));
    control.ClearBytes();
    ASSERT_TRUE(control.SetBytes(ByteList { 0x81 }));
    EXPECT_EQ(spy.count(), 0);

    for (int box = 0; box < FlagrowBytes::BoxCount; ++box) {
        EXPECT_EQ(Box(box)->isEnabled(), box < 8) << box;
        if (box < 8) {
            EXPECT_EQ(Box(box)->isChecked(), box == 0 || box == 7) << box;
        }
    }
    // In the starting four-values mode a single byte 0x81 shows as 129, and the second label stays
    // empty.
    EXPECT_EQ(Value1(), "129");
    EXPECT_EQ(Value2(), "");
}

TEST_F(FlagrowControlTest, KeepsTheFirstFourBytesOfALongerField)
{
    ASSERT_TRUE(control.SetBytes(ByteList { 1, 2, 3, 4, 5, 6 }, 0));
    EXPECT_EQ(control.GetBytes(), (ByteList { 1, 2, 3, 4 }));
    EXPECT_EQ(control.LowerBound(), 0);
    for (int box = 0; box < FlagrowBytes::BoxCount; ++box)
        EXPECT_TRUE(Box(box)->isEnabled()) << box;
    // Four-values mode shows bytes 1 and 2 in the first label and bytes 3 and 4 in the second,
    // four spaces apart.
    EXPECT_EQ(Value1(), "1    2");
    EXPECT_EQ(Value2(), "3    4");
}

TEST_F(FlagrowControlTest, OneClickReportsTheRebuiltByteOnce)
{
    ASSERT_TRUE(control.SetBytes(ByteList { 0, 0 }, 5));
    Click(Box(9));
    ASSERT_EQ(spy.count(), 1);
    // Box 9 is bit 6 of byte 1, so the value is 64, numbered from the lower bound as 5 + 1 = 6.
    EXPECT_EQ(Reported(), std::make_pair(6, 64));
    EXPECT_EQ(control.GetBytes(), (ByteList { 0, 64 }));
    EXPECT_EQ(Value1(), "0    64");

    // A second click on a box of the first byte clears nothing of the second.
    Click(Box(0));
    ASSERT_EQ(spy.count(), 2);
    // Box 0 is bit 7 of byte 0, numbered 5; the 64 in byte 1 is kept.
    EXPECT_EQ(Reported(1), std::make_pair(5, 128));
    EXPECT_EQ(control.GetBytes(), (ByteList { 128, 64 }));
}

TEST_F(FlagrowControlTest, TheSpaceKeyTogglesTheFocusedBox)
{
    ASSERT_TRUE(control.SetBytes(ByteList { 0xFF }));
    Box(7)->setFocus();
    QTest::keyClick(Box(7), Qt::Key_Space);
    ASSERT_EQ(spy.count(), 1);
    // Box 7 is the lowest bit of byte 0, so clearing it turns 0xFF into 0xFE, which is 254.
    EXPECT_EQ(Reported(), std::make_pair(0, 0xFE));
    EXPECT_EQ(Value1(), "254");
}

TEST_F(FlagrowControlTest, AHostShowingNewBytesFromItsHandlerGetsNoSecondSignal)
{
    ASSERT_TRUE(control.SetBytes(ByteList { 0, 0 }));
    QObject::connect(&control, &FlagrowControl::ByteChanged, &control, [this](int, quint8) {
        (void)control.SetBytes(ByteList { 0xFF, 0xFF });
    });
    Click(Box(3));
    // The SetBytes inside the handler emits nothing, so the click yields exactly one signal. Boxes
    // 3 and 12 then show the handler's 0xFF bytes.
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(control.GetBytes(), (ByteList { 0xFF, 0xFF }));
    EXPECT_TRUE(Box(3)->isChecked());
    EXPECT_TRUE(Box(12)->isChecked());
}

TEST_F(FlagrowControlTest, ADisabledControlCannotBeToggledAndKeepsUnheldBoxesDisabledAfterwards)
{
    ASSERT_TRUE(control.SetBytes(ByteList { 0 }));
    control.setProperty("Enabled", false);
    Click(Box(0));
    QTest::keyClick(Box(0), Qt::Key_Space);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_FALSE(Box(0)->isChecked());

    control.setProperty("Enabled", true);
    // Re-enabling restores only the boxes of the one held byte: box 7 is enabled, box 8 is not.
    EXPECT_TRUE(Box(7)->isEnabled());
    EXPECT_FALSE(Box(8)->isEnabled());
    Click(Box(0));
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(FlagrowControlTest, ARefusedEmptyArrayChangesNothing)
{
    ASSERT_TRUE(control.SetBytes(ByteList { 0x81, 2 }, 1));
    EXPECT_FALSE(control.SetBytes(ByteList {}, 0));
    EXPECT_EQ(control.GetBytes(), (ByteList { 0x81, 2 }));
    EXPECT_EQ(control.LowerBound(), 1);
    EXPECT_TRUE(Box(0)->isChecked());
    EXPECT_TRUE(Box(15)->isEnabled());
    EXPECT_EQ(Value1(), "129    2");

    FlagrowControl empty;
    EXPECT_FALSE(empty.SetBytes(ByteList {}, 0));
    // A control that never held bytes keeps its boxes disabled after refusing an empty array.
    EXPECT_FALSE(empty.findChild<QCheckBox*>(QStringLiteral("chkBit0"))->isEnabled());
}

TEST_F(FlagrowControlTest, LabelClicksCycleTheModesAndRefreshEachTime)
{
    ASSERT_TRUE(control.SetBytes(ByteList { 1, 2, 3 }));
    EXPECT_EQ(control.ValueMode(), tvmFourValues);
    struct Step
    {
        const char* Label;
        tValueMode Mode;
        QString Value1;
        QString Value2;
    };
    // Bytes 1, 2, 3 are read first byte most significant. One value is 1×65536 + 2×256 + 3 =
    // 66051; two values are 1×256 + 2 = 258 and 3. Either label steps the mode.
    const std::vector<Step> steps {
        { "lblValue1", tvmOneValue, "66051", "" },
        { "lblValue2", tvmTwoValues, "258", "3" },
        { "lblValue1", tvmFourValues, "1    2", "3" },
    };
    for (const Step& step : steps) {
        Click(Label(step.Label));
        EXPECT_EQ(control.ValueMode(), step.Mode);
        EXPECT_EQ(Value1(), step.Value1);
        EXPECT_EQ(Value2(), step.Value2);
    }
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(FlagrowControlTest, ScreenReadersHearWhichBytesEachLabelShowsAndItsValue)
{
    const auto heard = [this](const char* name) {
        QAccessibleInterface* label = QAccessible::queryAccessibleInterface(Label(name));
        // Yields the label's accessible name, or a marker when Qt exposes no interface for it.
        return label ? label->text(QAccessible::Name) : QStringLiteral("not exposed");
    };
    ASSERT_TRUE(control.SetBytes(ByteList { 1, 2, 3 }));
    EXPECT_EQ(heard("lblValue1"), QStringLiteral("Value of bytes 1 and 2: 1    2"));
    EXPECT_EQ(heard("lblValue2"), QStringLiteral("Value of bytes 3 and 4: 3"));

    Click(Label("lblValue1"));
    EXPECT_EQ(heard("lblValue1"), QStringLiteral("Value of all bytes: 66051"));
    // In one-value mode the second label is empty, so its name carries no value part.
    EXPECT_EQ(heard("lblValue2"), QStringLiteral("Value of bytes 3 and 4"));

    Click(Label("lblValue1"));
    EXPECT_EQ(heard("lblValue1"), QStringLiteral("Value of bytes 1 and 2: 258"));
    EXPECT_EQ(heard("lblValue2"), QStringLiteral("Value of bytes 3 and 4: 3"));
}

TEST_F(FlagrowControlTest, SettingTheModeAloneShowsNothingUntilTheNextRefresh)
{
    ASSERT_TRUE(control.SetBytes(ByteList { 1, 2 }));
    control.setProperty("ValueMode", static_cast<int>(tvmOneValue));
    EXPECT_EQ(control.ValueMode(), tvmOneValue);
    // Setting ValueMode does not redraw, so the four-values text stays until ClearBytes refreshes.
    // The refresh shows the zeroed bytes 0, 0 as one value, 0.
    EXPECT_EQ(Value1(), "1    2");
    control.ClearBytes();
    EXPECT_EQ(Value1(), "0");
    EXPECT_EQ(control.GetBytes(), (ByteList { 0, 0 }));
}

TEST_F(FlagrowControlTest, FewerBytesEmptyTheSecondLabelInEveryMode)
{
    for (const tValueMode mode : { tvmOneValue, tvmTwoValues, tvmFourValues }) {
        control.SetValueMode(mode);
        ASSERT_TRUE(control.SetBytes(ByteList { 0xFF, 0xFF, 0xFF, 0xFF }));
        ASSERT_TRUE(control.SetBytes(ByteList { 1, 2 }));
        EXPECT_EQ(Value2(), "") << mode;
        // The boxes of the bytes no longer held are disabled and keep what they showed.
        EXPECT_FALSE(Box(16)->isEnabled());
        // Box 16 is in byte 2, which is not held after two bytes, so it is disabled but still
        // ticked from the earlier 0xFF.
        EXPECT_TRUE(Box(16)->isChecked());
    }
}

TEST_F(FlagrowControlTest, PropertiesStartFromTheButtonColoursWithA3DBorder)
{
    const QPalette palette = control.palette();
    EXPECT_TRUE(control.property("Enabled").toBool());
    EXPECT_EQ(control.property("Appearance").toInt(), 1);
    EXPECT_EQ(control.property("BorderStyle").toInt(), 1);
    EXPECT_EQ(control.property("BackColor").value<QColor>(), palette.color(QPalette::Button));
    EXPECT_EQ(control.property("ForeColor").value<QColor>(), palette.color(QPalette::ButtonText));
    EXPECT_EQ(Label("lblFlagrow")->frameShape(), QFrame::Panel);
    EXPECT_EQ(Label("lblFlagrow")->frameShadow(), QFrame::Sunken);

    // The defaults give a sunken panel; Appearance 0 gives a plain box frame, and BorderStyle 0
    // gives no frame at all.
    control.setProperty("Appearance", 0);
    EXPECT_EQ(Label("lblFlagrow")->frameShape(), QFrame::Box);
    control.setProperty("BorderStyle", 0);
    EXPECT_EQ(Label("lblFlagrow")->frameShape(), QFrame::NoFrame);
}

TEST_F(FlagrowControlTest, BackColorRecoloursPanelAndLabelsButNeverTheBoxes)
{
    const QColor boxFace = Box(0)->palette().color(QPalette::Button);
    const QColor readOnly(0xBA, 0xD4, 0xFF);
    const QColor text(Qt::darkRed);
    control.setProperty("BackColor", readOnly);
    control.setProperty("ForeColor", text);
    control.setEnabled(false);

    EXPECT_EQ(control.BackColor(), readOnly);
    EXPECT_EQ(control.ForeColor(), text);
    for (const char* name : { "lblFlagrow", "lblValue1", "lblValue2" }) {
        const QLabel* label = Label(name);
        EXPECT_EQ(label->palette().color(label->backgroundRole()), readOnly) << name;
    }
    for (const char* name : { "lblValue1", "lblValue2" }) {
        const QLabel* label = Label(name);
        EXPECT_EQ(label->palette().color(label->foregroundRole()), text) << name;
    }
    // The boxes keep their own button face even though BackColor changed and the control is
    // disabled.
    EXPECT_EQ(Box(0)->palette().color(Box(0)->backgroundRole()), boxFace);

    // What is painted: the panel between the boxes and a box itself.
    const QImage shot = control.grab().toImage();
    // A pixel five in from the lower right corner is open panel and shows BackColor; the centre of
    // box 0 does not.
    EXPECT_EQ(shot.pixelColor(control.width() - 5, control.height() - 5), readOnly);
    EXPECT_NE(shot.pixelColor(Box(0)->geometry().center()), readOnly);
}

TEST_F(FlagrowControlTest, ValueLabelsTakeTheWidthLeftOfTheBoxes)
{
    const QSize hint = control.sizeHint();
    EXPECT_GE(hint.width(), Box(31)->geometry().right() + 1 + 60);
    EXPECT_GE(hint.height(), Box(31)->geometry().bottom() + 1);
    EXPECT_LE(control.minimumSizeHint().width(), hint.width());

    const int valuesLeft = Label("lblValue1")->x();
    struct Width
    {
        int Control;
        int Values;
    };
    for (const Width& w : std::vector<Width> {
             { 400, 400 - valuesLeft - 2 }, { valuesLeft + 2, 0 }, { valuesLeft - 20, 0 }, { 50, 0 } }) {
        control.resize(w.Control, 40);
        EXPECT_EQ(Label("lblFlagrow")->geometry(), QRect(0, 0, w.Control, 40));
        EXPECT_EQ(Label("lblValue1")->width(), w.Values) << w.Control;
        EXPECT_EQ(Label("lblValue2")->width(), w.Values) << w.Control;
    }
    EXPECT_EQ(Box(15)->geometry().x(), Box(31)->geometry().x());
}

} // namespace
} // namespace sorlent::test
