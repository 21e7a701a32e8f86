/*
 * Tests ConfigGridModel, a two-level item model over a ConfigGridRows table: top-level items are
 * groups, and their children are rows with a variable column and a value column. The fixture loads
 * four variables in three groups, out of order, through Reload. QAbstractItemModelTester checks
 * the model after every change it signals and fails the test at once on an inconsistency. Row()
 * finds a row's table index by group and variable, and Shown() flattens the model into "[group]"
 * and "variable=value" lines so a test can compare the whole view.
 */
#include "shell/configeditor/ConfigGridModel.h"

#include <QAbstractItemModelTester>
#include <QFont>
#include <QSignalSpy>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace sorlent {
namespace {

using testing::ElementsAre;

/// A model over a few groups, checked for consistency after every change it signals.
class GridModel : public testing::Test
{
protected:
    GridModel()
    {
        // Groups are set in the order C, A, A, B, so the sorted order checked later does not come
        // from insertion order.
        Config config;
        (void)config.SetVar("C", "c", "3");
        (void)config.SetVar("A", "a1", "1");
        (void)config.SetVar("A", "a2", "2");
        (void)config.SetVar("B", "b", "4");
        model.Reload(config);
    }

    std::int32_t Row(std::string_view group, std::string_view variable) const
    {
        // A linear search of the row table; row.Row is the table index that the model's calls
        // take.
        for (const auto& row : rows.RowTable()) {
            if (row.Group == group && row.Variable == variable)
                return row.Row;
        }
        // A missing row fails the test but still returns -1, so the caller can go on.
        ADD_FAILURE() << variable;
        return -1;
    }

    /// Every line the grid shows: "[group]" headers and "variable=value" rows.
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> shown;
        for (int g = 0; g < model.rowCount(); ++g) {
            const auto header = model.index(g, 0);
            shown.push_back(header.data().toString().toStdString());
            for (int r = 0; r < model.rowCount(header); ++r) {
                shown.push_back(model.index(r, 0, header).data().toString().toStdString() + "="
                    + model.index(r, 1, header).data().toString().toStdString());
            }
        }
        return shown;
    }

    ConfigGridRows rows;
    ConfigGridModel model { rows };
    // Declared after the model so it is built on a model that already exists; Fatal stops the test
    // at the first inconsistency.
    QAbstractItemModelTester tester { &model, QAbstractItemModelTester::FailureReportingMode::Fatal };
};

TEST_F(GridModel, showsGroupsByNameWithTheirNameRowFirst)
{
    EXPECT_THAT(Shown(),
        ElementsAre("[A]", "Group Name=A", "a1=1", "a2=2", "[B]", "Group Name=B", "b=4", "[C]",
            "Group Name=C", "c=3"));
    // Every group's name row comes before its variables.
    const auto nameRow = model.IndexOfRow(Row("A", "Group Name"));
    EXPECT_EQ(nameRow.data(Qt::FontRole).value<QFont>().family(), "Times New Roman");
    EXPECT_FALSE(model.flags(nameRow).testFlag(Qt::ItemIsEditable)) << "the label is read-only";
    EXPECT_TRUE(model.flags(nameRow.siblingAtColumn(1)).testFlag(Qt::ItemIsEditable));
    EXPECT_FALSE(model.flags(model.IndexOfGroup("A")).testFlag(Qt::ItemIsEditable));
    // A group header has no row in the table, so RowAt gives -1 for it.
    EXPECT_EQ(model.RowAt(model.IndexOfGroup("A")), -1);
    EXPECT_EQ(model.GroupAt(model.IndexOfRow(Row("B", "b"))), "B");
}

TEST_F(GridModel, insertsAndDeletesSignalTheirRows)
{
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    const QPersistentModelIndex c(model.IndexOfRow(Row("C", "c")));

    // Inserted into A after its name row, a1 and a2, so it lands at child position 3.
    const auto variable = model.InsertVariable("A");
    ASSERT_EQ(inserted.size(), 1);
    EXPECT_EQ(inserted[0][0].value<QModelIndex>(), model.IndexOfGroup("A"));
    EXPECT_EQ(inserted[0][1].toInt(), 3);
    EXPECT_EQ(model.IndexOfRow(variable).row(), 3);

    // The new group's name sorts before A, so its header is inserted at top-level position 0 under
    // an invalid parent.
    const auto group = model.InsertGroup();
    ASSERT_EQ(inserted.size(), 2);
    EXPECT_FALSE(inserted[1][0].value<QModelIndex>().isValid());
    EXPECT_EQ(inserted[1][1].toInt(), 0) << "@NewGroup1 is shown first";
    // InsertGroup returns the table index of the new group's name row, which Delete then refuses.
    EXPECT_EQ(model.RowAt(model.IndexOfRow(group)), group);

    EXPECT_FALSE(model.Delete(group)) << "a group name row stays";
    // a1 is child 1 of A, right after the name row.
    EXPECT_TRUE(model.Delete(Row("A", "a1")));
    ASSERT_EQ(removed.size(), 1);
    EXPECT_EQ(removed[0][0].value<QModelIndex>(), model.IndexOfGroup("A"));
    EXPECT_EQ(removed[0][1].toInt(), 1);

    // Deleting a whole group removes a top-level item, so the parent in the signal is invalid.
    model.DeleteGroup("B");
    ASSERT_EQ(removed.size(), 2);
    EXPECT_FALSE(removed[1][0].value<QModelIndex>().isValid());
    // The persistent index taken before all these changes still points at c's row.
    EXPECT_EQ(model.RowAt(c), Row("C", "c")) << "a row of another group keeps its index";
    EXPECT_THAT(Shown(),
        ElementsAre("[@NewGroup1]", "Group Name=@NewGroup1", "[A]", "Group Name=A", "a2=2",
            "Variable1=", "[C]", "Group Name=C", "c=3"));
}

TEST_F(GridModel, aMovedEntryTakesItsPlaceInTheTargetGroupByTableOrder)
{
    QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
    const auto b = Row("B", "b");
    // Taken on column 1 to check that the column survives the move.
    const QPersistentModelIndex current(model.IndexOfRow(b, 1));
    // Down from the last row of B moves it into C, the next group, where it is placed after C's
    // own rows.
    EXPECT_TRUE(model.MoveEntry(b, MoveDirection::Down));
    ASSERT_EQ(moved.size(), 1);
    EXPECT_EQ(moved[0][0].value<QModelIndex>(), model.IndexOfGroup("B"));
    EXPECT_EQ(moved[0][3].value<QModelIndex>(), model.IndexOfGroup("C"));
    EXPECT_THAT(Shown(),
        ElementsAre("[A]", "Group Name=A", "a1=1", "a2=2", "[B]", "Group Name=B", "[C]", "Group Name=C",
            "c=3", "b=4"));
    EXPECT_EQ(model.RowAt(current), b) << "the view's current cell follows the row";
    EXPECT_EQ(current.column(), 1);

    // With no group after C, the move still returns true but signals nothing.
    EXPECT_TRUE(model.MoveEntry(b, MoveDirection::Down)) << "no group below: it stays";
    EXPECT_EQ(moved.size(), 1);
    // A group name row cannot be moved.
    EXPECT_FALSE(model.MoveEntry(Row("C", "Group Name"), MoveDirection::Up));
}

TEST_F(GridModel, aRenamedGroupMovesToItsPlaceWithItsRows)
{
    QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
    QSignalSpy edited(&model, &ConfigGridModel::edited);
    const QPersistentModelIndex a2(model.IndexOfRow(Row("A", "a2")));
    const QPersistentModelIndex b(model.IndexOfRow(Row("B", "b")));
    const auto nameRow = model.IndexOfRow(Row("A", "Group Name"), 1);

    // After the rename from A to "c", the group shows as c1 and sorts after C, taking its rows
    // along with it.
    EXPECT_TRUE(model.setData(nameRow, "c"));
    EXPECT_EQ(moved.size(), 1);
    EXPECT_EQ(edited.size(), 1);
    EXPECT_THAT(Shown(),
        ElementsAre("[B]", "Group Name=B", "b=4", "[C]", "Group Name=C", "c=3", "[c1]", "Group Name=c1",
            "a1=1", "a2=2"));
    EXPECT_EQ(model.RowAt(a2), Row("c1", "a2"));
    // A row of an untouched group keeps its table index.
    EXPECT_EQ(model.RowAt(b), Row("B", "b"));
    EXPECT_EQ(model.GroupAt(a2), "c1");
}

TEST_F(GridModel, anEmptyGroupNameIsRefusedAndChangesNothing)
{
    QSignalSpy refused(&model, &ConfigGridModel::editRefused);
    // A copy of the table, compared whole afterwards to show the refusal left it as it was.
    const auto before = rows.RowTable();
    EXPECT_FALSE(model.setData(model.IndexOfRow(Row("A", "Group Name"), 1), ""));
    ASSERT_EQ(refused.size(), 1);
    EXPECT_EQ(refused[0][0].value<ConfigCommit>(), ConfigCommit::EmptyGroupNameRefused);
    EXPECT_EQ(rows.RowTable(), before);
    // The config is not marked changed either.
    EXPECT_FALSE(rows.ConfigChanged);
}

TEST_F(GridModel, editedTextIsWindows1252InTheTable)
{
    // The table holds the text in Windows-1252, one byte per character, while the model gives back
    // the same Unicode text.
    EXPECT_TRUE(model.setData(model.IndexOfRow(Row("B", "b"), 1), QString::fromUtf8("Caf\u00e9 \u20ac")));
    EXPECT_EQ(rows.At(Row("B", "b")).Value, "Caf\xe9 \x80");
    EXPECT_EQ(model.IndexOfRow(Row("B", "b"), 1).data().toString(), QString::fromUtf8("Caf\u00e9 \u20ac"));
}

} // namespace
} // namespace sorlent
