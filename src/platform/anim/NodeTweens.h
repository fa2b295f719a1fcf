#pragma once

#include "platform/anim/Animator.h"
#include "platform/anim/PunchTween.h"
#include "platform/anim/ScrambleMode.h"
#include "platform/anim/TweenProperty.h"
#include "platform/anim/TypingTween.h"
#include "platform/anim/ValueTween.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

#include <memory>
#include <string>

namespace turf {

class Group;
class Label;
class Picture;
class RectTransform;

// Shortcuts that start a tween of a node's rectangle or of a component, on the given Animator, with the
// default curve unless changed on the returned tween. Each one takes over from a running tween of the
// same property of the same object, and is killed when the node is destroyed (it does not stop when the
// node is merely deactivated). To place one in a sequence, pass it to Sequence::Append or Insert before
// the next frame.

// Moves of the pivot point: anchored position (from the anchors), local position (from the parent's
// pivot point) or world position (on the design surface), both axes or one.
std::shared_ptr<ValueTween<Vec2>> MoveAnchored(Animator& animator, RectTransform& rect, Vec2 to,
                                               double duration);
std::shared_ptr<ValueTween<float>> MoveAnchoredX(Animator& animator, RectTransform& rect, float x,
                                                 double duration);
std::shared_ptr<ValueTween<float>> MoveAnchoredY(Animator& animator, RectTransform& rect, float y,
                                                 double duration);
std::shared_ptr<ValueTween<Vec2>> MoveLocal(Animator& animator, RectTransform& rect, Vec2 to,
                                            double duration);
std::shared_ptr<ValueTween<float>> MoveLocalX(Animator& animator, RectTransform& rect, float x,
                                              double duration);
std::shared_ptr<ValueTween<float>> MoveLocalY(Animator& animator, RectTransform& rect, float y,
                                              double duration);
std::shared_ptr<ValueTween<Vec2>> MoveWorld(Animator& animator, RectTransform& rect, Vec2 to,
                                            double duration);
std::shared_ptr<ValueTween<float>> MoveWorldX(Animator& animator, RectTransform& rect, float x,
                                              double duration);
std::shared_ptr<ValueTween<float>> MoveWorldY(Animator& animator, RectTransform& rect, float y,
                                              double duration);

// Resizes the rectangle (its size under its anchors), both sides or one.
std::shared_ptr<ValueTween<Vec2>> Resize(Animator& animator, RectTransform& rect, Vec2 size, double duration);
std::shared_ptr<ValueTween<float>> ResizeWidth(Animator& animator, RectTransform& rect, float width,
                                               double duration);
std::shared_ptr<ValueTween<float>> ResizeHeight(Animator& animator, RectTransform& rect, float height,
                                                double duration);

// Scales the rectangle (its local scale).
std::shared_ptr<ValueTween<Vec2>> ScaleTo(Animator& animator, RectTransform& rect, Vec2 scale,
                                          double duration);
// Punches the local scale: out by punch, swinging back vibrato × duration times with the given
// elasticity (0..1), ending at the scale it had when the punch started.
std::shared_ptr<PunchTween> PunchScale(Animator& animator, RectTransform& rect, Vec2 punch, double duration,
                                       int vibrato = 10, float elasticity = 1.0f);

// Fades an opacity to a value (0 transparent, 1 opaque). A picture's or label's fade and colour tween
// are one property: the newest decides.
std::shared_ptr<ValueTween<float>> Fade(Animator& animator, Group& group, float opacity, double duration);
std::shared_ptr<ValueTween<float>> Fade(Animator& animator, Picture& picture, float opacity, double duration);
std::shared_ptr<ValueTween<float>> Fade(Animator& animator, Label& label, float opacity, double duration);
// Tweens the whole colour, alpha included.
std::shared_ptr<ValueTween<Color>> TweenColor(Animator& animator, Picture& picture, Color color,
                                              double duration);
std::shared_ptr<ValueTween<Color>> TweenColor(Animator& animator, Label& label, Color color, double duration);

// Types text into the label over the duration (see TypingTween).
std::shared_ptr<TypingTween> TypeText(Animator& animator, Label& label, std::string text, double duration,
                                      ScrambleMode scramble = ScrambleMode::None);

} // namespace turf
