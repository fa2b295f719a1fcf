#include "platform/ui/Node.h"

#include <gtest/gtest.h>

namespace turf {
namespace {

void ExpectVec(Vec2 actual, Vec2 expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
}

// A design surface 1080×1920 with its lower-left corner at the world origin.
struct Surface : ::testing::Test {
    Surface() {
        root.Rect().SetPivot({0, 0});
        root.Rect().SetSizeDelta({1080, 1920});
    }
    Node root{"Root"};
};

struct AnchorCase {
    Vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    Rect world;
};

TEST_F(Surface, AnchorsPivotAndSizeGiveTheWorldRectangle) {
    const AnchorCase cases[] = {
        // centred point anchors, centred pivot
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
        // stretched over the parent with a 20-unit inset all round
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {20, 20, 1040, 1880}},
        // top-left corner, pivot at the rectangle's top-left, moved in by (10, -30)
        {{0, 1}, {0, 1}, {0, 1}, {10, -30}, {300, 200}, {10, 1690, 300, 200}},
        // bottom band stretched in width, 160 high, pivot at the bottom
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, 50}, {0, 160}, {0, 50, 1080, 160}},
    };
    for (const auto& c : cases) {
        Node& n = root.AddChild("N");
        n.Rect().SetAnchors(c.anchorMin, c.anchorMax);
        n.Rect().SetPivot(c.pivot);
        n.Rect().SetAnchoredPosition(c.anchored);
        n.Rect().SetSizeDelta(c.sizeDelta);
        EXPECT_EQ(n.Rect().WorldRect(), c.world);
        root.RemoveChild(n);
    }
}

TEST_F(Surface, WorldPositionFollowsParentsAndScale) {
    Node& panel = root.AddChild("Panel");
    panel.Rect().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    panel.Rect().SetSizeDelta({400, 400});
    panel.Rect().SetAnchoredPosition({100, 0});
    Node& child = panel.AddChild("Child");
    child.Rect().SetAnchors({1, 1}, {1, 1}); // the panel's upper-right corner
    child.Rect().SetSizeDelta({50, 50});
    ExpectVec(panel.Rect().WorldPosition(), {640, 960});
    ExpectVec(child.Rect().LocalPosition(), {200, 200});
    ExpectVec(child.Rect().WorldPosition(), {840, 1160});

    panel.Rect().SetLocalScale({2, 2});
    ExpectVec(child.Rect().WorldPosition(), {1040, 1360});
    ExpectVec(child.Rect().WorldScale(), {2, 2});
    EXPECT_EQ(child.Rect().WorldRect(), (Rect{990, 1310, 100, 100}));

    // Setting a world position lands exactly there, whatever the parents' scale.
    child.Rect().SetWorldPosition({700, 900});
    ExpectVec(child.Rect().WorldPosition(), {700, 900});
    ExpectVec(child.Rect().AnchoredPosition(), {-170, -230});
}

TEST_F(Surface, SetSizeKeepsAnchorsAndLocalPositionRoundTrips) {
    Node& n = root.AddChild("N");
    n.Rect().SetAnchors({0, 0}, {1, 0.5f});
    n.Rect().SetSize({500, 300});
    ExpectVec(n.Rect().Size(), {500, 300});
    ExpectVec(n.Rect().SizeDelta(), {-580, -660});
    n.Rect().SetLocalPosition({12, 34});
    ExpectVec(n.Rect().LocalPosition(), {12, 34});
}

} // namespace
} // namespace turf
