/*
 * Holds the editor tree as heap nodes under an invisible root and serves them to Qt views as a
 * QAbstractItemModel. Each model index carries a pointer to its Node, so index, parent and NodeAt
 * follow Parent links and cached Row fields instead of searching. Every node is also registered in
 * byKey_ by its key. Add, AddChildren and ReplaceRoots refuse a key that is already held before
 * they touch the tree, and Remove and RemoveChildren unregister a whole subtree before destroying
 * it. After any insertion, removal, move or sort, Renumber rewrites the Row of the shifted
 * siblings inside the matching begin/end notification pair.
 */
#include "editor/tree/RecordTreeModel.h"

#include "app/RecordTypeIcons.h"
#include "editor/tree/CategoryTreeBuild.h"
#include "model/esError.h"
#include "platform/qt/Windows1252.h"

#include <QBrush>

#include <algorithm>
#include <unordered_set>

namespace sorlent {

namespace {

// Builds a detached node; once the caller puts it into Parent's Children, that vector owns it. Row
// stays 0 until Renumber sets it.
std::unique_ptr<RecordTreeModel::Node> MakeNode(RecordTreeModel::Node* parent, RecordTreeModel::NodeData data)
{
    auto node = std::make_unique<RecordTreeModel::Node>();
    node->Data = std::move(data);
    node->Parent = parent;
    return node;
}

bool TextOrder(
    const std::unique_ptr<RecordTreeModel::Node>& left, const std::unique_ptr<RecordTreeModel::Node>& right)
{
    return TreeTextLess(left->Data.Text, right->Data.Text);
}

} // namespace

RecordTreeModel::RecordTreeModel(const RecordTypeIcons& icons, QObject* parent)
    : QAbstractItemModel(parent)
    , icons_(icons)
{ }

RecordTreeModel::~RecordTreeModel() = default;

// ---- QAbstractItemModel ---------------------------------------------------------------------------------

QModelIndex RecordTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    const Node* level = parent.isValid() ? NodeAt(parent) : &root_;
    // Only column 0 exists, and a row outside the level's children yields an invalid index.
    if (!level || column != 0 || row < 0 || row >= static_cast<int>(level->Children.size()))
        return {};
    // The index stores the node's own address, which NodeAt reads back. Nodes live in unique_ptrs,
    // so the address holds while the children vector grows or is sorted.
    return createIndex(row, 0, level->Children[static_cast<std::size_t>(row)].get());
}

QModelIndex RecordTreeModel::parent(const QModelIndex& child) const
{
    const Node* node = NodeAt(child);
    // Category nodes answer with an invalid parent, because the root has no index of its own.
    if (!node || node->Parent == &root_)
        return {};
    // The parent's row comes from its cached Row, so Renumber must have run after every change to
    // the grandparent's children.
    return createIndex(node->Parent->Row, 0, node->Parent);
}

int RecordTreeModel::rowCount(const QModelIndex& parent) const
{
    const Node* level = parent.isValid() ? NodeAt(parent) : &root_;
    return level ? static_cast<int>(level->Children.size()) : 0;
}

int RecordTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant RecordTreeModel::data(const QModelIndex& index, int role) const
{
    const Node* node = NodeAt(index);
    if (!node)
        return {};
    const NodeData& data = node->Data;
    switch (role) {
    case Qt::DisplayRole:
        return FromWindows1252(data.Text);
    case Qt::DecorationRole:
        // A picture key that RecordTypeIcons lacks, the empty key included, shows no icon.
        return icons_.Has(data.Image) ? QVariant(icons_.Icon(data.Image)) : QVariant();
    case Qt::ForegroundRole:
        return data.ForeColor.isValid() ? QVariant(QBrush(data.ForeColor)) : QVariant();
    case Qt::BackgroundRole:
        return data.BackColor.isValid() ? QVariant(QBrush(data.BackColor)) : QVariant();
    case Qt::CheckStateRole:
        return data.Checked ? Qt::Checked : Qt::Unchecked;
    case KeyRole:
        // The raw key bytes, with no code-page conversion, so they are exactly what Find compares.
        return QByteArray(data.Key.data(), static_cast<qsizetype>(data.Key.size()));
    default:
        return {};
    }
}

bool RecordTreeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    Node* node = NodeAt(index);
    if (!node || role != Qt::CheckStateRole)
        return false;
    // Only the check box is editable. SetChecked raises dataChanged, then NodeCheck tells
    // listeners that the change came from a view.
    SetChecked(node, value.value<Qt::CheckState>() == Qt::Checked);
    emit NodeCheck(index);
    return true;
}

Qt::ItemFlags RecordTreeModel::flags(const QModelIndex& index) const
{
    if (!NodeAt(index))
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
}

// ---- reading the nodes ----------------------------------------------------------------------------------

RecordTreeModel::Node* RecordTreeModel::Find(std::string_view key) const
{
    const auto found = byKey_.find(std::string(key));
    return found == byKey_.end() ? nullptr : found->second;
}

RecordTreeModel::Node* RecordTreeModel::NodeAt(const QModelIndex& index) const
{
    // An index of another model holds a pointer that is not a Node, so it is refused rather than
    // cast.
    if (!index.isValid() || index.model() != this)
        return nullptr;
    return static_cast<Node*>(index.internalPointer());
}

QModelIndex RecordTreeModel::IndexOf(const Node* node) const
{
    if (!node || node == &root_)
        return {};
    return createIndex(node->Row, 0, const_cast<Node*>(node));
}

RecordTreeModel::EntryKeys RecordTreeModel::KeysOf(const Node& node) const
{
    switch (LevelOf(node)) {
    case NodeLevel::Category:
        // A category gives only its own key, a record gives its parent's key and its own, and a
        // subrecord, handled after the switch, gives its grandparent's, its parent's and its own.
        return { node.Data.Key, {}, {} };
    case NodeLevel::Record:
        return { node.Parent->Data.Key, node.Data.Key, {} };
    case NodeLevel::Subrecord:
        break;
    }
    return { node.Parent->Parent->Data.Key, node.Parent->Data.Key, node.Data.Key };
}

// ---- changes ------------------------------------------------------------------------------------------

void RecordTreeModel::Clear()
{
    // Every index becomes invalid, so a reset is used. byKey_ is emptied with the nodes, so it
    // keeps no pointer to a freed node.
    beginResetModel();
    root_.Children.clear();
    byKey_.clear();
    endResetModel();
}

void RecordTreeModel::ReplaceRoots(std::vector<NodeData> roots, bool sorted)
{
    // Not checked against the nodes held: they go in the same step.
    CheckNewKeys(roots, false);

    // The duplicate check has already run before the reset begins, so a duplicate-key error leaves
    // the old tree and the views untouched.
    beginResetModel();
    root_.Children.clear();
    byKey_.clear();
    root_.Sorted = sorted;
    for (NodeData& data : roots)
        root_.Children.push_back(MakeNode(&root_, std::move(data)));
    // Sorting happens once all the nodes are in. Renumber then sets their final rows, and the keys
    // are registered from the sorted list.
    if (sorted)
        std::stable_sort(root_.Children.begin(), root_.Children.end(), TextOrder);
    Renumber(root_, 0);
    for (const auto& node : root_.Children)
        byKey_.emplace(node->Data.Key, node.get());
    endResetModel();
}

RecordTreeModel::Node* RecordTreeModel::Add(Node* parent, NodeData data)
{
    // Checked before beginInsertRows, so a duplicate leaves the model and its views unchanged.
    if (byKey_.contains(data.Key))
        RaiseDuplicateKey(data.Key);
    Node* level = Level(parent);
    const int row
        = level->Sorted ? InsertionRow(*level, data.Text) : static_cast<int>(level->Children.size());

    beginInsertRows(IndexOf(level), row, row);
    auto inserted = level->Children.insert(level->Children.begin() + row, MakeNode(level, std::move(data)));
    Node* node = inserted->get();
    byKey_.emplace(node->Data.Key, node);
    // Only the rows from the insertion point on have shifted by one.
    Renumber(*level, row);
    endInsertRows();
    return node;
}

void RecordTreeModel::AddChildren(Node* parent, std::vector<NodeData> children)
{
    // Every key is checked first, both among the new keys and against the tree, so nothing is
    // added when any one of them is a duplicate.
    CheckNewKeys(children, true);
    Node* level = Level(parent);
    // A sorted level takes the nodes one at a time through Add, each as its own insertion at its
    // sorted row.
    if (level->Sorted) {
        for (NodeData& data : children)
            Add(level, std::move(data));
        return;
    }
    // An empty list must not reach beginInsertRows, whose last row would then lie before its
    // first.
    if (children.empty())
        return;

    const int first = static_cast<int>(level->Children.size());
    // Example: three existing children and two new ones give rows 3 to 4.
    beginInsertRows(IndexOf(level), first, first + static_cast<int>(children.size()) - 1);
    level->Children.reserve(level->Children.size() + children.size());
    for (NodeData& data : children) {
        level->Children.push_back(MakeNode(level, std::move(data)));
        byKey_.emplace(level->Children.back()->Data.Key, level->Children.back().get());
    }
    Renumber(*level, first);
    endInsertRows();
}

void RecordTreeModel::Remove(Node* node)
{
    if (!node || node == &root_)
        return;
    Node* level = node->Parent;
    const int row = node->Row;
    beginRemoveRows(IndexOf(level), row, row);
    // The keys of the node and of its whole subtree leave byKey_ before erase destroys the nodes.
    Unregister(*node);
    level->Children.erase(level->Children.begin() + row);
    Renumber(*level, row);
    endRemoveRows();
}

void RecordTreeModel::RemoveChildren(Node* node)
{
    // A null node means the root, so this removes every category and everything below them.
    Node* level = Level(node);
    if (level->Children.empty())
        return;
    beginRemoveRows(IndexOf(level), 0, static_cast<int>(level->Children.size()) - 1);
    for (const auto& child : level->Children)
        Unregister(*child);
    level->Children.clear();
    endRemoveRows();
}

void RecordTreeModel::SetSorted(Node* parent, bool sorted)
{
    Node* level = Level(parent);
    const bool wasSorted = level->Sorted;
    level->Sorted = sorted;
    // Only a change from unsorted to sorted, with at least two children, reorders anything.
    // Turning sorting off keeps the current order.
    if (!sorted || wasSorted || level->Children.size() < 2)
        return;

    const QPersistentModelIndex parentIndex(IndexOf(level));
    emit layoutAboutToBeChanged({ parentIndex }, QAbstractItemModel::VerticalSortHint);
    std::stable_sort(level->Children.begin(), level->Children.end(), TextOrder);
    // Persistent indices of the moved nodes follow them to their new rows.
    QModelIndexList before;
    QModelIndexList after;
    // Each persistent index still finds its node through the stored pointer, whatever row the node
    // has moved to.
    for (const QModelIndex& held : persistentIndexList()) {
        Node* node = NodeAt(held);
        if (node && node->Parent == level) {
            before.append(held);
            after.append(QModelIndex());
        }
    }
    Renumber(*level, 0);
    for (qsizetype i = 0; i < before.size(); ++i)
        after[i] = IndexOf(NodeAt(before[i]));
    changePersistentIndexList(before, after);
    emit layoutChanged({ parentIndex }, QAbstractItemModel::VerticalSortHint);
}

void RecordTreeModel::SetText(Node* node, std::string text)
{
    node->Data.Text = std::move(text);
    Changed(node, Qt::DisplayRole);
    Node* level = node->Parent;
    if (!level->Sorted)
        return;

    // The node moves to its sorted place among its siblings.
    int to = 0;
    for (const auto& sibling : level->Children) {
        if (sibling.get() != node && !TreeTextLess(node->Data.Text, sibling->Data.Text))
            ++to;
    }
    const int from = node->Row;
    if (to == from)
        return;
    const QModelIndex parentIndex = IndexOf(level);
    // Qt wants the destination counted before the move, so a move downwards names the row after
    // the target: a move from row 0 to row 1 passes 2.
    beginMoveRows(parentIndex, from, from, parentIndex, to > from ? to + 1 : to);
    auto moving = std::move(level->Children[static_cast<std::size_t>(from)]);
    level->Children.erase(level->Children.begin() + from);
    level->Children.insert(level->Children.begin() + to, std::move(moving));
    // Only the rows between the old and the new position change.
    Renumber(*level, std::min(from, to));
    endMoveRows();
}

void RecordTreeModel::SetForeColor(Node* node, const QColor& colour)
{
    node->Data.ForeColor = colour;
    Changed(node, Qt::ForegroundRole);
}

void RecordTreeModel::SetBackColor(Node* node, const QColor& colour)
{
    node->Data.BackColor = colour;
    Changed(node, Qt::BackgroundRole);
}

void RecordTreeModel::SetChecked(Node* node, bool checked)
{
    node->Data.Checked = checked;
    // Raises only dataChanged; NodeCheck comes from setData alone.
    Changed(node, Qt::CheckStateRole);
}

// ---- helpers ------------------------------------------------------------------------------------------

int RecordTreeModel::InsertionRow(const Node& parent, std::string_view text) const
{
    // upper_bound puts the new text after every equal one, the same order that stable_sort keeps
    // for ties. Example: texts A, B, B, C with a new B give row 3.
    const auto place = std::upper_bound(parent.Children.begin(), parent.Children.end(), text,
        [](std::string_view wanted, const std::unique_ptr<Node>& each) {
            return TreeTextLess(wanted, each->Data.Text);
        });
    return static_cast<int>(place - parent.Children.begin());
}

void RecordTreeModel::CheckNewKeys(const std::vector<NodeData>& nodes, bool againstTree) const
{
    std::unordered_set<std::string_view> keys;
    for (const NodeData& data : nodes) {
        // A key seen earlier in the same list fails the set insert and raises the error too.
        if ((againstTree && byKey_.contains(data.Key)) || !keys.insert(data.Key).second)
            RaiseDuplicateKey(data.Key);
    }
}

void RecordTreeModel::Unregister(const Node& node)
{
    for (const auto& child : node.Children)
        Unregister(*child);
    byKey_.erase(node.Data.Key);
}

void RecordTreeModel::Renumber(Node& parent, int fromRow)
{
    // A negative start is clamped to 0. Each child from there on takes its vector position as its
    // Row.
    for (auto row = static_cast<std::size_t>(std::max(fromRow, 0)); row < parent.Children.size(); ++row)
        parent.Children[row]->Row = static_cast<int>(row);
}

void RecordTreeModel::Changed(Node* node, int role)
{
    const QModelIndex at = IndexOf(node);
    emit dataChanged(at, at, { role });
}

} // namespace sorlent
