#pragma once

#include "core/Event.h"
#include "platform/assets/PictureHold.h"
#include "platform/ui/Component.h"
#include "platform/ui/Geometry.h"

#include <vector>

namespace turf {

class Animator;
class AssetLoader;
class Button;
class Character;
class IGameData;
class Label;
class Node;
class Picture;
class RectTransform;

// The character window: name, description, picture and the six statistics with bars. It grows out
// of the pressed portrait and shrinks back into it; pressing another portrait while it is open
// shows that character at once. A press that may become a long one over the mission window readies
// the character's picture meanwhile, so that the window's first frame does not wait for it.
//
// Parts: "Frame", "Mask", "CloseButton", "Name", "Description", "Portrait", and "Stat0" … "Stat5",
// each with a "Value" label and a "Track" holding the "Bar".
class MPCharacterInfoManagerMono : public Component {
public:
    // assets may be null (nothing is drawn): the picture is then only named.
    MPCharacterInfoManagerMono(Node& owner, IGameData& game, Animator& animator,
                               double animationDuration = 1.0, AssetLoader* assets = nullptr);

    // Opens on the character, growing from charRect (true), or closes (false).
    void EnableCharacterInfoWindow(bool isActive, Character* character, const RectTransform* charRect);
    void OnLanguageChange();
    void OnGameReset();

    // Starts decoding the character's picture for a window a press may open, kept until that window
    // has closed; ForgetReadyPicture lets it go when the press opened nothing (a tap).
    void ReadyPicture(const Character& character);
    void ForgetReadyPicture();
    void OnDisable() override;

    // The window is shown (opening, open or closing).
    bool IsEnabled() const;
    Character* GetCharacter() const { return _character; }
    Button& CloseButton() const { return *_closeButton; }
    Label& NameLabel() const { return *m_nameLabel; }
    Label& DescriptionLabel() const { return *m_descriptionLabel; }
    Picture& CharPortrait() const { return *_charPortrait; }
    const std::vector<Label*>& ValueLabels() const { return m_valueLabels; }
    const std::vector<RectTransform*>& StatBarImages() const { return _statBarImages; }
    float BarUnitInPixels() const { return _barUnitInPixels; }

private:
    void OnOpenCharacterWindow();
    void OnCloseCharacterWindow();

    IGameData& m_game;
    Animator& m_animator;
    Button* _closeButton;
    Label* m_nameLabel;
    Label* m_descriptionLabel;
    Picture* _charPortrait;
    std::vector<Label*> m_valueLabels;
    std::vector<RectTransform*> _statBarImages;
    Node* _characterInfoFrameRect;
    Node* _characterInfoMaskRect;
    double _animationDuration;
    float _barUnitInPixels = 0.0f;
    Character* _character = nullptr;
    float _maskWidth, _maskHeight;
    Vec2 _openPosition;
    Vec2 _closedPosition{};
    bool _hasTutorialBeenShown = false;
    bool m_closing = false;
    PictureHold m_readyPicture;
    Subscription m_languageChanged;
    Subscription m_gameReset;
};

} // namespace turf
