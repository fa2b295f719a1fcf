/*
 * Checks the two static boards on which screens post tutorial and music requests for whoever is
 * subscribed. A request is delivered during the call and is not kept for later listeners. Each
 * test collects what it hears as text in one list, so the order of delivery across different
 * events is checked too.
 */
#include "game/MusicChangerMono.h"
#include "game/TutorialMessageBoard.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace turf {
namespace {

// The boards are static and shared by the whole test program, so they are reset before and after
// each test to keep listeners from leaking into or out of it.
class RequestBoardsTest : public ::testing::Test {
protected:
    void SetUp() override {
        TutorialMessageBoard::ResetForTests();
        MusicChangerMono::ResetForTests();
    }
    void TearDown() override { SetUp(); }
};

TEST_F(RequestBoardsTest, TutorialRequestsReachOnlyListenersPresentAtTheCall) {
    TutorialMessageBoard::CallTutorialWindow(3); // nobody listens: nothing happens
    std::vector<std::string> heard;
    Subscription called = TutorialMessageBoard::TutorialWindowCalled().Subscribe(
        [&](int id) { heard.push_back("window " + std::to_string(id)); });
    Subscription closed =
        TutorialMessageBoard::TutorialWindowClosed().Subscribe([&] { heard.push_back("close"); });
    TutorialMessageBoard::CallTutorialWindowClose();
    TutorialMessageBoard::CallTutorialWindow(8);
    // Turning the tutorial off uses the same event as opening a window, with the id -1, so a
    // listener must test for that id before it looks up a window.
    TutorialMessageBoard::CallTutorialWindow(TutorialMessageBoard::TUTORIAL_OFF);
    EXPECT_EQ(heard, (std::vector<std::string>{"close", "window 8", "window -1"}));
}

TEST_F(RequestBoardsTest, MusicRequests) {
    std::vector<std::string> heard;
    Subscription changed = MusicChangerMono::MusicChanged().Subscribe(
        [&](MusicEvent event) { heard.push_back("track " + std::to_string(static_cast<int>(event))); });
    Subscription parameters = MusicChangerMono::ParametersChanged().Subscribe([&](Mood mood, int intensity) {
        heard.push_back("mood " + std::to_string(static_cast<int>(mood)) + " " + std::to_string(intensity));
    });
    const MusicChangerMono intro(MusicEvent::GI);
    intro.ChangeMusicEvent();
    // Asks for AP, track 3, although this object was made for GI, track 4: the method does not use
    // the object's own event.
    intro.ChangeToAPEvent();
    // Only the pair None and -1 is held back. None with 0 and Scare with -3 both go through
    // unchanged, so neither a missing mood nor a negative intensity is enough by itself to silence
    // a request.
    intro.ChangeMusicParameters(Mood::None, -1);
    intro.ChangeMusicParameters(Mood::None, 0);
    intro.ChangeMusicParameters(Mood::Scare, -3);
    EXPECT_EQ(heard, (std::vector<std::string>{"track 4", "track 3", "mood 0 0", "mood 3 -3"}));
}

} // namespace
} // namespace turf
