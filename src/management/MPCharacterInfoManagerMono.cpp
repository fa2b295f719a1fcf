/*
 * Fills and animates a window that grows from a pressed portrait and shrinks back to it.
 * EnableCharacterInfoWindow is the single way in for opening, switching and closing, and it picks
 * its path from two facts: whether the node is active and whether m_closing is set. The node stays
 * active until the shrinking ends, so both must be checked to tell an open window from a closing
 * one. Opening and closing also move the tutorial along on day -1.
 */
#include "management/MPCharacterInfoManagerMono.h"

#include "core/Character.h"
#include "core/StatisticWrapper.h"
#include "game/IGameData.h"
#include "game/TutorialMessageBoard.h"
#include "platform/anim/NodeTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Node.h"
#include "platform/ui/Picture.h"
#include "shell/ReadingTextMono.h"

namespace turf {
namespace {

// The value that fills a bar, also printed after the slash. On a track 200 wide, a unit is 10
// pixels and a value of 7 gives a bar of 70.
constexpr int STAT_MAX = 20;

} // namespace

MPCharacterInfoManagerMono::MPCharacterInfoManagerMono(Node& owner, IGameData& game, Animator& animator,
                                                       double animationDuration, AssetLoader* assets)
    : Component(owner), m_game(game), m_animator(animator),
      _closeButton(&owner.Require<Button>("CloseButton")), m_nameLabel(&owner.Require<Label>("Name")),
      m_descriptionLabel(&owner.Require<Label>("Description")),
      _charPortrait(&owner.Require<Picture>("Portrait")), _characterInfoFrameRect(&owner.Require("Frame")),
      _characterInfoMaskRect(&owner.Require("Mask")), _animationDuration(animationDuration),
      m_readyPicture(assets) {
    for (int i = 0; i < 6; ++i) {
        Node& stat = owner.Require("Stat" + std::to_string(i));
        m_valueLabels.push_back(&stat.Require<Label>("Value"));
        _statBarImages.push_back(&stat.Require("Track/Bar").Rect());
    }
    m_languageChanged = m_game.LanguageChanged().Subscribe([this] { OnLanguageChange(); });
    m_gameReset = m_game.GameReset().Subscribe([this] { OnGameReset(); });
    if (Node* track = _statBarImages.front()->Owner().Parent()) {
        _barUnitInPixels = track->Rect().Size().x / static_cast<float>(STAT_MAX);
    }
    // The open size and position must be read before the mask is shrunk below, or the window would
    // have nothing to grow back to. The frame opens to the mask's measures too.
    const Vec2 openSize = _characterInfoMaskRect->Rect().Size();
    _maskWidth = openSize.x;
    _maskHeight = openSize.y;
    _openPosition = _characterInfoMaskRect->Rect().AnchoredPosition();
    // Stands in as the closing point until a caller passes a portrait's rectangle.
    _closedPosition = _characterInfoMaskRect->Rect().WorldPosition();
    _closeButton->AddTapHandler([this] { EnableCharacterInfoWindow(false, nullptr, nullptr); });
    // The window starts closed, shrunk to nothing.
    _characterInfoMaskRect->Rect().SetSize({0.0f, 0.0f});
    _characterInfoFrameRect->Rect().SetSize({0.0f, 0.0f});
    owner.SetActive(false);
}

// Closes when isActive is false or character is null. Otherwise it fills in the content first and
// then animates only if the window is closed or closing.
void MPCharacterInfoManagerMono::EnableCharacterInfoWindow(bool isActive, Character* character,
                                                           const RectTransform* charRect) {
    if (!isActive || !character) {
        // Cleared at the start of the closing, so GetCharacter gives null while the window still
        // shrinks.
        _character = nullptr;
        // A window already closed or on its way there needs no second animation.
        if (!IsEnabled() || m_closing) {
            return;
        }
        m_closing = true;
        for (Node* node : {_characterInfoFrameRect, _characterInfoMaskRect}) {
            MoveWorld(m_animator, node->Rect(), _closedPosition, _animationDuration);
            auto resize = Resize(m_animator, node->Rect(), {0.0f, 0.0f}, _animationDuration);
            // Two nodes shrink together, but just the mask reports the end, so the closing step is
            // not run twice.
            if (node == _characterInfoMaskRect) {
                resize->OnComplete([this] {
                    // Reopening during the shrink clears m_closing, so a late completion does not
                    // hide the reopened window.
                    if (m_closing) {
                        OnCloseCharacterWindow();
                    }
                });
            }
        }
        return;
    }

    _character = character;
    // Updated even when the window is already open, so it later shrinks into the portrait pressed
    // last. A null charRect keeps the earlier point.
    if (charRect) {
        _closedPosition = charRect->WorldPosition();
    }
    m_nameLabel->SetText(character->CharacterData().Name());
    OnLanguageChange();
    _charPortrait->SetSprite(character->PortraitInfo());
    const auto& stats = character->CharacterData().Stats().StatWrappers();
    for (std::size_t i = 0; i < m_valueLabels.size(); ++i) {
        // A label beyond the character's statistics shows 0 with an empty bar.
        const int value = i < stats.size() ? stats[i].Value() : 0;
        m_valueLabels[i]->SetText("<style=CGOLD>" + std::to_string(value) + "</style>/" +
                                  std::to_string(STAT_MAX));
        _statBarImages[i]->SetWidth(_barUnitInPixels * static_cast<float>(value));
    }
    if (IsEnabled() && !m_closing) {
        // Already open (or opening): the new character shows at once.
        ReadingTextMono::RefitUnder(Owner());
        return;
    }
    // Must be read before SetActive(true), which makes IsEnabled true. A fresh window starts from
    // nothing at the portrait, while one caught closing turns back from its present size and
    // place.
    const bool fresh = !IsEnabled();
    m_closing = false;
    Owner().SetActive(true);
    for (Node* node : {_characterInfoFrameRect, _characterInfoMaskRect}) {
        if (fresh) {
            node->Rect().SetSize({0.0f, 0.0f});
            node->Rect().SetWorldPosition(_closedPosition);
        }
        MoveAnchored(m_animator, node->Rect(), _openPosition, _animationDuration);
        auto resize = Resize(m_animator, node->Rect(), {_maskWidth, _maskHeight}, _animationDuration);
        if (node == _characterInfoMaskRect) {
            resize->OnComplete([this] { OnOpenCharacterWindow(); });
        }
    }
}

void MPCharacterInfoManagerMono::ReadyPicture(const Character& character) {
    if (!character.PortraitInfo().empty()) {
        m_readyPicture.HoldInBackground({character.PortraitInfo()});
    }
}

void MPCharacterInfoManagerMono::ForgetReadyPicture() {
    m_readyPicture.Release();
}

void MPCharacterInfoManagerMono::OnDisable() {
    // Closed (or the screen went): the picture rests or goes like any other.
    m_readyPicture.Release();
}

// Remains true during the shrink, because OnCloseCharacterWindow is what switches the node off.
bool MPCharacterInfoManagerMono::IsEnabled() const {
    return Owner().ActiveSelf();
}

void MPCharacterInfoManagerMono::OnLanguageChange() {
    if (!_character) {
        return;
    }
    // A description missing in the current language leaves the label empty.
    m_descriptionLabel->SetText(
        _character->CharacterData().Description().TryGet(m_game.Language()).value_or(std::string()));
}

void MPCharacterInfoManagerMono::OnGameReset() {
    // From day 0 on the tutorial counts as shown; a reset to a negative day makes it due again.
    _hasTutorialBeenShown = m_game.GameDay() >= 0;
}

void MPCharacterInfoManagerMono::OnOpenCharacterWindow() {
    // The flag is left alone here because the closing step still needs it unset to show its own
    // message.
    if (m_game.GameDay() == -1 && !_hasTutorialBeenShown) {
        TutorialMessageBoard::CallTutorialWindowClose();
        TutorialMessageBoard::CallTutorialWindow(5);
    }
}

void MPCharacterInfoManagerMono::OnCloseCharacterWindow() {
    Owner().SetActive(false);
    if (m_game.GameDay() == -1 && !_hasTutorialBeenShown) {
        TutorialMessageBoard::CallTutorialWindowClose();
        TutorialMessageBoard::CallTutorialWindow(6);
        // Set after the first tutorial closing, so later openings and closings show neither
        // message until a game reset clears it.
        _hasTutorialBeenShown = true;
    }
}

} // namespace turf
