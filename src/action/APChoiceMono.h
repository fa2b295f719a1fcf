#pragma once

#include "core/Language.h"
#include "core/NarrativeSceneChoice.h"
#include "core/PlayerResources.h"
#include "core/Statistics.h"
#include "platform/anim/ScrambleMode.h"
#include "platform/ui/Color.h"
#include "platform/ui/Component.h"
#include "platform/ui/Geometry.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace turf {

class Animator;
class Button;
class Label;
class Node;
class Picture;
class TypingTween;

// One choice button of the episode screen: the choice's text typed in, and to its right an icon and
// a number for every resource the choice changes and then for every statistic it asks for. The button
// can be tapped only when the organisation can pay every cost and the party meets the statistic.
//
// Layout part (on the button's node): "Text" (label), "Icons" (the icon area) holding the slots
// "Slot0", "Slot1", … each with "Icon" (picture) and "Value" (label).
class APChoiceMono : public Component {
public:
    struct Styles {
        Color positive{0.50f, 0.78f, 0.42f, 1.0f};
        Color negative{0.78f, 0.20f, 0.17f, 1.0f};
        Color statistic{0.83f, 0.66f, 0.22f, 1.0f};
        std::string enabledSprite = "ui/choice";
        std::string disabledSprite = "ui/choice_disabled";
        // Icons of Money, Thugs, Respect, and of Combat to Loyalty.
        std::array<std::string, 3> resourceIcons{"icon/money", "icon/thugs", "icon/respect"};
        std::array<std::string, 6> statisticIcons{"icon/stat_combat",   "icon/stat_thievery",
                                                  "icon/stat_oratory",  "icon/stat_toughness",
                                                  "icon/stat_leadership", "icon/stat_loyalty"};
    };

    // Binds the parts; a missing one throws naming the button's node and the part.
    APChoiceMono(Node& owner, Animator& animator, Styles styles);
    ~APChoiceMono() override;

    // Fills the button for a choice: its text typed in the language over the duration, its icons,
    // and whether it can be tapped. Returns whether the choice changes at least one resource.
    bool SetupChoice(const NarrativeSceneChoice& choice, const Statistics& highestStats,
                     const PlayerResources& resources, Language language, double animationDuration,
                     ScrambleMode scrambleMode);
    // Fills icon slot i with the icon and the value written as a plain whole number.
    void SetupButton(std::size_t i, const std::string& icon, int value, bool isInteractable);

    // A hidden button keeps no tap handler.
    void OnDisable() override;

    Button& ChoiceButton() const { return *_button; }
    Label& TextLabel() const { return *m_text; }
    std::size_t SlotCount() const { return m_slots.size(); }
    Node& Slot(std::size_t i) const { return *m_slots.at(i).node; }
    Label& SlotValue(std::size_t i) const { return *m_slots.at(i).value; }
    Picture& SlotIcon(std::size_t i) const { return *m_slots.at(i).icon; }
    // The text typing now, if any.
    TypingTween* Typing() const { return m_typing.get(); }

private:
    struct SlotParts {
        Node* node;
        Picture* icon;
        Label* value;
    };

    Animator& m_animator;
    Styles m_styles;
    Button* _button;
    Picture* m_background;
    Label* m_text;
    Node* m_iconArea;
    std::vector<SlotParts> m_slots;
    Vec2 m_textPosition;
    Vec2 m_textSize;
    std::shared_ptr<TypingTween> m_typing;
};

} // namespace turf
