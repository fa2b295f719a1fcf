#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace turf {

class Node;

// Rows, cards and markers made from one template and reused: Take hands out an inactive pooled node
// (activated, last in its parent) or makes a new one under the parent; Release deactivates it for
// later. The pool does not own the nodes; the parent does.
class NodePool {
public:
    using Factory = std::function<std::unique_ptr<Node>()>;

    NodePool(Node& parent, Factory factory);

    Node& Take();
    // Deactivates a node taken from this pool; other nodes are ignored.
    void Release(Node& node);
    void ReleaseAll();

    // Nodes taken and not released, in the order they were taken.
    std::vector<Node*> InUse() const;
    std::size_t Size() const { return m_nodes.size(); }

private:
    Node& m_parent;
    Factory m_factory;
    std::vector<Node*> m_nodes;
    std::vector<Node*> m_inUse;
};

} // namespace turf
