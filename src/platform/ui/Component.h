#pragma once

namespace turf {

class Node;

// Something attached to a node: a picture, a label, a button, a layout... Owned by its node.
class Component {
public:
    explicit Component(Node& owner) : m_owner(owner) {}
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    Node& Owner() const { return m_owner; }

    // Called when the owning node becomes active in the hierarchy, or inactive.
    virtual void OnEnable() {}
    virtual void OnDisable() {}

    // True when pointer hits on the owning node's rectangle go to this component's node
    // (pictures that catch touches, buttons, scroll views, pointer listeners).
    virtual bool CatchesPointer() const { return false; }

protected:
    // Tells the tree that something visible changed, so the next frame is drawn.
    void MarkChanged() const;

private:
    Node& m_owner;
};

} // namespace turf
