/*
 * Builds and edits a tree in which each parent owns its children and a child points back to its
 * parent without owning it. Structural edits set the links first, then count the change on the
 * root, and only then recompute activity, which runs component hooks and event handlers; those
 * handlers therefore meet a consistent tree. Lookups walk the same child lists, and the throwing
 * ones add the node's path and its layout file to the message.
 */
#include "platform/ui/Node.h"

#include "platform/ui/LayoutSource.h"

#include <algorithm>
#include <stdexcept>

namespace turf {

void Component::MarkChanged() const {
    m_owner.MarkChanged();
}

Node::Node(std::string name) : m_name(std::move(name)), m_rect(*this) {}

Node::~Node() {
    Destroying.Raise();
    // Children go first, so a child's handlers still see a living parent.
    m_children.clear();
    m_components.clear();
}

std::string Node::Path() const {
    if (!m_parent) {
        return m_name;
    }
    return m_parent->Path() + "/" + m_name;
}

Node& Node::Root() {
    Node* n = this;
    while (n->m_parent) {
        n = n->m_parent;
    }
    return *n;
}

Node& Node::AddChild(std::unique_ptr<Node> child, std::size_t index) {
    if (!child) {
        throw std::invalid_argument("Node::AddChild: no node given to " + Path());
    }
    // Taken before the move into the list, which leaves child null.
    Node& ref = *child;
    child->m_parent = this;
    // Clamping turns the default SIZE_MAX into an append: with 3 children it becomes 3, the end
    // position, while 1 inserts before the second child.
    index = std::min(index, m_children.size());
    m_children.insert(m_children.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
    MarkChanged();
    // A node without a parent is active by its own flag, so hanging an active one under an
    // inactive parent disables it here; under an active parent nothing is raised.
    ref.UpdateActiveInHierarchy(m_activeInHierarchy);
    return ref;
}

Node& Node::AddChild(std::string name) {
    return AddChild(std::make_unique<Node>(std::move(name)));
}

std::unique_ptr<Node> Node::RemoveChild(Node& child) {
    auto it =
        std::find_if(m_children.begin(), m_children.end(), [&](const auto& c) { return c.get() == &child; });
    if (it == m_children.end()) {
        return nullptr;
    }
    // Ownership leaves the slot before the erase, which would otherwise destroy the node. A caller
    // that drops the result destroys the whole subtree.
    std::unique_ptr<Node> owned = std::move(*it);
    m_children.erase(it);
    owned->m_parent = nullptr;
    MarkChanged();
    // A detached node is a root of its own, active by its own flag alone; what changed in it while it
    // hung in the old tree was counted there, so its own layout is due again.
    owned->MarkChanged();
    owned->UpdateActiveInHierarchy(true);
    return owned;
}

void Node::SetParent(Node& newParent, std::size_t index) {
    // Walking up from the new parent meets this node if the target is itself or a descendant. Both
    // checks come before any change, so a throw leaves the tree as it was.
    for (Node* n = &newParent; n; n = n->m_parent) {
        if (n == this) {
            throw std::invalid_argument("Node::SetParent: " + Path() + " cannot go under itself");
        }
    }
    if (!m_parent) {
        throw std::logic_error("Node::SetParent: " + Path() + " is a root and owned elsewhere");
    }
    Node* oldParent = m_parent;
    auto it = std::find_if(oldParent->m_children.begin(), oldParent->m_children.end(),
                           [&](const auto& c) { return c.get() == this; });
    std::unique_ptr<Node> owned = std::move(*it);
    oldParent->m_children.erase(it);
    // The two parents may belong to different trees, so each one's root is marked.
    oldParent->MarkChanged();
    m_parent = &newParent;
    // The clamp follows the erase, so within one parent the index counts the remaining siblings:
    // moving A to 2 in A, B, C gives B, C, A.
    index = std::min(index, newParent.m_children.size());
    newParent.m_children.insert(newParent.m_children.begin() + static_cast<std::ptrdiff_t>(index),
                                std::move(owned));
    newParent.MarkChanged();
    // Moving between two active parents raises neither Enabled nor Disabled, since the result is
    // the same.
    UpdateActiveInHierarchy(newParent.m_activeInHierarchy);
}

// A root answers 0, just as a first child does.
std::size_t Node::SiblingIndex() const {
    if (!m_parent) {
        return 0;
    }
    const auto& siblings = m_parent->m_children;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return i;
        }
    }
    return 0;
}

void Node::SetSiblingIndex(std::size_t index) {
    if (!m_parent) {
        return;
    }
    auto& siblings = m_parent->m_children;
    const std::size_t from = SiblingIndex();
    // The index is the final position, and the list still includes this node, so the last one is
    // size - 1: A moved to 1 in A, B, C gives B, A, C.
    index = std::min(index, siblings.size() - 1);
    std::unique_ptr<Node> owned = std::move(siblings[from]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
    MarkChanged();
}

void Node::ClearChildren() {
    while (!m_children.empty()) {
        // The returned owner is dropped at once, so each child is already detached when it is
        // destroyed. The loop rereads the list each time, as handlers may change it.
        RemoveChild(*m_children.back());
    }
    MarkChanged();
}

void Node::SetActive(bool active) {
    if (m_activeSelf == active) {
        return;
    }
    m_activeSelf = active;
    MarkChanged();
    // Under an inactive parent this only records the flag; the node follows it once the parent
    // becomes active.
    UpdateActiveInHierarchy(m_parent ? m_parent->m_activeInHierarchy : true);
}

void Node::UpdateActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && m_activeSelf;
    // Descendants depend on this node only through its combined state, so an unchanged result ends
    // the walk. A child whose own flag is off thus stays off when its parent comes on.
    if (now == m_activeInHierarchy) {
        return;
    }
    m_activeInHierarchy = now;
    // Parent first, then children, in order. A handler may change the tree, so walk a copy of the
    // children's addresses and skip any that left meanwhile.
    if (now) {
        for (std::size_t i = 0; i < m_components.size(); ++i) {
            m_components[i]->OnEnable();
        }
        Enabled.Raise();
    } else {
        for (std::size_t i = 0; i < m_components.size(); ++i) {
            m_components[i]->OnDisable();
        }
        Disabled.Raise();
    }
    std::vector<Node*> children;
    children.reserve(m_children.size());
    for (const auto& c : m_children) {
        children.push_back(c.get());
    }
    for (Node* c : children) {
        if (m_activeInHierarchy != now) {
            return; // a handler flipped this node again; that call has walked the children
        }
        // Only addresses are compared, so a child destroyed by a handler is skipped without being
        // read.
        const bool stillChild = std::any_of(m_children.begin(), m_children.end(),
                                            [c](const auto& owned) { return owned.get() == c; });
        if (stillChild) {
            c->UpdateActiveInHierarchy(now);
        }
    }
}

// For "Panel/Title" the first pass takes "Panel" and leaves "Title", the second leaves nothing and
// ends the loop. Empty segments are skipped, so "Panel//Title/" finds the same node and an empty
// path returns this node. Among children of equal name only the first is searched.
Node* Node::FindChild(std::string_view path) const {
    const Node* n = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (segment.empty()) {
            continue;
        }
        const Node* next = nullptr;
        for (const auto& c : n->m_children) {
            if (c->m_name == segment) {
                next = c.get();
                break;
            }
        }
        if (!next) {
            return nullptr;
        }
        n = next;
    }
    return const_cast<Node*>(n);
}

Node* Node::Find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) {
        return FindChild(nameOrPath);
    }
    for (const auto& c : m_children) {
        if (c->m_name == nameOrPath) {
            return c.get();
        }
        // A child's whole subtree is searched before its next sibling, so a deep match under the
        // first child wins over a direct child further on.
        if (Node* found = c->Find(nameOrPath)) {
            return found;
        }
    }
    return nullptr;
}

namespace {
// "content/screens/week.json: " when the node comes from a layout file, else nothing.
std::string SourceFile(const Node& node) {
    // The nearest source wins, so a tree hung inside another one is reported under its own file.
    const LayoutSource* source = node.GetInParent<LayoutSource>();
    return source ? source->File() + ": " : std::string();
}
} // namespace

Node& Node::Require(std::string_view nameOrPath) const {
    if (Node* n = Find(nameOrPath)) {
        return *n;
    }
    std::string what = SourceFile(*this);
    what.append("node \"").append(Path()).append("\" has no node \"").append(nameOrPath).append("\"");
    throw std::runtime_error(what);
}

void Node::ThrowMissingComponent(const Node& node, const char* typeName) {
    std::string name = typeName;
    // Itanium names look like "N4turf5LabelE"; keep the readable part.
    if (auto pos = name.find("turf"); pos != std::string::npos) {
        // For "N4turf5LabelE" this leaves "5LabelE", then "LabelE" without the digits and "Label"
        // without the closing E. A name without "turf" is reported unchanged.
        name = name.substr(pos + 4);
        while (!name.empty() && (std::isdigit(static_cast<unsigned char>(name.front())))) {
            name.erase(0, 1);
        }
        if (!name.empty() && name.back() == 'E') {
            name.pop_back();
        }
    }
    std::string what = SourceFile(node);
    what.append("node \"").append(node.Path()).append("\" has no ").append(name);
    throw std::runtime_error(what);
}

void Node::AttachComponent(std::unique_ptr<Component> component) {
    Component& ref = *component;
    m_components.push_back(std::move(component));
    MarkChanged();
    // The component is already in the list, so its OnEnable can find it through Get. On an
    // inactive node the call waits until the node is activated.
    if (m_activeInHierarchy) {
        ref.OnEnable();
    }
}

void Node::RemoveComponent(Component& component) {
    auto it = std::find_if(m_components.begin(), m_components.end(),
                           [&](const auto& c) { return c.get() == &component; });
    if (it == m_components.end()) {
        return;
    }
    // Out of the list before OnDisable, so Get no longer finds it, yet alive until this function
    // returns.
    std::unique_ptr<Component> owned = std::move(*it);
    m_components.erase(it);
    if (m_activeInHierarchy) {
        owned->OnDisable();
    }
    MarkChanged();
}

// The flag and the revision are kept on the root, so a change deep in the tree is seen by asking
// the root alone. The flag is cleared by TakeChanged, while the revision only grows.
void Node::MarkChanged() {
    Node* n = this;
    while (n->m_parent) {
        n = n->m_parent;
    }
    n->m_changed = true;
    ++n->m_revision;
}

bool Node::TakeChanged() {
    const bool changed = m_changed;
    m_changed = false;
    return changed;
}

} // namespace turf
