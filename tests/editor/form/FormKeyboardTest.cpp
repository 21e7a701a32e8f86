/*
 * Checks keyboard focus on a drawn record form. Tab goes from the tree to the three value fields
 * in order and then through every enabled, visible button. Keys typed in the tree keep the focus
 * there, and the pane's frame shows the highlight colour only while the pane itself has the focus.
 * The fixture builds the rows with FieldRowsTest's Add and Field, draws them once, activates the
 * window and puts the focus in the tree.
 */
#include "FieldRowsFixture.h"

#include "editor/tree/RecordTreeView.h"

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QTest>

#include <set>
#include <string>

namespace sorlent::test {
namespace {

/// The editor window with a drawn form of three fields under a record heading and two subrecord
/// headings, its buttons at work, and the keyboard in the tree.
class FormKeyboardTest : public FieldRowsTest
{
protected:
    FormKeyboardTest()
    {
        // Both handlers ignore presses, so only where the focus goes is tested.
        pane_->SetButtonHandler([](FormButton, std::int32_t) {});
        pane_->SetFieldButtonHandler([](FieldButton, std::int32_t) {});
        Add(MainHeadingRow, "Non Player Character");
        Add(MarkedActionsRow);
        Add(RecordHeadingRow, "NPC_: fargoth");
        Add(SubrecordHeadingRow, "FNAM");
        Field(TextRow, std::string("Fargoth"), "Title", "FNAM");
        Add(SubrecordHeadingRow, "NPCS");
        Field(ReferenceRow, std::string("fireball"));
        Field(LongRow, std::int32_t { 25 });
        pane_->DrawForm(false);
        window_->window()->activateWindow();
        // Key events reach only the widgets of the active window, so the fixture waits until the
        // window is active.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window_->window()));
        window_->Tree1()->setFocus();
    }

    static void Press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
    [[nodiscard]] static QString Focused() { return QApplication::focusWidget()->objectName(); }
};

TEST_F(FormKeyboardTest, tabFromTheTreeReachesTheFirstFieldAndGoesFromFieldToField)
{
    for (const char* field : { "txtTextEntry", "txtTextLookupEntry", "txtLongEntry" }) {
        Press(Qt::Key_Tab);
        EXPECT_EQ(Focused(), QLatin1String(field));
    }
    Press(Qt::Key_Backtab);
    EXPECT_EQ(Focused(), QLatin1String("txtTextLookupEntry"));
}

TEST_F(FormKeyboardTest, everyButtonOfTheRowsIsReachedByTabAfterTheLastField)
{
    std::set<QWidget*> enabled;
    for (auto* button : Rows()->findChildren<QPushButton*>())
        if (button->isEnabled() && button->isVisible())
            enabled.insert(button);
    ASSERT_GT(enabled.size(), 10U);
    // Three Tabs pass the three fields. Then as many Tabs as there are buttons must visit each
    // button exactly once, since the reached set must equal the button set.
    for (int field = 0; field < 3; ++field)
        Press(Qt::Key_Tab);
    std::set<QWidget*> reached;
    for (std::size_t step = 0; step < enabled.size(); ++step) {
        Press(Qt::Key_Tab);
        reached.insert(QApplication::focusWidget());
    }
    EXPECT_EQ(reached, enabled);
}

TEST_F(FormKeyboardTest, aKeyTypedInTheTreeLeavesTheFocusThereAndThePaneShowsWhenItHasIt)
{
    QWidget* pane = window_->picEdit();
    // The frame colour is the colour of the pane's leftmost pixel at half its height.
    const auto frameColour = [pane] { return pane->grab().toImage().pixelColor(0, pane->height() / 2); };
    const QColor highlight = pane->palette().color(QPalette::Highlight);
    for (const Qt::Key key : { Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_Home, Qt::Key_F2 }) {
        Press(key);
        EXPECT_EQ(QApplication::focusWidget(), window_->Tree1()) << "key " << key;
    }
    EXPECT_NE(frameColour(), highlight);

    // A click just inside the pane's left edge gives the focus to the pane itself.
    QTest::mouseClick(pane, Qt::LeftButton, {}, QPoint(1, pane->height() / 2));
    EXPECT_EQ(QApplication::focusWidget(), pane);
    EXPECT_EQ(frameColour(), highlight) << "the pane marks that it has the focus";

    Press(Qt::Key_Tab);
    EXPECT_EQ(Focused(), QLatin1String("txtTextEntry")) << "Tab goes on to the form's first field";
    EXPECT_NE(frameColour(), highlight);
}

} // namespace
} // namespace sorlent::test
