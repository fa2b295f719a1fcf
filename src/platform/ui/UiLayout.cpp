#include "platform/ui/UiLayout.h"

#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Node.h"

namespace turf {

namespace {

void ApplyNode(Node& node) {
    if (!node.ActiveSelf()) {
        return;
    }
    for (const auto& child : node.Children()) {
        // Children first: a list that fits its content needs the sizes of nested layouts.
        ApplyNode(*child);
    }
    if (auto* layout = node.Get<LayoutGroup>()) {
        layout->Apply();
    }
}

} // namespace

void UiLayout::Apply(Node& root) {
    // Every change that can move a rectangle (sizes, anchors, activity, children, a layout's settings)
    // bumps the root's revision. A tree unchanged since a pass that moved nothing needs no pass: an idle
    // screen woken by an event lays out nothing. A pass that moved something runs once more next time,
    // as it always did, so nested layouts still settle.
    const bool isRoot = root.Parent() == nullptr;
    if (isRoot && root.SettledRevision() == root.Revision()) {
        return;
    }
    const std::uint64_t before = root.Revision();
    ApplyNode(root);
    if (isRoot && root.Revision() == before) {
        root.SetSettledRevision(before);
    }
}

} // namespace turf
