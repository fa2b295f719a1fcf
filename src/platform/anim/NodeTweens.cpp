/*
 * Builds tweens that read and write a RectTransform, Group, Picture or Label through small
 * lambdas, and hands them to the Animator. The functions that move, resize or scale a rectangle
 * choose a property key, a getter and setter pair and an end value, then go through Vec2Tween or
 * AxisTween; punches, fades, colours and typing build their tween directly. Both routes end in
 * Launch, which sets the target and the kill signal before playing. The reduced motion setting is
 * read while a tween is being created, so a later change of the setting leaves a running tween as
 * it is.
 */
#include "platform/anim/NodeTweens.h"

#include "platform/ui/Group.h"
#include "platform/ui/Label.h"
#include "platform/ui/Node.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace turf {

namespace {

// Starts the tween on the animator with its target, bound to the life of the node it changes.
template <typename T>
std::shared_ptr<T> Launch(Animator& animator, std::shared_ptr<T> tween, const void* object,
                          TweenProperty property, Node& node) {
    // The object's address and the property together form the key by which a newer tween takes
    // over from an older one, so both must be set before Play. A rectangle and a Group on the same
    // node have different addresses, so their tweens do not replace each other.
    tween->SetTarget({object, PropertyId(property)});
    // The lambdas built below hold plain references into this node. The tween must therefore end
    // when the node is destroyed, or its next step would write to a dead object.
    tween->KillOn(node.Destroying);
    return animator.Play(std::move(tween));
}

// How long what moved takes to fade in under reduced motion (never longer than the move itself).
constexpr double REDUCED_FADE_SECONDS = 0.2;
// How far a punch dims its picture under reduced motion.
constexpr float REDUCED_PUNCH_OPACITY = 0.45f;

// Tells moves from size and scale changes: under reduced motion both jump to their end value, but
// only moves also get the fade-in.
bool IsMove(TweenProperty property) {
    return property == TweenProperty::Position || property == TweenProperty::PositionX ||
           property == TweenProperty::PositionY;
}

// Under reduced motion the rectangle takes its end value at the first step and keeps it; a move also
// fades the node in (a Group keeps the fade apart from the node's own pictures' opacity).
void ReduceMotionOf(Animator& animator, RectTransform& rect, TweenProperty property, double duration) {
    // There is no time to fade in when the duration is zero or negative, and a node that is not
    // active in the hierarchy keeps its opacity untouched.
    if (!IsMove(property) || duration <= 0.0 || !rect.Owner().ActiveInHierarchy()) {
        return;
    }
    // Reuses the node's Group if it has one. A Group added here stays on the node after the fade,
    // since nothing in this function removes it.
    Group& group = rect.Owner().GetOrAdd<Group>();
    // The fade returns to the opacity the group had: a group at 0.6 drops to 0 and comes back to
    // 0.6. A group at 0 fades up to 1.
    const float opacity = group.Opacity() > 0.0f ? group.Opacity() : 1.0f;
    // Must come after the opacity is read and before the Fade is launched, so that the fade rises
    // from 0.
    group.SetOpacity(0.0f);
    // A move of 0.75 seconds fades in over 0.2; a move of 0.1 seconds fades in over 0.1.
    Fade(animator, group, opacity, std::min(duration, REDUCED_FADE_SECONDS));
}

// Tweens both axes of a rectangle's value at once. The member pointers choose which value is read
// and written, so position, size and scale share this code.
std::shared_ptr<ValueTween<Vec2>> Vec2Tween(Animator& animator, RectTransform& rect, TweenProperty property,
                                            Vec2 (RectTransform::*get)() const,
                                            void (RectTransform::*set)(Vec2), Vec2 to, double duration) {
    // Captured by value in the setter below. The tween keeps its full duration either way, so
    // whatever waits for its end or follows it in a sequence keeps its timing; the setter just
    // writes the end value at each step.
    const bool reduced = animator.ReduceMotion();
    auto tween = std::make_shared<ValueTween<Vec2>>(
        [&rect, get] { return (rect.*get)(); },
        [&rect, set, reduced, to](const Vec2& v) { (rect.*set)(reduced ? to : v); }, to, duration);
    // Runs before Launch and starts a separate tween on the Group, so the caller's handle controls
    // the move and not the fade.
    if (reduced) {
        ReduceMotionOf(animator, rect, property, duration);
    }
    return Launch(animator, std::move(tween), &rect, property, rect.Owner());
}

// One axis of a position: the other axis is read fresh at every step, so a tween of the other axis may
// run at the same time.
std::shared_ptr<ValueTween<float>> AxisTween(Animator& animator, RectTransform& rect, TweenProperty property,
                                             Vec2 (RectTransform::*get)() const,
                                             void (RectTransform::*set)(Vec2), bool horizontal, float to,
                                             double duration) {
    auto tween = std::make_shared<ValueTween<float>>(
        [&rect, get, horizontal] {
            // Picks the tweened axis out of the pair: x for a horizontal tween, y for a vertical
            // one. For a size these are the width and the height.
            const Vec2 v = (rect.*get)();
            return horizontal ? v.x : v.y;
        },
        [&rect, get, set, horizontal, reduced = animator.ReduceMotion(), to](const float& value) {
            // Only one component is replaced before the pair is written back. With the rectangle
            // at (10, 40), a horizontal step to 25 writes (25, 40).
            Vec2 v = (rect.*get)();
            (horizontal ? v.x : v.y) = reduced ? to : value;
            (rect.*set)(v);
        },
        to, duration);
    if (animator.ReduceMotion()) {
        ReduceMotionOf(animator, rect, property, duration);
    }
    return Launch(animator, std::move(tween), &rect, property, rect.Owner());
}

} // namespace

// Anchored, local and world moves of both axes share the key Position on the same rectangle, so
// starting one takes over from another of them that is still running, even though they measure in
// different spaces.
std::shared_ptr<ValueTween<Vec2>> MoveAnchored(Animator& animator, RectTransform& rect, Vec2 to,
                                               double duration) {
    return Vec2Tween(animator, rect, TweenProperty::Position, &RectTransform::AnchoredPosition,
                     &RectTransform::SetAnchoredPosition, to, duration);
}

// The key PositionX differs from the PositionY of the vertical moves, which lets the two run side
// by side on one rectangle.
std::shared_ptr<ValueTween<float>> MoveAnchoredX(Animator& animator, RectTransform& rect, float x,
                                                 double duration) {
    return AxisTween(animator, rect, TweenProperty::PositionX, &RectTransform::AnchoredPosition,
                     &RectTransform::SetAnchoredPosition, true, x, duration);
}

std::shared_ptr<ValueTween<float>> MoveAnchoredY(Animator& animator, RectTransform& rect, float y,
                                                 double duration) {
    return AxisTween(animator, rect, TweenProperty::PositionY, &RectTransform::AnchoredPosition,
                     &RectTransform::SetAnchoredPosition, false, y, duration);
}

std::shared_ptr<ValueTween<Vec2>> MoveLocal(Animator& animator, RectTransform& rect, Vec2 to,
                                            double duration) {
    return Vec2Tween(animator, rect, TweenProperty::Position, &RectTransform::LocalPosition,
                     &RectTransform::SetLocalPosition, to, duration);
}

// Shares PositionX with the anchored and world versions, so the newest horizontal move wins
// whichever space it is given in.
std::shared_ptr<ValueTween<float>> MoveLocalX(Animator& animator, RectTransform& rect, float x,
                                              double duration) {
    return AxisTween(animator, rect, TweenProperty::PositionX, &RectTransform::LocalPosition,
                     &RectTransform::SetLocalPosition, true, x, duration);
}

std::shared_ptr<ValueTween<float>> MoveLocalY(Animator& animator, RectTransform& rect, float y,
                                              double duration) {
    return AxisTween(animator, rect, TweenProperty::PositionY, &RectTransform::LocalPosition,
                     &RectTransform::SetLocalPosition, false, y, duration);
}

// Reads and writes through the world accessors at each step, so the end point is a world position
// throughout the tween.
std::shared_ptr<ValueTween<Vec2>> MoveWorld(Animator& animator, RectTransform& rect, Vec2 to,
                                            double duration) {
    return Vec2Tween(animator, rect, TweenProperty::Position, &RectTransform::WorldPosition,
                     &RectTransform::SetWorldPosition, to, duration);
}

std::shared_ptr<ValueTween<float>> MoveWorldX(Animator& animator, RectTransform& rect, float x,
                                              double duration) {
    return AxisTween(animator, rect, TweenProperty::PositionX, &RectTransform::WorldPosition,
                     &RectTransform::SetWorldPosition, true, x, duration);
}

std::shared_ptr<ValueTween<float>> MoveWorldY(Animator& animator, RectTransform& rect, float y,
                                              double duration) {
    return AxisTween(animator, rect, TweenProperty::PositionY, &RectTransform::WorldPosition,
                     &RectTransform::SetWorldPosition, false, y, duration);
}

std::shared_ptr<ValueTween<Vec2>> Resize(Animator& animator, RectTransform& rect, Vec2 size,
                                         double duration) {
    return Vec2Tween(animator, rect, TweenProperty::Size, &RectTransform::Size, &RectTransform::SetSize, size,
                     duration);
}

// Width and Height are separate keys, so both sides can be resized at once with different
// durations. Neither counts as a move, so reduced motion brings no fade here.
std::shared_ptr<ValueTween<float>> ResizeWidth(Animator& animator, RectTransform& rect, float width,
                                               double duration) {
    return AxisTween(animator, rect, TweenProperty::Width, &RectTransform::Size, &RectTransform::SetSize,
                     true, width, duration);
}

std::shared_ptr<ValueTween<float>> ResizeHeight(Animator& animator, RectTransform& rect, float height,
                                                double duration) {
    return AxisTween(animator, rect, TweenProperty::Height, &RectTransform::Size, &RectTransform::SetSize,
                     false, height, duration);
}

std::shared_ptr<ValueTween<Vec2>> ScaleTo(Animator& animator, RectTransform& rect, Vec2 scale,
                                          double duration) {
    return Vec2Tween(animator, rect, TweenProperty::Scale, &RectTransform::LocalScale,
                     &RectTransform::SetLocalScale, scale, duration);
}

// Shares the Scale key with ScaleTo, so a punch and a scale tween of one rectangle take over from
// each other.
std::shared_ptr<PunchTween> PunchScale(Animator& animator, RectTransform& rect, Vec2 punch, double duration,
                                       int vibrato, float elasticity) {
    const bool reduced = animator.ReduceMotion();
    if (reduced && duration > 0.0) {
        // The punch's notice without the bounce: the picture dims and comes back.
        if (Picture* picture = rect.Owner().Get<Picture>(); picture != nullptr && rect.Owner().ActiveInHierarchy()) {
            // A dip still running ends first, so its dimmed opacity is not taken for the resting one.
            animator.CompleteAll(picture);
            const float opacity = picture->Opacity();
            // An opacity of 0.8 drops to 0.36, and the fade below brings it back to 0.8 over the
            // whole punch duration, without the cap used for moves.
            picture->SetOpacity(opacity * REDUCED_PUNCH_OPACITY);
            Fade(animator, *picture, opacity, duration);
        }
    }
    // The punch is created even under reduced motion, with a setter that writes nothing. The
    // caller still gets a tween of the expected length to wait for or chain.
    auto tween = std::make_shared<PunchTween>(
        [&rect] { return rect.LocalScale(); },
        [&rect, reduced](const Vec2& v) {
            if (!reduced) {
                rect.SetLocalScale(v);
            }
        },
        punch, duration, vibrato, elasticity);
    return Launch(animator, std::move(tween), &rect, TweenProperty::Scale, rect.Owner());
}

// Keyed to the group itself, so it runs independently of fades of the pictures or labels on the
// same node.
std::shared_ptr<ValueTween<float>> Fade(Animator& animator, Group& group, float opacity, double duration) {
    auto tween = std::make_shared<ValueTween<float>>([&group] { return group.Opacity(); },
                                                     [&group](const float& v) { group.SetOpacity(v); },
                                                     opacity, duration);
    return Launch(animator, std::move(tween), &group, TweenProperty::Opacity, group.Owner());
}

// Uses the Color key and not Opacity, because a picture's opacity and colour tweens would
// otherwise both write its alpha.
std::shared_ptr<ValueTween<float>> Fade(Animator& animator, Picture& picture, float opacity,
                                        double duration) {
    auto tween = std::make_shared<ValueTween<float>>([&picture] { return picture.Opacity(); },
                                                     [&picture](const float& v) { picture.SetOpacity(v); },
                                                     opacity, duration);
    return Launch(animator, std::move(tween), &picture, TweenProperty::Color, picture.Owner());
}

std::shared_ptr<ValueTween<float>> Fade(Animator& animator, Label& label, float opacity, double duration) {
    auto tween = std::make_shared<ValueTween<float>>([&label] { return label.Opacity(); },
                                                     [&label](const float& v) { label.SetOpacity(v); },
                                                     opacity, duration);
    return Launch(animator, std::move(tween), &label, TweenProperty::Color, label.Owner());
}

// Takes over from a running Fade of the same picture, as both use its Color key.
std::shared_ptr<ValueTween<Color>> TweenColor(Animator& animator, Picture& picture, Color color,
                                              double duration) {
    auto tween = std::make_shared<ValueTween<Color>>([&picture] { return picture.Color(); },
                                                     [&picture](const Color& c) { picture.SetColor(c); },
                                                     color, duration);
    return Launch(animator, std::move(tween), &picture, TweenProperty::Color, picture.Owner());
}

std::shared_ptr<ValueTween<Color>> TweenColor(Animator& animator, Label& label, Color color,
                                              double duration) {
    auto tween = std::make_shared<ValueTween<Color>>(
        [&label] { return label.Color(); }, [&label](const Color& c) { label.SetColor(c); }, color, duration);
    return Launch(animator, std::move(tween), &label, TweenProperty::Color, label.Owner());
}

// The Text key is separate from Color, so a label can fade or change colour while it is being
// typed.
std::shared_ptr<TypingTween> TypeText(Animator& animator, Label& label, std::string text, double duration,
                                      ScrambleMode scramble) {
    auto tween = std::make_shared<TypingTween>(label, std::move(text), duration, scramble);
    return Launch(animator, std::move(tween), &label, TweenProperty::Text, label.Owner());
}

} // namespace turf
