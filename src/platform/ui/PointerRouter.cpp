#include "platform/ui/PointerRouter.h"

#include "platform/ui/Button.h"
#include "platform/ui/Group.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Node.h"
#include "platform/ui/PointerListener.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiLayout.h"

#include <cmath>

namespace turf {

namespace {

Node* HitNode(Node& node, Vec2 point) {
    if (!node.ActiveSelf()) {
        return nullptr;
    }
    if (const Group* g = node.Get<Group>(); g && !g->InputEnabled()) {
        return nullptr;
    }
    const bool clips = node.Get<Mask>() || node.Get<ScrollView>();
    // A slider's knob stands out past the ends of its track at the extremes; all of it is the slider.
    const Slider* slider = node.Get<Slider>();
    const bool inside = node.Rect().ContainsWorldPoint(point) || (slider && slider->HandleContains(point));
    if (!clips || inside) {
        const auto& children = node.Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if (Node* hit = HitNode(**it, point)) {
                return hit;
            }
        }
    }
    if (inside) {
        for (const auto& c : node.Components()) {
            if (c->CatchesPointer()) {
                return &node;
            }
        }
    }
    return nullptr;
}

} // namespace

PointerRouter::PointerRouter(Node& root) : m_root(root) {}

PointerRouter::~PointerRouter() = default;

Node* PointerRouter::HitTest(Node& root, Vec2 point) {
    UiLayout::Apply(root);
    return HitNode(root, point);
}

bool PointerRouter::InputReaches(const Node& node) {
    if (!node.ActiveInHierarchy()) {
        return false;
    }
    for (const Node* n = &node; n; n = n->Parent()) {
        if (const Group* g = n->Get<Group>(); g && !g->InputEnabled()) {
            return false;
        }
    }
    return true;
}

void PointerRouter::Track(Node* node, Subscription& token, Node*& slot) {
    token.Reset();
    slot = node;
    if (node) {
        token = node->Destroying.Subscribe([&slot] { slot = nullptr; });
    }
}

bool PointerRouter::HoldsPressesAt(double now) const {
    return now < m_holdUntil;
}

void PointerRouter::Press(Vec2 point, double now) {
    if (m_pressed) {
        return; // a second finger, or a press without release: the first one still counts
    }
    m_pressed = true;
    if (HoldsPressesAt(now)) {
        // The second tap of a double tap: the first one changed what lies under the finger (it
        // switched the screen or closed a window), so this one was aimed at something gone.
        m_dragging = false;
        Track(nullptr, m_targetGone, m_target);
        Track(nullptr, m_scrollGone, m_scrollNode);
        return;
    }
    m_dragging = false;
    m_pressPoint = m_lastPoint = point;
    Node* target = HitTest(m_root, point);
    Track(target, m_targetGone, m_target);
    Node* scroll = nullptr;
    for (Node* n = target; n; n = n->Parent()) {
        if (n->Get<ScrollView>()) {
            scroll = n;
            break;
        }
    }
    Track(scroll, m_scrollGone, m_scrollNode);
    if (m_scrollNode) {
        // A finger landing on a flinging list stops it.
        ScrollView& view = *m_scrollNode->Get<ScrollView>();
        if (view.Velocity() != 0.0f) {
            view.BeginDrag(now);
            view.EndDrag(now);
        }
    }
    if (!m_target) {
        return;
    }
    if (Slider* slider = m_target->Get<Slider>(); slider && slider->InputEnabled()) {
        slider->BeginDrag(point.x);
    }
    if (m_target) {
        if (auto* listener = m_target->Get<PointerListener>()) {
            listener->Pressed.Raise(point);
        }
    }
}

void PointerRouter::Move(Vec2 point, double now) {
    if (!m_pressed) {
        return;
    }
    const Vec2 last = m_lastPoint;
    m_lastPoint = point;
    if (m_target) {
        if (Slider* slider = m_target->Get<Slider>();
            slider && slider->InputEnabled() && InputReaches(*m_target)) {
            slider->DragTo(point.x);
            return;
        }
    }
    if (!m_scrollNode) {
        return;
    }
    ScrollView& view = *m_scrollNode->Get<ScrollView>();
    if (!view.InputEnabled() || !InputReaches(*m_scrollNode)) {
        return;
    }
    if (!m_dragging) {
        if (std::fabs(point.y - m_pressPoint.y) < m_dragThreshold) {
            return;
        }
        m_dragging = true;
        view.BeginDrag(now);
        view.Drag(point.y - m_pressPoint.y, now);
        return;
    }
    view.Drag(point.y - last.y, now);
}

void PointerRouter::Release(Vec2 point, double now) {
    if (!m_pressed) {
        return;
    }
    m_pressed = false;
    Move(point, now);
    if (m_scrollNode && m_dragging) {
        ScrollView& view = *m_scrollNode->Get<ScrollView>();
        view.EndDrag(now);
        if (view.Velocity() != 0.0f) {
            Track(m_scrollNode, m_flingGone, m_flingNode);
        }
    }
    Node* target = m_target;
    const bool tap = target && !m_dragging;
    Track(nullptr, m_targetGone, m_target);
    Track(nullptr, m_scrollGone, m_scrollNode);
    m_dragging = false;
    if (!target) {
        return;
    }
    // Handlers may destroy the node: keep watching it while they run.
    Subscription gone;
    bool alive = true;
    gone = target->Destroying.Subscribe([&alive] { alive = false; });
    if (Slider* slider = target->Get<Slider>(); slider && slider->InputEnabled()) {
        slider->EndDrag();
    }
    if (!alive) {
        return;
    }
    if (auto* listener = target->Get<PointerListener>()) {
        listener->Released.Raise(point);
    }
    if (!alive || !tap || !InputReaches(*target) || !target->Rect().ContainsWorldPoint(point)) {
        return;
    }
    if (auto* listener = target->Get<PointerListener>()) {
        listener->Tapped.Raise(point);
    }
    if (!alive) {
        return;
    }
    if (auto* button = target->Get<Button>()) {
        button->Tap();
    }
    // A tap that took away or covered what it landed on (a screen switch, a window closed or opened)
    // holds the next presses for a moment, so a double tap does not land on what came up under it.
    if (!alive || HitTest(m_root, point) != target) {
        m_holdUntil = now + TAP_HOLD_SECONDS;
    }
}

void PointerRouter::Cancel() {
    if (m_scrollNode && m_dragging) {
        m_scrollNode->Get<ScrollView>()->EndDrag(0.0);
    }
    m_pressed = false;
    m_dragging = false;
    Track(nullptr, m_targetGone, m_target);
    Track(nullptr, m_scrollGone, m_scrollNode);
}

bool PointerRouter::Update(double dt) {
    if (!m_flingNode) {
        return false;
    }
    ScrollView* view = m_flingNode->Get<ScrollView>();
    if (!view || !m_flingNode->ActiveInHierarchy() || !view->Update(dt)) {
        Track(nullptr, m_flingGone, m_flingNode);
        return false;
    }
    return true;
}

bool PointerRouter::IsAnimating() const {
    return m_flingNode != nullptr;
}

} // namespace turf
