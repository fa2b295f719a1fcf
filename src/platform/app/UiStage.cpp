/*
 * Keeps a tree of nodes under one root surface, advances it frame by frame and turns node names or
 * paths into touches. Update passes the clock's time to the animator and the pointer router,
 * raises FrameUpdate, then lays the tree out. Tap, Press and Drag all go through Locate first and
 * send nothing to the router when it returns an error text. Press and Drag leave the last touched
 * point in m_pointerPoint, where ReleasePointer lifts the pointer.
 */
#include "platform/app/UiStage.h"

#include "platform/anim/IClock.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Node.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiLayout.h"

namespace turf {

UiStage::UiStage(IClock& clock)
    : m_clock(clock), m_animator(clock), m_surface(std::make_unique<Node>("Surface")) {
    RectTransform& r = m_surface->Rect();
    // With the pivot in the middle, the anchored position is the surface's centre: (540, 960) is
    // half of 1080 by 1920, which puts the lower left corner at (0, 0).
    r.SetPivot({0.5f, 0.5f});
    r.SetSizeDelta({1080.0f, 1920.0f});
    r.SetAnchoredPosition({540.0f, 960.0f});
    m_pointer = std::make_unique<PointerRouter>(*m_surface);
}

void UiStage::SetSurfaceHeight(float height) {
    RectTransform& r = m_surface->Rect();
    // An unchanged height costs no layout and does not mark the surface changed.
    if (r.SizeDelta().y == height) {
        return;
    }
    r.SetSizeDelta({1080.0f, height});
    // The centre moves with the height to keep the bottom edge at 0: a height of 2400 puts it at
    // 1200.
    r.SetAnchoredPosition({540.0f, height / 2});
    UiLayout::Apply(*m_surface);
    MarkChanged();
}

float UiStage::SurfaceHeight() const {
    return m_surface->Rect().SizeDelta().y;
}

// Members are destroyed in reverse order of declaration, so the animator outlives the surface
// unless its routines are stopped here.
UiStage::~UiStage() {
    // Routines may refer to nodes: stop them while the tree still exists.
    m_animator.StopAllRoutines();
    m_pointer.reset();
}

Node& UiStage::SetScreen(std::unique_ptr<Node> screen) {
    // Cancelled before the old children go, while the nodes under a press still exist.
    m_pointer->Cancel();
    m_surface->ClearChildren();
    Node& added = m_surface->AddChild(std::move(screen));
    MarkChanged();
    return added;
}

void UiStage::Update() {
    const double now = m_clock.Now();
    // m_lastFrame starts at -1, so the first frame gets 0 seconds. A clock that steps back, say
    // from 10.0 to 9.5, also gives 0 and not -0.5.
    const double dt = m_lastFrame < 0.0 ? 0.0 : std::max(0.0, now - m_lastFrame);
    m_lastFrame = now;
    m_animator.Update(now);
    m_pointer->Update(dt);
    FrameUpdate.Raise(dt);
    // Layout comes last to take in what tweens, flings and FrameUpdate handlers moved in this
    // frame.
    UiLayout::Apply(*m_surface);
}

bool UiStage::IsAnimating() const {
    return m_animator.IsAnimating() || m_pointer->IsAnimating();
}

std::optional<double> UiStage::SecondsUntilNextChange() const {
    if (m_pointer->IsAnimating()) {
        return 0.0;
    }
    return m_animator.SecondsUntilNextChange();
}

bool UiStage::TakeChanged() {
    return m_surface->TakeChanged();
}

void UiStage::MarkChanged() {
    m_surface->MarkChanged();
}

Node* UiStage::FindNode(std::string_view path) const {
    if (Node* n = m_surface->Find(path)) {
        return n;
    }
    // Split at the first slash only: "Ok/Caption/Icon" looks up "Ok" anywhere, then "Caption/Icon"
    // below that node.
    const auto slash = path.find('/');
    if (slash == std::string_view::npos) {
        return nullptr;
    }
    Node* first = m_surface->Find(path.substr(0, slash));
    return first ? first->FindChild(path.substr(slash + 1)) : nullptr;
}

UiStage::Target UiStage::Locate(std::string_view path) {
    Node* node = FindNode(path);
    if (!node) {
        Target t;
        t.error = "no node \"" + std::string(path) + "\" on the screen";
        return t;
    }
    return Locate(*node);
}

UiStage::Target UiStage::Locate(Node& node) {
    Target t;
    // World rectangles are read below, so changes made since the last frame must be laid out
    // first.
    UiLayout::Apply(*m_surface);
    // Set before the checks, so a failed Target still carries its node: callers must test error,
    // not node.
    t.node = &node;
    if (!t.node->ActiveInHierarchy()) {
        t.error = "node \"" + t.node->Path() + "\" is not active";
        return t;
    }
    if (!PointerRouter::InputReaches(*t.node)) {
        t.error = "node \"" + t.node->Path() + "\" has its input switched off";
        return t;
    }
    // The middle of what shows of the node: masks and scroll views above it cut it.
    Rect visible = t.node->Rect().WorldRect();
    for (const Node* n = t.node->Parent(); n; n = n->Parent()) {
        if (n->Get<Mask>() || n->Get<ScrollView>()) {
            visible = visible.Intersect(n->Rect().WorldRect());
        }
    }
    // The surface cuts too, without being a mask: a node spanning x 1000 to 1200 shows up to 1080
    // and is touched at x 1040.
    visible = visible.Intersect(m_surface->Rect().WorldRect());
    if (visible.width <= 0.0f || visible.height <= 0.0f) {
        t.error = "node \"" + t.node->Path() + "\" is off the screen or outside its mask";
        return t;
    }
    t.point = visible.Center();
    Node* hit = PointerRouter::HitTest(*m_surface, t.point);
    bool ours = false;
    // A hit on a descendant counts as the node's own, such as a caption lying on its button.
    for (Node* n = hit; n; n = n->Parent()) {
        ours = ours || n == t.node;
    }
    // A node that does not catch touches itself may still be reached through a parent that does.
    for (Node* n = t.node; n && !ours; n = n->Parent()) {
        ours = n == hit;
    }
    if (!ours) {
        std::string what = "node \"";
        what.append(t.node->Path()).append("\" is covered by ");
        if (hit) {
            what.append("\"").append(hit->Path()).append("\"");
        } else {
            what.append("nothing that takes touches");
        }
        t.error = std::move(what);
    }
    return t;
}

std::string UiStage::Tap(std::string_view path) {
    Node* node = FindNode(path);
    return node ? Tap(*node) : "no node \"" + std::string(path) + "\" on the screen";
}

std::string UiStage::Tap(Node& node) {
    Target t = Locate(node);
    if (!t.error.empty()) {
        return t.error;
    }
    const double now = m_clock.Now();
    m_pointer->Press(t.point, now);
    m_pointer->Release(t.point, now);
    return {};
}

std::string UiStage::Press(std::string_view path) {
    Node* node = FindNode(path);
    return node ? Press(*node) : "no node \"" + std::string(path) + "\" on the screen";
}

std::string UiStage::Press(Node& node) {
    Target t = Locate(node);
    if (!t.error.empty()) {
        return t.error;
    }
    m_pointerPoint = t.point;
    m_pointer->Press(t.point, m_clock.Now());
    return {};
}

std::string UiStage::Drag(std::string_view path, Vec2 delta, int frames, const std::function<void()>& frame) {
    Target t = Locate(path);
    if (!t.error.empty()) {
        return t.error;
    }
    // Zero or negative frames become one step, which also keeps the division below from dividing
    // by zero.
    frames = std::max(frames, 1);
    m_pointer->Press(t.point, m_clock.Now());
    for (int i = 1; i <= frames; ++i) {
        // Called before the move, so a callback that advances the clock gives this move its new
        // time.
        if (frame) {
            frame();
        }
        // Computed from the start point, so rounding does not add up: a delta of 300 over 3 frames
        // gives 100, 200, 300.
        m_pointerPoint = t.point + delta * (static_cast<float>(i) / static_cast<float>(frames));
        m_pointer->Move(m_pointerPoint, m_clock.Now());
    }
    m_pointer->Release(m_pointerPoint, m_clock.Now());
    return {};
}

void UiStage::ReleasePointer() {
    if (m_pointer->IsPressed()) {
        m_pointer->Release(m_pointerPoint, m_clock.Now());
    }
}

} // namespace turf
