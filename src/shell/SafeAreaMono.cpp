#include "shell/SafeAreaMono.h"

#include "platform/ui/Node.h"

namespace turf {

SafeAreaMono::SafeAreaMono(Node& owner, Rect safeArea, Vec2 screenSize)
    : Component(owner), m_screenSize(screenSize) {
    ApplySafeArea(safeArea);
}

void SafeAreaMono::ApplySafeArea(Rect r) {
    // A screen without size (a window not yet shown) has no safe area to fit: keep the whole screen.
    if (m_screenSize.x <= 0.0f || m_screenSize.y <= 0.0f) {
        Owner().Rect().SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        return;
    }
    const float w = m_screenSize.x;
    const float h = m_screenSize.y;
    Owner().Rect().SetAnchors({r.x / w, r.y / h}, {(r.x + r.width) / w, (r.y + r.height) / h});
}

} // namespace turf
