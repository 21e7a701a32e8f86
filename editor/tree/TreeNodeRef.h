#pragma once

#include <QPersistentModelIndex>

#include <string>

namespace sorlent {

/// A node the editor window remembers (the last selected node, the open record's node, the form's node).
/// It keeps the node's key after the node has left the tree, as the housekeeping that packs a record
/// still needs the key when a rebuild has removed the node; Index is then invalid.
struct TreeNodeRef
{
    QPersistentModelIndex Index;
    std::string Key;
    bool Set = false;

    void Clear()
    {
        Index = QPersistentModelIndex();
        Key.clear();
        Set = false;
    }
};

} // namespace sorlent
