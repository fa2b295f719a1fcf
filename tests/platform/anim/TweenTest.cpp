#include "platform/anim/Animator.h"
#include "platform/anim/ManualClock.h"

#include <gtest/gtest.h>
#include <vector>

namespace turf {
namespace {

// A float the tweens write to, and an Animator on a manual clock.
struct TweenFixture : ::testing::Test {
    ManualClock clock;
    Animator animator{clock};
    float value = 0.0f;

    std::shared_ptr<ValueTween<float>> TweenValue(float end, double duration) {
        return animator.To([this] { return value; }, [this](const float& v) { value = v; }, end, duration);
    }
    void Step(double seconds) {
        clock.Advance(seconds);
        animator.Update();
    }
};

TEST_F(TweenFixture, MovesWithItsCurveAndCompletesOnce) {
    int completed = 0;
    auto linear = TweenValue(10.0f, 2.0);
    linear->SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    animator.Update();
    EXPECT_FLOAT_EQ(value, 0.0f);
    Step(0.5);
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_TRUE(animator.IsAnimating());
    Step(1.0);
    EXPECT_FLOAT_EQ(value, 7.5f);
    Step(5.0); // a long frame lands exactly on the end
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(linear->IsComplete());
    EXPECT_FALSE(animator.IsAnimating());
    EXPECT_EQ(animator.ActiveTweenCount(), 0u);
    Step(1.0);
    EXPECT_EQ(completed, 1);

    // The default curve is OutQuad: three quarters of the way at half time.
    value = 0.0f;
    TweenValue(8.0f, 1.0);
    Step(0.5);
    EXPECT_FLOAT_EQ(value, 6.0f);
}

TEST_F(TweenFixture, TimeCountsFromWhenTheTweenStarted) {
    animator.Update();
    clock.Advance(10.0); // the game sat idle; then a tap starts a tween between frames
    auto tween = TweenValue(4.0f, 1.0);
    tween->SetEase(Ease::Linear);
    Step(0.25);
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(TweenFixture, DelayWaitsAndTheStartIsReadWhenItEnds) {
    auto tween = TweenValue(10.0f, 1.0);
    tween->SetEase(Ease::Linear).SetDelay(1.0);
    Step(0.5);
    EXPECT_FLOAT_EQ(value, 0.0f);
    value = 6.0f; // changed by someone else during the delay: this is where the tween starts
    Step(0.5);
    EXPECT_FLOAT_EQ(value, 6.0f);
    Step(0.5);
    EXPECT_FLOAT_EQ(value, 8.0f);
    EXPECT_DOUBLE_EQ(tween->TotalDuration(), 2.0);
}

TEST_F(TweenFixture, LoopsRestartOrYoyoAndReportEachLoop) {
    struct Case {
        LoopType type;
        std::vector<float> expected; // every 0.5 s over three 1 s loops
    };
    const Case cases[] = {
        {LoopType::Restart, {5, 0, 5, 0, 5, 10}},
        {LoopType::Yoyo, {5, 10, 5, 0, 5, 10}},
    };
    for (const Case& c : cases) {
        value = 0.0f;
        int steps = 0;
        int completed = 0;
        auto tween = TweenValue(10.0f, 1.0);
        tween->SetEase(Ease::Linear).SetLoops(3, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] {
            ++completed;
        });
        animator.Update();
        for (float expected : c.expected) {
            Step(0.5);
            EXPECT_FLOAT_EQ(value, expected);
        }
        EXPECT_EQ(steps, 3);
        EXPECT_EQ(completed, 1);
        EXPECT_TRUE(tween->IsComplete());
    }
}

TEST_F(TweenFixture, EndlessLoopsRunUntilStoppedAndCompleteAtTheEndOfTheLoop) {
    int completed = 0;
    auto tween = TweenValue(10.0f, 1.0);
    tween->SetEase(Ease::Linear).SetLoops(Tween::INFINITE_LOOPS).OnComplete([&] { ++completed; });
    Step(100.25);
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_TRUE(tween->IsPlaying());
    EXPECT_EQ(tween->CompletedLoops(), 100);
    tween->Complete();
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween->IsActive());
}

TEST_F(TweenFixture, KillStopsWhereItIsAndCompleteJumpsToTheEnd) {
    int completed = 0;
    auto killed = TweenValue(10.0f, 1.0);
    killed->SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    Step(0.3);
    killed->Kill();
    Step(1.0);
    EXPECT_FLOAT_EQ(value, 3.0f);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(killed->IsKilled());
    EXPECT_EQ(animator.ActiveTweenCount(), 0u);

    // Complete works from inside the delay too: the start is read, then the end shown.
    auto completes = TweenValue(20.0f, 1.0);
    completes->SetDelay(5.0).OnComplete([&] { ++completed; });
    Step(0.1);
    completes->Complete();
    EXPECT_FLOAT_EQ(value, 20.0f);
    EXPECT_EQ(completed, 1);
    completes->Complete();
    completes->Kill();
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenFixture, RestartReplaysFromTheFirstStartEvenAfterCompletingOrBeingKilled) {
    int completed = 0;
    value = 2.0f;
    auto tween = TweenValue(10.0f, 1.0);
    tween->SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    Step(2.0);
    EXPECT_FLOAT_EQ(value, 10.0f);
    tween->Restart();
    EXPECT_FLOAT_EQ(value, 2.0f);
    Step(0.5);
    EXPECT_FLOAT_EQ(value, 6.0f);
    tween->Kill();
    tween->Restart();
    Step(1.0);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(completed, 2);
}

TEST_F(TweenFixture, PausedTimeDoesNotCount) {
    auto tween = TweenValue(10.0f, 1.0);
    tween->SetEase(Ease::Linear);
    Step(0.2);
    tween->Pause();
    Step(5.0);
    EXPECT_FLOAT_EQ(value, 2.0f);
    EXPECT_FALSE(animator.IsAnimating());
    EXPECT_EQ(animator.SecondsUntilNextChange(), std::nullopt);
    tween->Play();
    Step(0.3);
    EXPECT_FLOAT_EQ(value, 5.0f);
    tween->Play(); // playing twice changes nothing
    Step(0.1);
    EXPECT_FLOAT_EQ(value, 6.0f);
}

TEST_F(TweenFixture, ANewTweenOfTheSameTargetTakesOver) {
    int x = 0;
    int y = 0;
    const TweenTarget target{&x, 1};
    auto first = TweenValue(10.0f, 1.0);
    first->SetTarget(target).OnComplete([] { FAIL() << "a tween that was taken over never completes"; });
    Step(0.5);
    auto second = TweenValue(-10.0f, 1.0);
    second->SetTarget(target).SetEase(Ease::Linear);
    // Another property of the same object, and the same property of another object, run alongside.
    auto otherProperty = TweenValue(0.0f, 1.0);
    otherProperty->SetTarget({&x, 2});
    auto otherObject = TweenValue(0.0f, 1.0);
    otherObject->SetTarget({&y, 1});
    const float from = value;
    Step(0.5);
    EXPECT_TRUE(first->IsKilled());
    EXPECT_FALSE(second->IsKilled());
    EXPECT_TRUE(otherProperty->IsPlaying());
    EXPECT_TRUE(otherObject->IsPlaying());
    Step(1.0);
    EXPECT_TRUE(second->IsComplete());
    (void)from;

    // Two started in the same frame: the newest decides.
    auto a = TweenValue(1.0f, 0.1);
    a->SetTarget(target);
    auto b = TweenValue(2.0f, 0.1);
    b->SetTarget(target);
    Step(1.0);
    EXPECT_TRUE(a->IsKilled());
    EXPECT_FLOAT_EQ(value, 2.0f);
}

TEST_F(TweenFixture, CallbacksMayRestartKillOrStartTweens) {
    // Restarting itself from its completion callback plays it again (twice in all).
    int runs = 0;
    auto again = TweenValue(1.0f, 1.0);
    again->OnComplete([&] {
        if (++runs < 2) {
            again->Restart();
        }
    });
    // A completion that drops the last reference to its own tween and starts the next one.
    float other = 0.0f;
    std::shared_ptr<Tween> chain =
        animator.To([&] { return other; }, [&](const float& v) { other = v; }, 1.0f, 0.5);
    chain->OnComplete(
        [&] { chain = animator.To([&] { return other; }, [&](const float& v) { other = v; }, 5.0f, 0.5); });
    for (int i = 0; i < 8; ++i) {
        Step(0.5);
    }
    EXPECT_EQ(runs, 2);
    EXPECT_FLOAT_EQ(other, 5.0f);
    again.reset();
    chain.reset();
    EXPECT_FALSE(animator.IsAnimating());
}

TEST_F(TweenFixture, ZeroLengthTweenJumpsToItsEndOnTheNextFrame) {
    int completed = 0;
    auto tween = TweenValue(3.0f, 0.0);
    tween->SetLoops(Tween::INFINITE_LOOPS).OnComplete([&] { ++completed; });
    animator.Update();
    EXPECT_FLOAT_EQ(value, 3.0f);
    EXPECT_EQ(completed, 1);
}

TEST(TweenAlone, OutlivesItsAnimatorAndCanBeShownAtATime) {
    float value = 0.0f;
    std::shared_ptr<ValueTween<float>> tween;
    {
        ManualClock clock;
        Animator animator(clock);
        tween = animator.To([&] { return value; }, [&](const float& v) { value = v; }, 4.0f, 1.0);
        tween->SetEase(Ease::Linear);
    }
    tween->Restart(); // its Animator is gone: nothing to register with, nothing breaks
    tween->Goto(0.5);
    EXPECT_FLOAT_EQ(value, 2.0f);
    tween->Goto(1.0);
    EXPECT_TRUE(tween->IsComplete());
}

} // namespace
} // namespace turf
