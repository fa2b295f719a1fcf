#pragma once

#include "platform/anim/ManualClock.h"
#include "platform/app/UiStage.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace turf {

// Drives an interface in a test: a manual clock, the stage on it, taps by node name, time in frames.
//
//     UiDriver ui;
//     Node& screen = ui.SetScreen(layout.TakeRoot());
//     MPIntroMono intro(screen, game);
//     ui.Tap("ContinueButton");
//     ui.Advance(1.5);
//     EXPECT_EQ(screen.Require<Label>("WeekLabel").Text(), "Week 2");
class UiDriver {
public:
    static constexpr double FRAME = 1.0 / 60.0;

    UiDriver() : m_stage(m_clock) {}

    ManualClock& Clock() { return m_clock; }
    UiStage& Stage() { return m_stage; }
    turf::Animator& Animator() { return m_stage.Animator(); }
    Node& Surface() { return m_stage.Surface(); }
    Node& SetScreen(std::unique_ptr<Node> screen) { return m_stage.SetScreen(std::move(screen)); }

    // One frame FRAME seconds after the last.
    void Frame() {
        m_clock.Advance(FRAME);
        m_stage.Update();
    }
    // Lets the time pass in frames (at least one).
    void Advance(double seconds) {
        const int frames = std::max(1, static_cast<int>(seconds / FRAME + 0.5));
        for (int i = 0; i < frames; ++i) {
            Frame();
        }
    }
    // Lets the moment pass in which presses are held after a tap that changed the screen, as a player
    // who taps once, looks, and taps again does.
    void Settle() {
        while (m_stage.HoldsPresses()) {
            Frame();
        }
    }
    // Taps the node, then runs a frame; throws std::runtime_error saying why the node cannot be tapped.
    void Tap(std::string_view path) {
        Settle();
        Check(m_stage.Tap(path), path);
        Frame();
    }
    // Presses on the node, holds for the time, releases.
    void Hold(std::string_view path, double seconds) {
        Settle();
        Check(m_stage.Press(path), path);
        Advance(seconds);
        m_stage.ReleasePointer();
        Frame();
    }
    // A tap at a point of the design surface (y up), whatever is there, at once (a double tap when it
    // follows another tap).
    void TapAt(Vec2 point) {
        m_stage.Pointer().Press(point, m_clock.Now());
        m_stage.Pointer().Release(point, m_clock.Now());
        Frame();
    }
    // Runs frames until nothing animates; throws when it still does after the limit.
    void WaitUntilIdle(double limit = 60.0) {
        for (double waited = 0.0; m_stage.IsAnimating(); waited += FRAME) {
            if (waited > limit) {
                throw std::runtime_error("still animating after " + std::to_string(limit) + " s");
            }
            Frame();
        }
    }

private:
    static void Check(const std::string& error, std::string_view path) {
        if (!error.empty()) {
            throw std::runtime_error("cannot tap \"" + std::string(path) + "\": " + error);
        }
    }

    ManualClock m_clock;
    UiStage m_stage;
};

} // namespace turf
