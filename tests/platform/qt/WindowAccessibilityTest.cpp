/*
 * Checks the roles screen readers are given once AnnouncePlainWindows is called. A plain widget
 * without a parent reports itself as a window, while dialogs, text boxes and other controls keep
 * their own roles, including a control asked about before it is placed in a table cell.
 */
#include "platform/qt/WindowAccessibility.h"

#include <QAccessible>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <memory>

namespace sorlent {
namespace {

// Gives NoRole when Qt provides no accessible interface for the object.
QAccessible::Role RoleOf(QObject* object)
{
    const QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    return accessible ? accessible->role() : QAccessible::NoRole;
}

TEST(AnnouncePlainWindows, aPlainWindowIsAWindowAndEveryOtherWidgetKeepsItsOwnRole)
{
    AnnouncePlainWindows();
    QWidget window;
    EXPECT_EQ(RoleOf(&window), QAccessible::Window);
    QWidget tool(nullptr, Qt::Dialog);
    EXPECT_EQ(RoleOf(&tool), QAccessible::Dialog);
    QDialog dialog;
    EXPECT_EQ(RoleOf(&dialog), QAccessible::Dialog);
    QLineEdit text;
    EXPECT_EQ(RoleOf(&text), QAccessible::EditableText) << "a window of its own, but a text box";
}

TEST(AnnouncePlainWindows, aControlMadeWithoutOwnerAndPlacedInAGridCellKeepsItsRealRole)
{
    AnnouncePlainWindows();
    QTableWidget grid(1, 2);
    // A screen reader hears of the controls while they are filled, before the grid takes them over.
    auto* category = new QComboBox;
    category->addItem(QStringLiteral("Editors"));
    auto* holder = new QWidget;
    // Both roles are read before setCellWidget gives the widgets a parent.
    const QAccessible::Role first[] = { RoleOf(category), RoleOf(holder) };
    grid.setCellWidget(0, 0, category);
    grid.setCellWidget(0, 1, holder);

    EXPECT_EQ(first[0], QAccessible::ComboBox);
    EXPECT_EQ(RoleOf(category), QAccessible::ComboBox);
    EXPECT_EQ(first[1], QAccessible::Window) << "on its own, it is a window";
    EXPECT_EQ(RoleOf(holder), QAccessible::Client) << "placed, it is a part of its window";
}

} // namespace
} // namespace sorlent
