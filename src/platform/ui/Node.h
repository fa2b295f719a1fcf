#pragma once

#include "core/Event.h"
#include "platform/ui/Component.h"
#include "platform/ui/RectTransform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace turf {

// One element of the interface tree: a name, a rectangle, an active flag, children it owns and
// components it owns. Children are drawn after (above) their parent, in order.
class Node {
public:
    explicit Node(std::string name = {});
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    ~Node();

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    // The path from the root, names joined by '/' (for error messages).
    std::string Path() const;

    // --- hierarchy ---------------------------------------------------------------------------
    Node* Parent() const { return m_parent; }
    Node& Root();
    const std::vector<std::unique_ptr<Node>>& Children() const { return m_children; }
    std::size_t ChildCount() const { return m_children.size(); }
    Node& Child(std::size_t index) const { return *m_children.at(index); }

    // Takes ownership of child and appends it (or inserts it at index); returns it.
    Node& AddChild(std::unique_ptr<Node> child, std::size_t index = SIZE_MAX);
    // Creates an empty child with this name and appends it.
    Node& AddChild(std::string name);
    // Detaches a child and hands it back to the caller; nullptr when it is not a child of this node.
    std::unique_ptr<Node> RemoveChild(Node& child);
    // Moves this node under another parent, keeping its rectangle values; the new parent must not be
    // this node or one of its descendants.
    void SetParent(Node& newParent, std::size_t index = SIZE_MAX);
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    // Destroys every child.
    void ClearChildren();

    // --- activity ----------------------------------------------------------------------------
    bool ActiveSelf() const { return m_activeSelf; }
    // Active and every ancestor active.
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);

    // Raised when the node becomes active in the hierarchy (its own flag or an ancestor's changed,
    // or it was attached under an active parent), and when it stops being so. Routines and tweens
    // bound to a node stop on Disabled.
    Event<> Enabled;
    Event<> Disabled;
    // Raised at the start of the destructor, while the node and its components still exist.
    Event<> Destroying;

    // --- finding -----------------------------------------------------------------------------
    // A descendant by path relative to this node ("Panel/Title"), each segment a direct child's name;
    // nullptr when any segment is missing. Inactive nodes are found too.
    Node* FindChild(std::string_view path) const;
    // The first descendant with this name, depth first in child order (this node excluded), or, when
    // the text holds a '/', FindChild(path).
    Node* Find(std::string_view nameOrPath) const;
    // Like Find, but a missing node throws std::runtime_error naming this node's path and the name.
    Node& Require(std::string_view nameOrPath) const;

    // The component T on the node found by Find; nullptr when either is missing.
    template <typename T>
    T* Find(std::string_view nameOrPath) const {
        Node* n = Find(nameOrPath);
        return n ? n->Get<T>() : nullptr;
    }
    // Like Find<T>, but missing node or component throws std::runtime_error naming both.
    template <typename T>
    T& Require(std::string_view nameOrPath) const {
        Node& n = Require(nameOrPath);
        if (T* c = n.Get<T>()) {
            return *c;
        }
        ThrowMissingComponent(n, typeid(T).name());
    }

    // --- components --------------------------------------------------------------------------
    // Creates a component T(Node&, args...) on this node; returns it. Its OnEnable runs at once when
    // the node is active in the hierarchy.
    template <typename T, typename... Args>
    T& Add(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T& ref = *component;
        AttachComponent(std::move(component));
        return ref;
    }
    // The first component of type T (or derived from T) on this node, or nullptr.
    template <typename T>
    T* Get() const {
        for (const auto& c : m_components) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                return t;
            }
        }
        return nullptr;
    }
    // Get<T>, or Add<T>() when there is none.
    template <typename T>
    T& GetOrAdd() {
        T* c = Get<T>();
        return c ? *c : Add<T>();
    }
    // The first T on this node or a descendant (depth first); inactive ones only when asked.
    template <typename T>
    T* GetInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy) {
            return nullptr;
        }
        if (T* c = Get<T>()) {
            return c;
        }
        for (const auto& child : m_children) {
            if (T* c = child->GetInChildren<T>(includeInactive)) {
                return c;
            }
        }
        return nullptr;
    }
    // Every T on this node and its descendants, depth first.
    template <typename T>
    std::vector<T*> GetAllInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // The first T on this node or an ancestor, nearest first.
    template <typename T>
    T* GetInParent() const {
        for (const Node* n = this; n; n = n->m_parent) {
            if (T* c = n->Get<T>()) {
                return c;
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }
    // Destroys the component (it must belong to this node).
    void RemoveComponent(Component& component);

    // --- rectangle ---------------------------------------------------------------------------
    RectTransform& Rect() { return m_rect; }
    const RectTransform& Rect() const { return m_rect; }

    // --- change tracking ---------------------------------------------------------------------
    // Notes that something visible in this tree changed; the loop draws the next frame.
    void MarkChanged();
    // On a root: whether anything changed since the last call, and clears the flag.
    bool TakeChanged();
    // Bumped on every structural or rectangle change of the tree (layouts and hit tests use it).
    std::uint64_t Revision() const { return m_revision; }
    // On a root: the revision at which a layout pass last found nothing to move (UiLayout keeps it),
    // so that a pass over a tree nobody touched since is skipped.
    std::uint64_t SettledRevision() const { return m_settledRevision; }
    void SetSettledRevision(std::uint64_t revision) { m_settledRevision = revision; }

private:
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !m_activeInHierarchy) {
            return;
        }
        for (const auto& c : m_components) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                out.push_back(t);
            }
        }
        for (const auto& child : m_children) {
            child->CollectInChildren<T>(out, includeInactive);
        }
    }
    [[noreturn]] static void ThrowMissingComponent(const Node& node, const char* typeName);
    void AttachComponent(std::unique_ptr<Component> component);
    void UpdateActiveInHierarchy(bool parentActive);

    std::string m_name;
    Node* m_parent = nullptr;
    std::vector<std::unique_ptr<Node>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    RectTransform m_rect;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_changed = true;
    std::uint64_t m_revision = 0;
    std::uint64_t m_settledRevision = ~std::uint64_t{0};
};

} // namespace turf
