/*
 * Drives sequences, node tweens, typed text and coroutines through one manual clock and checks
 * their values at chosen moments. Nothing moves between Step calls, because each frame advances
 * the clock first and then updates the animator. The tests act on a child box under a root, so
 * they also show how a parent's position or deactivation reaches the child.
 */
#include "platform/anim/Animator.h"
#include "platform/anim/ManualClock.h"
#include "platform/anim/NodeTweens.h"
#include "platform/anim/Routine.h"
#include "platform/ui/Group.h"
#include "platform/ui/Label.h"
#include "platform/ui/Node.h"
#include "platform/ui/Picture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace turf {
namespace {

struct Timeline : ::testing::Test {
    ManualClock clock;
    Animator animator{clock};
    Node root{"Root"};
    Node& box = root.AddChild("Box");

    // The argument is the whole span, not the frame length: Step(0.6, 6) makes six updates 0.1 s
    // apart.
    void Step(double seconds, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            clock.Advance(seconds / frames);
            animator.Update();
        }
    }
};

TEST_F(Timeline, SequencesPlayInOrderWithCallbacksAndRestartFromTheirStart) {
    std::vector<std::string> log;
    box.Rect().SetAnchoredPosition({0, 0});
    auto sequence = animator.CreateSequence();
    auto right = MoveAnchoredX(animator, box.Rect(), 100.0f, 1.0);
    right->SetEase(Ease::Linear);
    auto up = MoveAnchoredY(animator, box.Rect(), 50.0f, 1.0);
    up->SetEase(Ease::Linear);
    // Appended moves run end to end, right over 0 to 1 s and up over 1 to 2 s, while the inserted
    // callback is placed at 0.5 s from the sequence's start.
    sequence->Append(right).Append(up).InsertCallback(0.5, [&] { log.push_back("half"); });
    sequence->AppendCallback([&] { log.push_back("end of moves"); }).OnComplete([&] {
        log.push_back("complete");
    });
    Step(0.5);
    EXPECT_FLOAT_EQ(box.Rect().AnchoredPosition().x, 50.0f);
    EXPECT_FLOAT_EQ(box.Rect().AnchoredPosition().y, 0.0f); // the second move has not begun
    EXPECT_EQ(log, (std::vector<std::string>{"half"}));
    // Now at 1.5 s. This single frame crosses from one move to the next, so it must both land the
    // first on 100 and carry the second halfway, to 25.
    Step(1.0);
    EXPECT_FLOAT_EQ(box.Rect().AnchoredPosition().x, 100.0f);
    EXPECT_FLOAT_EQ(box.Rect().AnchoredPosition().y, 25.0f);
    Step(1.0);
    EXPECT_EQ(box.Rect().AnchoredPosition(), Vec2(100.0f, 50.0f));
    EXPECT_EQ(log, (std::vector<std::string>{"half", "end of moves", "complete"}));

    // Built once, played again: back at the start values, the callbacks run again.
    sequence->Restart();
    Step(0.25);
    EXPECT_FLOAT_EQ(box.Rect().AnchoredPosition().x, 25.0f);
    EXPECT_FLOAT_EQ(box.Rect().AnchoredPosition().y, 0.0f);
    // Completing from 0.25 s jumps over the callback at 0.5 s, yet it still runs, so the replay
    // adds three entries to the first three.
    sequence->Complete();
    EXPECT_EQ(box.Rect().AnchoredPosition(), Vec2(100.0f, 50.0f));
    EXPECT_EQ(log.size(), 6u);
}

TEST_F(Timeline, NodeTweensReachTheirEndValues) {
    auto& picture = box.Add<Picture>();
    auto& label = box.Add<Label>("x");
    auto& group = root.Add<Group>();
    // With the root moved away from the origin, world and anchored coordinates differ, so
    // MoveWorld has to convert its target.
    root.Rect().SetAnchoredPosition({500, 500});
    int completed = 0;
    MoveWorld(animator, box.Rect(), {700, 300}, 0.5)->OnComplete([&] { ++completed; });
    Resize(animator, box.Rect(), {300, 40}, 0.5);
    ScaleTo(animator, box.Rect(), {2, 2}, 0.5);
    Fade(animator, group, 0.25f, 0.5);
    Fade(animator, label, 0.0f, 0.5);
    TweenColor(animator, picture, Color::FromBytes(255, 0, 0), 0.5);
    Step(0.6, 6);
    EXPECT_NEAR(box.Rect().WorldPosition().x, 700.0f, 1e-3);
    EXPECT_NEAR(box.Rect().WorldPosition().y, 300.0f, 1e-3);
    EXPECT_EQ(box.Rect().Size(), Vec2(300, 40));
    EXPECT_EQ(box.Rect().LocalScale(), Vec2(2, 2));
    EXPECT_FLOAT_EQ(group.Opacity(), 0.25f);
    EXPECT_FLOAT_EQ(label.Opacity(), 0.0f);
    EXPECT_EQ(picture.Color(), Color::FromBytes(255, 0, 0));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(animator.ActiveTweenCount(), 0u);
}

TEST_F(Timeline, PunchSwingsAndSettlesBackOnTheStartScale) {
    // Starting from 1.5 tells a return to the start scale apart from a reset to 1.
    box.Rect().SetLocalScale({1.5f, 1.5f});
    auto punch = PunchScale(animator, box.Rect(), {0.5f, 0.5f}, 1.0, 4, 0.5f);
    float largest = 0.0f;
    float smallest = 10.0f;
    // 59 frames end at about 0.983 s, so every sample is taken before the punch finishes.
    for (int i = 0; i < 59; ++i) {
        Step(1.0 / 60.0);
        largest = std::max(largest, box.Rect().LocalScale().x);
        smallest = std::min(smallest, box.Rect().LocalScale().x);
    }
    EXPECT_GT(largest, 1.8f);   // out by about the punch
    EXPECT_LT(smallest, 1.45f); // and swinging back below the start
    // The start plus the full punch, 1.5 + 0.5, is the upper limit; the small margin allows for
    // float rounding.
    EXPECT_LE(largest, 2.0f + 1e-4f);
    Step(0.1);
    EXPECT_EQ(box.Rect().LocalScale(), Vec2(1.5f, 1.5f));
    EXPECT_TRUE(punch->IsComplete());
}

TEST_F(Timeline, TypingRevealsTheTextOverTimeWithScrambledCharactersAhead) {
    auto& label = box.Add<Label>();
    const std::string text = "Pay <style=CGOLD>now</style>, Sal";
    auto typing = TypeText(animator, label, text, 1.0, ScrambleMode::Uppercase);
    typing->SetEase(Ease::Linear);
    // An update with no time passed is enough to give the label its full text, markup included.
    animator.Update();
    EXPECT_EQ(label.Text(), text);
    const std::string plain = "Pay now, Sal";
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        Step(0.25);
        seen.push_back(label.VisibleText());
    }
    // Half way: the first half typed, the rest shown scrambled in capitals with its spaces kept.
    const std::string half = seen[1];
    ASSERT_EQ(half.size(), plain.size()) << half;
    EXPECT_EQ(half.substr(0, 6), plain.substr(0, 6));
    for (std::size_t i = 6; i < plain.size(); ++i) {
        if (plain[i] == ' ') {
            EXPECT_EQ(half[i], ' ');
        } else {
            EXPECT_TRUE(half[i] >= 'A' && half[i] <= 'Z') << half;
        }
    }
    EXPECT_EQ(seen.back(), plain);
    // Either a negative count or the exact glyph count is accepted as everything shown.
    EXPECT_EQ(label.VisibleGlyphs() < 0 || label.VisibleGlyphs() == label.GlyphCount(), true);

    // Without scramble, only the typed part shows.
    auto plainTyping = TypeText(animator, label, "Hello", 1.0);
    plainTyping->SetEase(Ease::Linear);
    Step(0.4);
    // 5 glyphs × 0.4 = 2.
    EXPECT_EQ(label.VisibleText(), "He");
    plainTyping->Complete();
    EXPECT_EQ(label.VisibleText(), "Hello");
}

// A coroutine keeps its reference parameters as references while suspended, so the animator, node
// and log must outlive it.
Routine Walk(Animator& animator, Node& node, std::vector<std::string>& log) {
    log.push_back("start");
    co_await WaitSeconds(0.5);
    log.push_back("after wait");
    co_await MoveAnchoredX(animator, node.Rect(), 10.0f, 0.5);
    log.push_back("after move");
    co_await NextFrame();
    co_await WaitSeconds(10.0);
    log.push_back("never");
}

TEST_F(Timeline, RoutinesWaitForTimeAndTweensAndStopWhenTheirNodeIsDeactivated) {
    std::vector<std::string> log;
    // Start runs the body up to its first co_await at once, so "start" is logged before any Step.
    const RoutineHandle handle = animator.Start(Walk(animator, box, log), box);
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    Step(0.4);
    EXPECT_EQ(log.size(), 1u);
    Step(0.2);
    EXPECT_EQ(log.back(), "after wait");
    // The move begins when the routine resumes at 0.6 s and needs 0.5 s, so it is over by the
    // frame at 1.2 s.
    Step(0.6, 3);
    EXPECT_EQ(log.back(), "after move");
    EXPECT_TRUE(animator.IsRunning(handle));
    EXPECT_TRUE(animator.SecondsUntilNextChange().has_value());
    root.SetActive(false); // an ancestor switched off stops the node's routines
    EXPECT_FALSE(animator.IsRunning(handle));
    root.SetActive(true);
    // Twenty seconds outlasts the 10 s wait: a routine that had only been paused would now log
    // "never".
    Step(20.0);
    EXPECT_EQ(log.back(), "after move");
    // On a node that is not active, nothing starts.
    box.SetActive(false);
    EXPECT_FALSE(animator.Start(Walk(animator, box, log), box));
}

} // namespace
} // namespace turf
