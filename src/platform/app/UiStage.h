#pragma once

#include "core/Event.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Node.h"
#include "platform/ui/PointerRouter.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace turf {

class IClock;
class Node;

// The running interface without a window: the design surface (the root every screen hangs under,
// 1080 units wide and 1920 high unless a taller screen makes it taller), the Animator on the given clock and the pointer router. The app drives it from SDL; tests
// and scripts drive it by hand (UiDriver).
class UiStage {
public:
    explicit UiStage(IClock& clock);
    UiStage(const UiStage&) = delete;
    UiStage& operator=(const UiStage&) = delete;
    ~UiStage();

    // The design surface: world rectangle (0, 0, 1080, height).
    Node& Surface() { return *m_surface; }
    // Makes the surface this many units high (the screens' anchors follow at the next layout).
    void SetSurfaceHeight(float height);
    float SurfaceHeight() const;
    // Replaces whatever the surface holds by this screen (stretched over it unless its rect says
    // otherwise); returns it. The pointer is cancelled.
    Node& SetScreen(std::unique_ptr<Node> screen);

    IClock& Clock() const { return m_clock; }
    turf::Animator& Animator() { return m_animator; }
    PointerRouter& Pointer() { return *m_pointer; }

    // Raised once a frame after tweens and routines moved, with the seconds since the last frame:
    // the game's per-frame updates hang here.
    Event<double> FrameUpdate;
    // The player asked to go back: Escape on a keyboard, a phone's back key.
    Event<> BackPressed;

    // One frame at the clock's time: tweens, routines, flings, FrameUpdate, then layouts.
    void Update();
    // Something moves, so frames must keep coming.
    bool IsAnimating() const;
    // Seconds until something needs a frame (0: now); nullopt: nothing until the next input.
    std::optional<double> SecondsUntilNextChange() const;
    // Whether anything visible changed since the last call.
    bool TakeChanged();
    // Forces the next frame to be drawn.
    void MarkChanged();

    // --- driving by node path (tests and scripts) --------------------------------------------------
    // The design-surface point a finger would touch to hit the node; an error text when the node is
    // missing, inactive, switched off or covered by another node there.
    struct Target {
        Node* node = nullptr;
        Vec2 point{};
        std::string error;
    };
    Target Locate(std::string_view path);
    // The same for a node already at hand.
    Target Locate(Node& node);
    // A node by name or path; a path's first name may be any node on the screen ("Ok/Caption"
    // finds Caption under the first node named Ok). nullptr when there is none.
    Node* FindNode(std::string_view path) const;
    // Press and release on the node at once: its tap handlers run. Empty text, or what went wrong.
    std::string Tap(std::string_view path);
    std::string Tap(Node& node);
    // True while the pointer holds presses after a tap that changed what lies under it.
    bool HoldsPresses() const { return m_pointer->HoldsPressesAt(m_clock.Now()); }
    // Puts the pointer down on the node (release it with ReleasePointer).
    std::string Press(std::string_view path);
    std::string Press(Node& node);
    void ReleasePointer();
    // Puts the pointer down on the node and moves it by delta (design units, y up) over the given
    // frames, calling frame() after each step, then lifts it: a scroll or a slider drag.
    std::string Drag(std::string_view path, Vec2 delta, int frames, const std::function<void()>& frame);

private:
    IClock& m_clock;
    turf::Animator m_animator;
    std::unique_ptr<Node> m_surface;
    std::unique_ptr<PointerRouter> m_pointer;
    double m_lastFrame = -1.0;
    Vec2 m_pointerPoint{};
};

} // namespace turf
