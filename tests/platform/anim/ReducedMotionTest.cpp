/*
 * Checks what node tweens do while the animator's reduce-motion flag is set: a move jumps to its
 * end and fades in, and a punch dims the picture instead of scaling. A tween advances only when
 * Step moves the manual clock and then updates the animator. The last test clears the flag and
 * expects ordinary travel.
 */
#include "platform/anim/Animator.h"
#include "platform/anim/ManualClock.h"
#include "platform/anim/NodeTweens.h"
#include "platform/ui/Group.h"
#include "platform/ui/Node.h"
#include "platform/ui/Picture.h"

#include <gtest/gtest.h>

namespace turf {
namespace {

// A node with a picture on a manual clock, with motion reduced.
struct ReducedMotion : ::testing::Test {
    ManualClock clock;
    Animator animator{clock};
    Node node{"Panel"};
    Picture& picture = node.Add<Picture>();

    ReducedMotion() { animator.SetReduceMotion(true); }
    void Step(double seconds) {
        clock.Advance(seconds);
        animator.Update();
    }
};

TEST_F(ReducedMotion, AMoveLandsAtOnceAndFadesInWhileItsDurationAndCompletionStay) {
    int completed = 0;
    // The node starts without a Group; the reduced move brings in the one asserted below.
    MoveAnchored(animator, node.Rect(), {300.0f, -40.0f}, 1.0)->OnComplete([&] { ++completed; });
    Step(1.0 / 60.0);
    EXPECT_EQ(node.Rect().AnchoredPosition(), (Vec2{300.0f, -40.0f})) << "no travel";
    ASSERT_NE(node.Get<Group>(), nullptr);
    EXPECT_LT(node.Get<Group>()->Opacity(), 1.0f) << "fading in";
    Step(0.3);
    EXPECT_FLOAT_EQ(node.Get<Group>()->Opacity(), 1.0f) << "a short fade";
    EXPECT_EQ(completed, 0) << "the move keeps its length";
    // About 1.017 s in all, just past the authored 1 s.
    Step(0.7);
    EXPECT_EQ(completed, 1);
    // One axis too.
    MoveAnchoredY(animator, node.Rect(), 500.0f, 0.5);
    Step(1.0 / 60.0);
    EXPECT_EQ(node.Rect().AnchoredPosition(), (Vec2{300.0f, 500.0f}));
}

TEST_F(ReducedMotion, APunchLeavesTheScaleAndDimsThePictureBackToItsOpacity) {
    PunchScale(animator, node.Rect(), {0.3f, 0.3f}, 0.5);
    Step(0.1);
    EXPECT_EQ(node.Rect().LocalScale(), (Vec2{1.0f, 1.0f}));
    EXPECT_LT(picture.Opacity(), 1.0f);
    // A second punch in the middle of the first does not take the dimmed opacity for the resting one.
    PunchScale(animator, node.Rect(), {0.3f, 0.3f}, 0.5);
    // Had the second punch recorded the dimmed opacity as its resting value, the picture would
    // settle below 1.
    Step(1.0);
    EXPECT_FLOAT_EQ(picture.Opacity(), 1.0f);
    EXPECT_EQ(node.Rect().LocalScale(), (Vec2{1.0f, 1.0f}));
}

TEST_F(ReducedMotion, WithMotionOnTheMoveTravelsAsAuthored) {
    animator.SetReduceMotion(false);
    MoveAnchoredX(animator, node.Rect(), 100.0f, 1.0)->SetEase(Ease::Linear);
    Step(0.5);
    // Linear, half of 1 s: 0 + 100 × 0.5 = 50.
    EXPECT_FLOAT_EQ(node.Rect().AnchoredPosition().x, 50.0f);
    EXPECT_EQ(node.Get<Group>(), nullptr);
}

} // namespace
} // namespace turf
