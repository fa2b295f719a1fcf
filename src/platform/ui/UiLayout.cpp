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
    ApplyNode(root);
}

} // namespace turf
