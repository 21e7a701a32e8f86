/*
 * Tests RecordTreeModel, the Qt item model behind the record tree, with a QAbstractItemModelTester
 * attached so that every signal and answer is checked against Qt's model rules. The fixture starts
 * with three sorted root nodes. The tests add and remove nodes and check the rows carried by the
 * insert and remove signals, the NodeCount total, lookup by key through Find, sorting a level
 * later, refusal of repeated keys with esError, the check role, colours, pictures and one-byte
 * text. The last test checks the shared picture set for the keys the tree uses.
 */
#include "editor/tree/RecordTreeModel.h"
#include "app/RecordTypeIcons.h"
#include "model/esError.h"

#include <QAbstractItemModelTester>
#include <QIcon>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace sorlent::test {
namespace {

// Builds node data with a key, a text and a picture key; every other field keeps its default.
RecordTreeModel::NodeData NodeData(
    const std::string& key, const std::string& text, const std::string& image = "")
{
    RecordTreeModel::NodeData data;
    data.Key = key;
    data.Text = text;
    data.Image = image;
    return data;
}

class TreeModel : public testing::Test
{
protected:
    TreeModel()
    {
        model_.ReplaceRoots({ NodeData("NPC_", "Non Player Characters", "NPC_"),
                                NodeData("TES3", "~File Header", "TES3"), NodeData("BOOK", "Books", "BOOK") },
            true);
    }

    [[nodiscard]] std::vector<std::string> Texts(const QModelIndex& parent = {}) const
    {
        std::vector<std::string> texts;
        for (int row = 0; row < model_.rowCount(parent); ++row)
            texts.push_back(model_.index(row, 0, parent).data().toString().toStdString());
        return texts;
    }

    // Uses the shared picture set, so picture keys such as "NPC_" resolve to icons.
    RecordTreeModel model_ { RecordTypeIcons::Shared() };
    // Checks every signal and answer of the model against Qt's rules while the test runs.
    QAbstractItemModelTester tester_ { &model_, QAbstractItemModelTester::FailureReportingMode::Fatal };
};

TEST_F(TreeModel, aSortedRootLevelPlacesLaterNodesByText)
{
    // The order is not plain character order: "~File Header" comes before "Books", and the "@"
    // text added below goes before both.
    EXPECT_EQ(Texts(), (std::vector<std::string> { "~File Header", "Books", "Non Player Characters" }));

    QSignalSpy inserted(&model_, &QAbstractItemModel::rowsInserted);
    model_.Add(nullptr, NodeData("ZZZZ", "@Unknown Type ZZZZ", "Unknown"));
    model_.Add(nullptr, NodeData("CELL", "Cells", "CELL"));
    ASSERT_EQ(inserted.size(), 2);
    // The signal's arguments are parent, first row and last row; the "@" text goes in at row 0 and
    // Cells at row 3, between Books and Non Player Characters.
    EXPECT_EQ(inserted[0][1].toInt(), 0);
    EXPECT_EQ(inserted[1][1].toInt(), 3);
    EXPECT_EQ(Texts(),
        (std::vector<std::string> {
            "@Unknown Type ZZZZ", "~File Header", "Books", "Cells", "Non Player Characters" }));
    EXPECT_EQ(model_.NodeCount(), 5);
}

TEST_F(TreeModel, childrenComeInOneInsertionAndGoInOneRemoval)
{
    RecordTreeModel::Node* books = model_.Find("BOOK");
    QSignalSpy inserted(&model_, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model_, &QAbstractItemModel::rowsRemoved);

    model_.AddChildren(books, { NodeData("BOOK9", "BOOK zebra"), NodeData("BOOK3", "BOOK apple") });
    ASSERT_EQ(inserted.size(), 1);
    EXPECT_EQ(inserted[0][0].value<QModelIndex>(), model_.IndexOf(books));
    // Last row 1: both children arrive in a single signal covering rows 0 to 1.
    EXPECT_EQ(inserted[0][2].toInt(), 1);
    const QModelIndex bookIndex = model_.IndexOf(books);
    // A level filled by AddChildren is not sorted, so its children keep the order given.
    EXPECT_EQ(Texts(bookIndex), (std::vector<std::string> { "BOOK zebra", "BOOK apple" }))
        << "unsorted: as added";
    EXPECT_EQ(model_.Find("BOOK3")->Parent, books);
    // Three roots plus two children; NodeCount counts nodes at every level.
    EXPECT_EQ(model_.NodeCount(), 5);

    model_.RemoveChildren(books);
    ASSERT_EQ(removed.size(), 1);
    EXPECT_EQ(removed[0][2].toInt(), 1);
    EXPECT_EQ(model_.rowCount(bookIndex), 0);
    EXPECT_EQ(model_.Find("BOOK3"), nullptr);
    EXPECT_EQ(model_.NodeCount(), 3);

    // Removing a root that has no children sends exactly one more rowsRemoved.
    model_.Remove(model_.Find("NPC_"));
    EXPECT_EQ(removed.size(), 2);
    EXPECT_EQ(Texts(), (std::vector<std::string> { "~File Header", "Books" }));
}

TEST_F(TreeModel, sortingALevelLaterKeepsHeldIndicesOnTheirNodes)
{
    RecordTreeModel::Node* books = model_.Find("BOOK");
    model_.AddChildren(books,
        { NodeData("BOOK1", "BOOK zebra"), NodeData("BOOK2", "BOOK apple"),
            NodeData("BOOK3", "BOOK mango") });
    // A persistent index must follow BOOK1 when sorting moves it from row 0 to row 2.
    const QPersistentModelIndex zebra(model_.IndexOf(model_.Find("BOOK1")));

    model_.SetSorted(books, true);
    EXPECT_EQ(Texts(model_.IndexOf(books)),
        (std::vector<std::string> { "BOOK apple", "BOOK mango", "BOOK zebra" }));
    EXPECT_EQ(zebra.row(), 2);
    EXPECT_EQ(model_.NodeAt(zebra), model_.Find("BOOK1"));

    model_.Add(books, NodeData("BOOK4", "BOOK banana"));
    // Once the level is sorted, a new child goes straight to its place: banana lands at row 1,
    // between apple and mango.
    EXPECT_EQ(model_.Find("BOOK4")->Row, 1);
    // Changing the text moves the node as well, here to the end of the level.
    model_.SetText(model_.Find("BOOK4"), "BOOK zz top");
    EXPECT_EQ(Texts(model_.IndexOf(books)),
        (std::vector<std::string> { "BOOK apple", "BOOK mango", "BOOK zebra", "BOOK zz top" }));
}

TEST_F(TreeModel, aKeyTheTreeHoldsIsRefusedAndChangesNothing)
{
    // Each call must throw and leave the tree as it was: a root key already held, a key repeated
    // within one batch of children, and a key repeated among new roots, which must not replace the
    // old ones.
    EXPECT_THROW(model_.Add(nullptr, NodeData("BOOK", "Books again")), esError);
    EXPECT_THROW(
        model_.AddChildren(model_.Find("BOOK"), { NodeData("BOOK1", "a"), NodeData("BOOK1", "b") }), esError);
    EXPECT_THROW(model_.ReplaceRoots({ NodeData("A", "a"), NodeData("A", "b") }, true), esError);
    EXPECT_EQ(model_.NodeCount(), 3);
    EXPECT_EQ(model_.rowCount(model_.IndexOf(model_.Find("BOOK"))), 0);
}

TEST_F(TreeModel, onlyAViewsTickRaisesNodeCheck)
{
    QSignalSpy checks(&model_, &RecordTreeModel::NodeCheck);
    QSignalSpy changes(&model_, &QAbstractItemModel::dataChanged);
    RecordTreeModel::Node* books = model_.Find("BOOK");

    // SetChecked from code changes the data but raises no NodeCheck; only setData with the check
    // role, as a view calls it for a tick, raises it.
    model_.SetChecked(books, true);
    EXPECT_EQ(checks.size(), 0);
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(model_.IndexOf(books).data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);

    EXPECT_TRUE(model_.setData(model_.IndexOf(books), Qt::Unchecked, Qt::CheckStateRole));
    ASSERT_EQ(checks.size(), 1);
    EXPECT_EQ(checks[0][0].value<QModelIndex>(), model_.IndexOf(books));
    EXPECT_FALSE(books->Data.Checked);
    EXPECT_TRUE(model_.flags(model_.IndexOf(books)) & Qt::ItemIsUserCheckable);
}

TEST_F(TreeModel, nodesShowTheirColoursPictureKeyAndOneByteText)
{
    RecordTreeModel::Node* books = model_.Find("BOOK");
    model_.SetForeColor(books, QColor(0xA0, 0xA0, 0xA0));
    model_.SetBackColor(books, QColor(0xEF, 0xEF, 0xEF));
    // Each byte of the text is read as one character, so 0xE9 shows as é; the second child names a
    // picture the set does not have.
    model_.AddChildren(
        books, { NodeData("BOOK1", "BOOK caf\xE9"), NodeData("BOOK2", "BOOK none", "no such picture") });
    const QModelIndex at = model_.IndexOf(books);

    EXPECT_EQ(at.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(0xA0, 0xA0, 0xA0));
    EXPECT_EQ(at.data(Qt::BackgroundRole).value<QBrush>().color(), QColor(0xEF, 0xEF, 0xEF));
    EXPECT_FALSE(at.data(Qt::DecorationRole).value<QIcon>().isNull());
    // KeyRole gives the node's key as bytes.
    EXPECT_EQ(at.data(RecordTreeModel::KeyRole).toByteArray(), QByteArray("BOOK"));
    EXPECT_EQ(model_.index(0, 0, at).data().toString(), QStringLiteral("BOOK caf\u00e9"));
    // A picture key missing from the set gives no decoration at all.
    EXPECT_FALSE(model_.index(1, 0, at).data(Qt::DecorationRole).isValid());
}

TEST(RecordTypeIcons, everyTreePictureKeyHasA16PixelPicture)
{
    const RecordTypeIcons& icons = RecordTypeIcons::Shared();
    // Keys for record types, the three subrecord levels and "Unknown".
    for (const char* key : { "TES3", "NPC_", "SSCR", "PCDT", "SubRecord", "SubRecordRequiredGroup",
             "SubRecordRequiredRecord", "Unknown" }) {
        ASSERT_TRUE(icons.Has(key)) << key;
        EXPECT_FALSE(icons.Icon(key).pixmap(16, 16).isNull()) << key;
    }
    // A key the set lacks has no picture and gives a null icon.
    EXPECT_FALSE(icons.Has("ZZZZ"));
    EXPECT_TRUE(icons.Icon("ZZZZ").isNull());
}

} // namespace
} // namespace sorlent::test
