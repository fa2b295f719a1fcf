/*
 * Keeps two lists of plain pointers, the nodes made and those in use; a node missing from the
 * second is free. Pooled nodes must stay alive under the parent while the pool is used.
 */
#include "platform/ui/NodePool.h"

#include "platform/ui/Node.h"

#include <algorithm>
#include <stdexcept>

namespace turf {

NodePool::NodePool(Node& parent, Factory factory) : m_parent(parent), m_factory(std::move(factory)) {
    if (!m_factory) {
        throw std::invalid_argument("node pool under " + parent.Path() + ": no factory");
    }
}

Node& NodePool::Take() {
    for (Node* node : m_nodes) {
        if (std::find(m_inUse.begin(), m_inUse.end(), node) == m_inUse.end()) {
            // Placed last before activation, so Enabled handlers see the final order.
            node->SetSiblingIndex(m_parent.ChildCount() - 1);
            node->SetActive(true);
            m_inUse.push_back(node);
            return *node;
        }
    }
    Node& node = m_parent.AddChild(m_factory());
    node.SetActive(true);
    m_nodes.push_back(&node);
    m_inUse.push_back(&node);
    return node;
}

void NodePool::Release(Node& node) {
    auto it = std::find(m_inUse.begin(), m_inUse.end(), &node);
    if (it == m_inUse.end()) {
        return;
    }
    // Removed first, so a Disabled handler releasing the same node again does nothing.
    m_inUse.erase(it);
    node.SetActive(false);
}

void NodePool::ReleaseAll() {
    for (Node* node : m_inUse) {
        node->SetActive(false);
    }
    m_inUse.clear();
}

std::vector<Node*> NodePool::InUse() const {
    return m_inUse;
}

} // namespace turf
