/*
 * Fills one choice button for a scene: its text typed in, an icon and a number in the slots beside
 * it, and whether it can be tapped. The constructor binds the parts and records the layout's text
 * position and size; SetupChoice works from those saved values, so refilling a button does not let
 * its text drift. ChoiceRules supplies the icons, the tappable state and the returned flag, while
 * SetupButton writes a single slot.
 */
#include "action/APChoiceMono.h"

#include "game/ChoiceRules.h"
#include "platform/anim/Animator.h"
#include "platform/anim/NodeTweens.h"
#include "platform/anim/TypingTween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Node.h"
#include "platform/ui/Picture.h"

#include <algorithm>
#include <stdexcept>

namespace turf {

APChoiceMono::APChoiceMono(Node& owner, Animator& animator, Styles styles)
    : Component(owner), m_animator(animator), m_styles(std::move(styles)), _button(owner.Get<Button>()),
      m_background(owner.Get<Picture>()), m_text(&owner.Require<Label>("Text")),
      m_iconArea(&owner.Require("Icons")) {
    // Slots are numbered from 0 without gaps: the search ends at the first missing name, so a
    // "Slot3" behind a missing "Slot2" is not bound.
    for (std::size_t i = 0;; ++i) {
        Node* slot = m_iconArea->FindChild("Slot" + std::to_string(i));
        if (slot == nullptr) {
            break;
        }
        m_slots.push_back({slot, &slot->Require<Picture>("Icon"), &slot->Require<Label>("Value")});
    }
    if (_button == nullptr) {
        throw std::runtime_error("the choice " + owner.Path() + " is not a button");
    }
    // A sprite set in the layout wins over the style's enabledSprite. It has to be read here,
    // before SetupChoice can swap in the disabled one.
    if (m_background != nullptr && !m_background->Sprite().empty()) {
        m_styles.enabledSprite = m_background->Sprite();
    }
    m_textPosition = m_text->Owner().Rect().AnchoredPosition();
    m_textSize = m_text->Owner().Rect().SizeDelta();
}

APChoiceMono::~APChoiceMono() {
    if (m_typing) {
        m_typing->Kill();
    }
}

bool APChoiceMono::SetupChoice(const NarrativeSceneChoice& choice, const Statistics& highestStats,
                               const PlayerResources& resources, Language language, double animationDuration,
                               ScrambleMode scrambleMode) {
    const std::string* text = choice.Texts().Find(language);
    // Stopped before the label changes, or the last text's tween would go on driving the same
    // label beside the new one.
    if (m_typing) {
        m_typing->Kill();
    }
    // The whole text is in the label at once, hidden until typed: its size can be fitted to it.
    m_text->SetVisibleGlyphs(0);
    m_text->SetText(text ? *text : std::string());
    m_typing = TypeText(m_animator, *m_text, text ? *text : std::string(), animationDuration, scrambleMode);

    const std::vector<ChoiceIcon> icons = ChoiceRules::Icons(choice, highestStats, resources);
    RectTransform& textRect = m_text->Owner().Rect();
    if (icons.empty()) {
        textRect.SetAnchoredPosition({m_textPosition.x, 0.0f});
        textRect.SetSizeDelta(m_textSize);
    } else {
        // The text keeps its height and makes room for the icons on the right.
        const float iconWidth = m_iconArea->Rect().SizeDelta().x;
        // Moving left by half the width taken away keeps the left edge in place when the pivot is
        // centred: with icons 100 wide, a text 400 wide at x 0 becomes 300 wide at x -50, so it
        // spans -200 to 100.
        textRect.SetAnchoredPosition({m_textPosition.x - iconWidth / 2.0f, m_textPosition.y});
        textRect.SetSizeDelta({m_textSize.x - iconWidth, m_textSize.y});
    }
    m_iconArea->SetActive(!icons.empty());

    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        // Hidden first and shown again by SetupButton, so a slot left over from an earlier choice
        // disappears. Icons beyond the last slot are dropped.
        m_slots[i].node->SetActive(false);
        if (i >= icons.size()) {
            continue;
        }
        const ChoiceIcon& icon = icons[i];
        if (icon.kind == ChoiceIcon::Kind::Resource) {
            // The enum's values count from 1 and the array from 0. A value of 0 would wrap to a
            // huge index, which at() turns into an exception.
            const auto index = static_cast<std::size_t>(icon.resource) - 1;
            SetupButton(i, m_styles.resourceIcons.at(index), icon.value, icon.isMet);
            // A gain says "+" and a cost "-" as well as green or red, for every eye.
            if (icon.value > 0) {
                // Has to follow SetupButton, which writes the plain number; a negative value
                // already carries its "-" from there.
                m_slots[i].value->SetText("+" + std::to_string(icon.value));
            }
            m_slots[i].value->SetColor(icon.value > 0 ? m_styles.positive : m_styles.negative);
        } else {
            const auto index = static_cast<std::size_t>(icon.statistic) - 1;
            SetupButton(i, m_styles.statisticIcons.at(index), icon.value, icon.isMet);
            m_slots[i].value->SetColor(m_styles.statistic);
        }
    }
    // The shown slots stand one above the other, centred on the icon area.
    const std::size_t shown = std::min(icons.size(), m_slots.size());
    constexpr float SLOT_SPACING = 8.0f;
    for (std::size_t i = 0; i < shown; ++i) {
        RectTransform& rect = m_slots[i].node->Rect();
        const float height = rect.SizeDelta().y;
        const float total = static_cast<float>(shown) * height + static_cast<float>(shown - 1) * SLOT_SPACING;
        // With three slots 40 high, total is 3 * 40 + 2 * 8 = 136, so the first sits at 68 - 20 =
        // 48 and the next ones at 0 and -48.
        rect.SetAnchoredPosition(
            {rect.AnchoredPosition().x, total / 2.0f - height / 2.0f - static_cast<float>(i) * (height + SLOT_SPACING)});
    }
    // The button's state is the whole choice's, not the last slot's.
    const bool tappable = ChoiceRules::IsTappable(choice, highestStats, resources);
    // APChoicesManagerMono::OnButtonPressed reads this state back before it takes a tap.
    _button->SetTappable(tappable);
    if (m_background) {
        m_background->SetSprite(tappable ? m_styles.enabledSprite : m_styles.disabledSprite);
    }
    return ChoiceRules::ChangesResources(choice);
}

void APChoiceMono::SetupButton(std::size_t i, const std::string& icon, int value, bool isInteractable) {
    SlotParts& slot = m_slots.at(i);
    slot.icon->SetSprite(icon);
    slot.value->SetText(std::to_string(value));
    // A slot that is not met dims its own icon; the button's tappable state is the choice's.
    slot.icon->SetOpacity(isInteractable ? 1.0f : 0.45f);
    slot.node->SetActive(true);
}

void APChoiceMono::OnDisable() {
    // Showing the button again does not bring a handler back; APChoicesManagerMono::UpdateChoices
    // adds a new one after it activates the button.
    _button->RemoveAllTapHandlers();
}

} // namespace turf
