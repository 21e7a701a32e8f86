#pragma once

#include <QAbstractItemModel>
#include <QColor>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sorlent {

class RecordTypeIcons;

/// The nodes of the editor window's tree `Tree1`: categories at the root, records below a category,
/// subrecords below a record. Every node has a key that is unique in the tree, a one-byte text, a picture
/// key, colours and a check box. A level can be sorted: its nodes then stand in TreeTextLess order of
/// their texts, and nodes added later take their sorted places.
///
/// Nodes are added only when the window asks for them (a category's records when it is opened), so the
/// model never holds more than the categories, one category's records and one record's subrecords.
/// Changes made through the member functions raise no NodeCheck: only a user's tick in a view does.
class RecordTreeModel final : public QAbstractItemModel
{
    Q_OBJECT

public:
    /// What a node shows.
    struct NodeData
    {
        std::string Key;
        std::string Text; ///< windows-1252 text, converted only for display
        std::string Image {}; ///< picture key of RecordTypeIcons; empty for none
        QColor ForeColor {}; ///< none: the view's own text colour
        QColor BackColor {}; ///< none: the view's own background
        bool Checked = false;
    };

    /// One node; owned by its parent.
    class Node
    {
    public:
        NodeData Data;
        Node* Parent = nullptr; ///< the invisible root for a category node
        int Row = 0; ///< position among its siblings
        bool Sorted = false; ///< its children stand in text order
        std::vector<std::unique_ptr<Node>> Children;
    };

    /// The node's key as its exact bytes (a QByteArray).
    static constexpr int KeyRole = Qt::UserRole;

    /// How deep a node lies: categories at the root, their records below them, subrecords below a record.
    enum class NodeLevel
    {
        Category,
        Record,
        Subrecord
    };

    explicit RecordTreeModel(const RecordTypeIcons& icons, QObject* parent = nullptr);
    ~RecordTreeModel() override;

    // ---- QAbstractItemModel ------------------------------------------------------------------------

    [[nodiscard]] QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    [[nodiscard]] QModelIndex parent(const QModelIndex& child) const override;
    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    /// A view's change of a check box: stores it and raises NodeCheck.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;

    // ---- reading the nodes -------------------------------------------------------------------------

    /// The node with this key (exact comparison); none when the tree has none.
    [[nodiscard]] Node* Find(std::string_view key) const;
    /// The node of a model index; none for the invisible root or an index of another model.
    [[nodiscard]] Node* NodeAt(const QModelIndex& index) const;
    [[nodiscard]] QModelIndex IndexOf(const Node* node) const;
    /// The nodes of every level.
    [[nodiscard]] std::int32_t NodeCount() const noexcept { return static_cast<std::int32_t>(byKey_.size()); }
    /// The invisible root; its children are the category nodes.
    [[nodiscard]] const Node& Root() const noexcept { return root_; }
    [[nodiscard]] NodeLevel LevelOf(const Node& node) const noexcept
    {
        if (node.Parent == &root_)
            return NodeLevel::Category;
        return node.Parent->Parent == &root_ ? NodeLevel::Record : NodeLevel::Subrecord;
    }
    /// The keys of the entry a node stands for: its category's, its record's (empty for a category node)
    /// and its own as a subrecord (empty unless it is a subrecord node).
    struct EntryKeys
    {
        std::string Category;
        std::string Record;
        std::string Subrecord;
    };
    [[nodiscard]] EntryKeys KeysOf(const Node& node) const;

    // ---- changes made from code --------------------------------------------------------------------

    /// Removes every node in one step. The root level stays sorted or unsorted as it was.
    void Clear();
    /// Replaces every node by these root nodes in one step, the root level sorted when `sorted`. A key
    /// given twice raises the duplicate-key error and leaves the tree as it was.
    void ReplaceRoots(std::vector<NodeData> roots, bool sorted);
    /// Adds a node below `parent` (none: at the root), at its sorted place when that level is sorted,
    /// else last. A key the tree holds raises the duplicate-key error.
    Node* Add(Node* parent, NodeData data);
    /// Adds nodes below `parent` (none: at the root) in one insertion when the level is not sorted. A key
    /// held or given twice raises the duplicate-key error before anything is added.
    void AddChildren(Node* parent, std::vector<NodeData> children);
    /// Removes a node with everything below it.
    void Remove(Node* node);
    /// Removes everything below a node.
    void RemoveChildren(Node* node);
    /// Sorts the children of `parent` (none: the root level) by text and keeps them sorted, or lets
    /// later nodes be appended again.
    void SetSorted(Node* parent, bool sorted);

    void SetText(Node* node, std::string text);
    void SetForeColor(Node* node, const QColor& colour);
    void SetBackColor(Node* node, const QColor& colour);
    void SetChecked(Node* node, bool checked);

signals:
    /// The user ticked or cleared the check box of the node at `index` in a view.
    void NodeCheck(const QModelIndex& index);

private:
    [[nodiscard]] Node* Level(Node* parent) noexcept { return parent ? parent : &root_; }
    /// Where a node with `text` goes among `parent`'s children.
    [[nodiscard]] int InsertionRow(const Node& parent, std::string_view text) const;
    /// Raises the duplicate-key error for a key given twice in `nodes` or, when `againstTree`, held by the
    /// tree already.
    void CheckNewKeys(const std::vector<NodeData>& nodes, bool againstTree) const;
    void Unregister(const Node& node);
    static void Renumber(Node& parent, int fromRow);
    void Changed(Node* node, int role);

    const RecordTypeIcons& icons_;
    Node root_;
    std::unordered_map<std::string, Node*> byKey_;
};

} // namespace sorlent
