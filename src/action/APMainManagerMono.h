#pragma once

#include "action/EpisodePictures.h"
#include "core/CharactersContainer.h"
#include "core/Event.h"
#include "core/NarrativeScene.h"
#include "core/NarrativeSceneChoice.h"
#include "core/Titles.h"
#include "game/MusicChangerMono.h"
#include "platform/anim/ScrambleMode.h"
#include "platform/ui/Component.h"
#include "shell/IManager.h"
#include "shell/TextFit.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace turf {

class APChoicesManagerMono;
class Animator;

class Group;
class IGameData;
class IManagerSwitcher;
class IResourcesBar;
class IShellGameState;
class Label;
class Node;
class Picture;
class PointerListener;
class ReadingComfort;
class StoryLog;
class TypingTween;

// The episode screen: plays the current episode one scene at a time (its picture, its text typed in,
// the music's mood and intensity, the choices), applies the choice the player taps and, on a choice
// that ends the episode, settles it and hands over to the next screen.
//
// A tap anywhere on the screen while the scene types in shows the scene text and the choice texts
// whole at once (a tap on a choice button too, without taking it); the choices can be tapped from then
// on, as after a full typing.
//
// Layout parts: "ScenePicture" (picture), "SceneText" (label), and the choices (see
// APChoicesManagerMono); the screen's root carries the group that fades it and switches its taps.
class APMainManagerMono : public Component, public IManager {
public:
    // Font points added to the scene text per unit of screen height above 1920.
    static constexpr double FONTSIZE_COEFF = 0.00390625;

    struct Settings {
        double sceneTextAnimationDuration = 1.0;
        double buttonsTextAnimationDuration = 1.0;
        ScrambleMode scrambleMode = ScrambleMode::None;
        double fadeInDuration = 1.0;
        // The screen the game goes to when the next episode is chapter 1 episode 2; asked at the
        // switch (null when the flow names none).
        std::function<IManagerSwitcher*()> startingManager = [] { return nullptr; };
        // The player's text speed and size, read at every scene (null: the durations and sizes of the
        // layout).
        ReadingComfort* comfort = nullptr;
        // Where the scenes shown and the choices taken are logged (null: nowhere).
        StoryLog* storyLog = nullptr;
        // Keeps large text inside its box (null: large text is not shrunk).
        TextMeasure measureText = {};
    };

    // Binds the parts, follows the language, new games, loaded games and the choices, and finds the
    // current episode's pictures. `pictures` may load nothing; the bar may be null.
    APMainManagerMono(Node& owner, IGameData& game, IShellGameState& shellGame, IManagerSwitcher& switcher,
                      Animator& animator, APChoicesManagerMono& choicesManager, IResourcesBar* resourcesBar,
                      const CharactersContainer& charactersContainer, std::unique_ptr<EpisodePictures> pictures,
                      Settings settings);
    ~APMainManagerMono() override;

    IShellGameState& GameData() const override { return m_shellGame; }
    void ActivateManager(bool isActive) override;

    // The next activation opens `scene` of the current episode instead of its first (an author's
    // start at a scene); null opens the first.
    void SetStartingScene(const NarrativeScene* scene) { m_startingScene = scene; }

    // Puts a scene on screen: picture, taps blocked until its text has typed in, music, text, choices
    // and the tutorial's windows of the first chapter.
    void SetupScene(const NarrativeScene& nextScene);
    // Applies the choice the player tapped and goes on to its scene, or ends the episode.
    void OnChoiceMade(const NarrativeSceneChoice& choice);
    // Settles the episode ended by `choice` and hands over to the next screen.
    void EndEpisode(const NarrativeSceneChoice& choice);
    // Finds the current episode's pictures (loaded scene by scene while it plays) and lets go of the
    // ones kept.
    void OnEpisodeChanged();
    void OnLanguageChange();
    void OnGameReset();
    // Shows the scene text and the choice texts whole now, when they are still typing in.
    void FinishTyping();
    // Sizes the scene text and the choice texts for the player's text size, each within its box.
    void ApplyTextSize();

    const NarrativeScene* CurrentScene() const { return _currentScene; }
    const std::vector<std::string>& EpisodePictureList() const { return m_pictureList; }
    // The pictures kept loaded now: the scene's own and its next scenes'.
    const std::vector<std::string>& KeptPictures() const { return m_pictures->Kept(); }
    // The label the last picture load asked for.
    const std::string& LastPictureLabel() const { return m_lastLabel; }
    const std::string& MissingPicturePlaceholder() const { return _missingPicturePlaceholder; }
    bool IsTyping() const;
    Label& SceneText() const { return *m_sceneText; }
    Picture& ScenePicture() const { return *_scenePicture; }
    Group& ScreenGroup() const { return *m_group; }
    // Switches the choice buttons' taps: off while the scene types in (a tap there then reaches the
    // screen and finishes the typing) and once a choice is made.
    Group& ChoicesGroup() const { return *m_choicesGroup; }
    const Settings& ScreenSettings() const { return m_settings; }

private:
    void DropPictures();
    void AcceptTaps(bool accept);
    double TypingDuration(double authored) const;

    IGameData& m_game;
    IShellGameState& m_shellGame;
    IManagerSwitcher& _switcher;
    Animator& m_animator;
    APChoicesManagerMono& _choicesManager;
    IResourcesBar* _resourcesManager;
    const CharactersContainer& _charactersContainer;
    std::unique_ptr<EpisodePictures> m_pictures;
    Settings m_settings;
    MusicChangerMono _musicChanger{MusicEvent::AP};
    Label* m_sceneText;
    Picture* _scenePicture;
    Group* m_group;
    Group* m_choicesGroup;
    float m_baseFontSize;
    // The scene text's size for this screen's height, before the player's text size.
    float m_sceneFontSize;
    std::vector<float> m_choiceFontSizes;
    bool m_fontSized = false;
    std::string _missingPicturePlaceholder;
    std::vector<std::string> m_pictureList;
    std::string m_lastLabel;
    const NarrativeScene* _currentScene = nullptr;
    Titles* _episodeTitles = nullptr;
    bool m_isActive = false;
    const NarrativeScene* m_startingScene = nullptr;
    std::shared_ptr<TypingTween> m_typing;
    std::shared_ptr<class Tween> m_fade;
    Subscription m_languageChanged;
    Subscription m_gameReset;
    Subscription m_gameLoaded;
    Subscription m_choiceMade;
    Subscription m_screenTapped;
    Subscription m_comfortChanged;
};

} // namespace turf
