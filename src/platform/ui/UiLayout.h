#pragma once

namespace turf {

class Node;

// Brings every LayoutGroup of a tree up to date, so that drawing and hit tests see the final
// rectangles. Children go first, so a list that fits its content sees its nested layouts' sizes.
// Inactive subtrees are skipped; a pass that moves nothing marks nothing changed, and a root unchanged
// since such a pass is not walked at all.
class UiLayout {
public:
    static void Apply(Node& root);
};

} // namespace turf
