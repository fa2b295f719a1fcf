#pragma once

#include "platform/anim/Tween.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

#include <functional>
#include <utility>

namespace turf {

// The value between from and to at progress t (t may leave [0, 1] for Back and Elastic curves).
inline float TweenLerp(float from, float to, double t) {
    return from + (to - from) * static_cast<float>(t);
}
inline double TweenLerp(double from, double to, double t) {
    return from + (to - from) * t;
}
inline Vec2 TweenLerp(Vec2 from, Vec2 to, double t) {
    return {TweenLerp(from.x, to.x, t), TweenLerp(from.y, to.y, t)};
}
inline Color TweenLerp(const Color& from, const Color& to, double t) {
    return Color::Lerp(from, to, static_cast<float>(t));
}

// A tween of one value from its start to an end value, written through a setter on every step.
// The start is read through the getter when the tween first leaves its delay, unless From() gave it.
template <typename T>
class ValueTween final : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    ValueTween(Getter getter, Setter setter, T end, double duration)
        : Tween(duration), m_getter(std::move(getter)), m_setter(std::move(setter)), m_end(std::move(end)) {}

    // Starts from this value instead of the value the getter reads at the start.
    ValueTween& From(T start) {
        m_start = std::move(start);
        m_hasFrom = true;
        return *this;
    }
    // A new end value; a running tween heads there from now on.
    ValueTween& ChangeEndValue(T end) {
        m_end = std::move(end);
        return *this;
    }

    const T& StartValue() const { return m_start; }
    const T& EndValue() const { return m_end; }

protected:
    void Startup() override {
        if (!m_hasFrom && m_getter) {
            m_start = m_getter();
        }
    }
    void Render(double time, int, bool) override {
        if (m_setter) {
            m_setter(TweenLerp(m_start, m_end, EasedProgress(time)));
        }
    }

private:
    Getter m_getter;
    Setter m_setter;
    T m_start{};
    T m_end;
    bool m_hasFrom = false;
};

} // namespace turf
