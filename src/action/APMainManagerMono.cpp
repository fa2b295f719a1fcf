/*
 * Plays the current episode and moves the game on when it ends. ActivateManager opens a scene
 * through SetupScene, which blocks taps until the scene's text has typed in; a tapped choice then
 * comes back through the choices manager to OnChoiceMade, which applies it and either sets up the
 * next scene or calls EndEpisode. _currentScene and _episodeTitles mark an episode in play and are
 * borrowed pointers, cleared at its end. Callbacks can arrive while the screen is hidden, so the
 * handlers that touch the scene check m_isActive first.
 */
#include "action/APMainManagerMono.h"

#include "action/APChoiceMono.h"
#include "action/APChoicesManagerMono.h"
#include "action/EpisodePictures.h"
#include "game/EpisodeProgression.h"
#include "game/IGameData.h"
#include "game/IManagerSwitcher.h"
#include "game/ReadingComfort.h"
#include "game/StoryLog.h"
#include "game/TutorialMessageBoard.h"
#include "platform/anim/Animator.h"
#include "platform/anim/NodeTweens.h"
#include "platform/anim/TypingTween.h"
#include "platform/app/Log.h"
#include "platform/ui/Group.h"
#include "platform/ui/Label.h"
#include "platform/ui/Node.h"
#include "platform/ui/Picture.h"
#include "platform/ui/PointerListener.h"
#include "shell/IResourcesBar.h"
#include "shell/ScreenDisplay.h"

#include <algorithm>

namespace turf {

namespace {

bool IsFirstEpisode(const NarrativeEpisode* episode) {
    return episode != nullptr && episode->Chapter() == 1 && episode->Episode() == 1;
}

} // namespace

APMainManagerMono::APMainManagerMono(Node& owner, IGameData& game, IShellGameState& shellGame,
                                     IManagerSwitcher& switcher, Animator& animator,
                                     APChoicesManagerMono& choicesManager, IResourcesBar* resourcesBar,
                                     const CharactersContainer& charactersContainer,
                                     std::unique_ptr<EpisodePictures> pictures, Settings settings)
    : Component(owner), m_game(game), m_shellGame(shellGame), _switcher(switcher), m_animator(animator),
      _choicesManager(choicesManager), _resourcesManager(resourcesBar), _charactersContainer(charactersContainer),
      m_pictures(std::move(pictures)), m_settings(std::move(settings)),
      m_sceneText(&owner.Require<Label>("SceneText")), _scenePicture(&owner.Require<Picture>("ScenePicture")),
      m_group(&owner.GetOrAdd<Group>()), m_choicesGroup(&choicesManager.Owner().GetOrAdd<Group>()),
      m_baseFontSize(m_sceneText->FontSize()), m_sceneFontSize(m_baseFontSize) {
    // Read before any scaling, in the order of Choices(): ApplyTextSize pairs sizes and buttons by
    // index.
    for (APChoiceMono* choice : _choicesManager.Choices()) {
        m_choiceFontSizes.push_back(choice->TextLabel().FontSize());
    }
    // The rest of the class uses m_pictures without a null check, so a missing one is replaced
    // here, before OnEpisodeChanged below needs it.
    if (!m_pictures) {
        m_pictures = std::make_unique<EpisodePictures>(nullptr);
    }
    m_languageChanged = m_game.LanguageChanged().Subscribe([this] { OnLanguageChange(); });
    m_gameReset = m_game.GameReset().Subscribe([this] { OnGameReset(); });
    m_gameLoaded = m_game.GameLoaded().Subscribe([this] { OnEpisodeChanged(); });
    m_choiceMade =
        _choicesManager.ChoiceMade().Subscribe([this](const NarrativeSceneChoice& choice) { OnChoiceMade(choice); });
    // The screen's background hears every tap that misses the buttons.
    m_screenTapped = owner.GetOrAdd<PointerListener>().Tapped.Subscribe([this](Vec2) { FinishTyping(); });
    if (m_settings.comfort != nullptr) {
        m_comfortChanged = m_settings.comfort->Changed().Subscribe([this] {
            // A hidden screen can skip this, since SetupScene sizes the texts anyway. A new text
            // speed does not touch a text already typing; it counts from the next one.
            if (m_isActive && _currentScene != nullptr) {
                ApplyTextSize();
            }
        });
    }

    m_sceneText->SetText("");
    // Whatever sprite the layout gave the picture becomes the placeholder, so it is read before
    // SetupScene can replace it.
    _missingPicturePlaceholder = _scenePicture->Sprite();
    // The first episode starts transparent, so nothing shows before ActivateManager fades it in.
    if (IsFirstEpisode(m_game.CurrentEpisode())) {
        m_group->SetOpacity(0.0f);
    }
    OnEpisodeChanged();
}

APMainManagerMono::~APMainManagerMono() {
    if (m_typing) {
        m_typing->Kill();
    }
    if (m_fade) {
        m_fade->Kill();
    }
    m_pictures->Release();
}

void APMainManagerMono::ActivateManager(bool isActive) {
    // Set before SetupScene runs below, as the typing's completion opens the choices only on an
    // active screen.
    m_isActive = isActive;
    if (!isActive) {
        if (m_typing) {
            m_typing->Kill();
        }
        ShowDisplay(Owner(), false);
        // Its scene's pictures are read again when it opens (it opens on a scene it sets up).
        m_pictures->Release();
        return;
    }
    if (!m_fontSized) {
        // Taller screens read the scene text a little larger; done once.
        m_fontSized = true;
        const double height = Owner().Rect().WorldRect().height;
        if (height > 1920.0) {
            // At a height of 2400 this adds 480 * 0.00390625 = 1.875 points; at 1920 or less the
            // layout's size stands.
            m_sceneFontSize =
                static_cast<float>(static_cast<double>(m_baseFontSize) + (height - 1920.0) * FONTSIZE_COEFF);
            m_sceneText->SetFontSize(m_sceneFontSize);
        }
    }
    NarrativeEpisode* episode = m_game.CurrentEpisode();
    // An earlier fade still running would overwrite the opacity set below.
    if (m_fade) {
        m_fade->Kill();
        m_fade.reset();
    }
    if (IsFirstEpisode(episode) && m_settings.fadeInDuration > 0.0) {
        m_group->SetOpacity(0.0f);
        m_fade = Fade(m_animator, *m_group, 1.0f, m_settings.fadeInDuration);
    } else {
        // Also needed for a first episode with no fade duration, which the constructor left
        // transparent.
        m_group->SetOpacity(1.0f);
    }
    _switcher.GameOver(false);
    if (_resourcesManager) {
        _resourcesManager->SetupResourcesContainer(false);
        _resourcesManager->EnableBackgroundImage(false);
    }
    ShowDisplay(Owner(), true);
    // The screen is already on view here but has no scene, and with _currentScene null the
    // language, tap and choice handlers do nothing.
    if (episode == nullptr || episode->Scenes().empty()) {
        Log::Error("the episode screen has no episode to play");
        _currentScene = nullptr;
        return;
    }
    _episodeTitles = &episode->GainedTitles();
    if (m_settings.storyLog != nullptr) {
        m_settings.storyLog->BeginEpisode(episode->Chapter(), episode->Episode());
    }
    // A starting scene serves one activation: it is cleared before use, so the next one opens the
    // episode's first scene again.
    const NarrativeScene* first = m_startingScene != nullptr ? m_startingScene : &episode->Scenes().front();
    m_startingScene = nullptr;
    SetupScene(*first);
}

void APMainManagerMono::SetupScene(const NarrativeScene& nextScene) {
    _currentScene = &nextScene;
    const NarrativeEpisode* episode = m_game.CurrentEpisode();

    const std::string& name = nextScene.PictureName();
    // Opacity is written in each branch because an unlisted picture leaves it at 0, which the next
    // scene would otherwise inherit.
    if (name.empty()) {
        _scenePicture->SetSprite(_missingPicturePlaceholder);
        _scenePicture->SetOpacity(1.0f);
    } else if (std::find(m_pictureList.begin(), m_pictureList.end(), name) != m_pictureList.end()) {
        _scenePicture->SetSprite(name);
        _scenePicture->SetOpacity(1.0f);
    } else {
        // Not among the episode's pictures: no picture at all.
        _scenePicture->SetSprite("");
        _scenePicture->SetOpacity(0.0f);
    }

    // This scene's picture and the next scenes' ones, read while the text types in; the pictures of
    // the scenes left behind go.
    if (episode != nullptr) {
        m_pictures->Keep(EpisodePictures::Window(*episode, nextScene, m_pictureList));
    }

    // Blocked before the buttons are refilled, so a tap meant for the old scene cannot pick one of
    // the new choices.
    AcceptTaps(false);
    _musicChanger.ChangeMusicParameters(nextScene.MusicMood(), nextScene.MusicIntensity());

    if (m_typing) {
        m_typing->Kill();
    }
    // A scene with no text in the current language shows an empty label; it does not fall back to
    // another language.
    const std::string* text = nextScene.Texts().Find(m_game.Language());
    // The whole text is in the label from now on (hidden until typed), so its size can be fitted.
    m_sceneText->SetVisibleGlyphs(0);
    m_sceneText->SetText(text ? *text : std::string());
    m_typing = TypeText(m_animator, *m_sceneText, text ? *text : std::string(),
                        TypingDuration(m_settings.sceneTextAnimationDuration), m_settings.scrambleMode);
    // The completion compares this pointer with the current scene, so a typing that ends after the
    // screen has moved on does not open the wrong scene's choices.
    const NarrativeScene* typed = &nextScene;
    m_typing->OnComplete([this, typed] {
        if (m_isActive && _currentScene == typed) {
            AcceptTaps(true);
        }
    });

    // The manager keeps a pointer to this scene's choice list, so the scene must outlive its time
    // on screen. The buttons type over their own duration, but taps wait for the scene text alone.
    _choicesManager.UpdateChoices(nextScene.Choices(), m_game.EpisodeSelectedCharacters(), m_game.Resources(),
                                  m_game.Tags(), m_game.Language(),
                                  TypingDuration(m_settings.buttonsTextAnimationDuration),
                                  m_settings.scrambleMode);
    // After UpdateChoices, because fitting needs the new scene text and the new choice texts
    // already in their labels.
    ApplyTextSize();
    if (m_settings.storyLog != nullptr) {
        m_settings.storyLog->SceneShown(nextScene.SceneID());
    }

    // These calls go out whenever such a scene is set up, which includes the retyping after a
    // language change.
    if (episode != nullptr && episode->Chapter() == 1) {
        const int scene = nextScene.SceneID();
        if (episode->Episode() == 2 && (scene == 16 || scene == 18)) {
            TutorialMessageBoard::CallTutorialWindow(25);
        } else if (episode->Episode() == 2 && scene == 1) {
            TutorialMessageBoard::CallTutorialWindow(27);
        } else if (episode->Episode() == 4 && scene == 1) {
            TutorialMessageBoard::CallTutorialWindow(29);
        }
    }
}

void APMainManagerMono::OnChoiceMade(const NarrativeSceneChoice& choice) {
    NarrativeEpisode* episode = m_game.CurrentEpisode();
    if (!m_isActive || _currentScene == nullptr || episode == nullptr || _episodeTitles == nullptr) {
        return;
    }
    // Checked before ApplyChoice touches the game, so a refused choice leaves nothing half
    // applied.
    if (const std::string problem = EpisodeProgression::CheckChoice(*episode, choice); !problem.empty()) {
        // Broken content: the choice is refused whole and the player picks again.
        Log::Error(problem);
        // The choices manager cleared its flag before raising the event; without this the player
        // could not pick again.
        AcceptTaps(true);
        return;
    }
    if (m_settings.storyLog != nullptr) {
        const auto& choices = _currentScene->Choices();
        for (std::size_t i = 0; i < choices.size(); ++i) {
            // Compared by address: the event hands over a reference into this very list, so two
            // choices with the same content still give the right index.
            if (&choices[i] == &choice) {
                m_settings.storyLog->ChoiceMade(static_cast<std::int32_t>(i));
            }
        }
    }
    // Applied before the next scene is set up, since SetupScene reads the party, resources and
    // tags from the game to fill the new buttons.
    EpisodeProgression::ApplyChoice(m_game, *_episodeTitles, choice, _charactersContainer);
    if (choice.IsLastScene()) {
        EndEpisode(choice);
        return;
    }
    // The result is dereferenced directly, so this line relies on CheckChoice having reported no
    // problem.
    SetupScene(*EpisodeProgression::NextScene(*episode, choice));
}

void APMainManagerMono::EndEpisode(const NarrativeSceneChoice& choice) {
    // Read before _currentScene is cleared below, because the progression still needs the number;
    // 0 stands for no scene.
    const std::int32_t sceneID = _currentScene != nullptr ? _currentScene->SceneID() : 0;
    DropPictures();
    if (m_typing) {
        m_typing->Kill();
    }
    // Cleared before the handover, so a language change or a tap arriving during the switch finds
    // no scene to act on.
    _currentScene = nullptr;
    _episodeTitles = nullptr;
    if (m_settings.storyLog != nullptr) {
        m_settings.storyLog->EndEpisode();
    }
    const auto handover = EpisodeProgression::EndEpisode(m_game, choice, sceneID);
    switch (handover) {
    case EpisodeProgression::Handover::EndOfGame:
        // The end-of-game screen wipes the finished game (and this screen loads the new game's
        // pictures when it hears of it): one reset, not two.
        _switcher.EndGame();
        _switcher.ChangeManager();
        // Leaves before the reload and the save at the end of this method, which belong to a game
        // that goes on.
        return;
    case EpisodeProgression::Handover::StartingManager:
        // Both an empty function and one that returns null end in the plain ChangeManager below.
        if (IManagerSwitcher* starting = m_settings.startingManager ? m_settings.startingManager() : nullptr) {
            _switcher.ChangeManager(starting);
        } else {
            Log::Error("the episode screen has no screen to go to before chapter 1 episode 2");
            _switcher.ChangeManager();
        }
        break;
    case EpisodeProgression::Handover::NextManager:
        _switcher.ChangeManager();
        break;
    }
    // The progression has run by now, so this looks up the names for whichever episode is current
    // after it, and the save follows last.
    OnEpisodeChanged();
    m_game.SaveGame(SavingManager::APMain);
}

void APMainManagerMono::OnEpisodeChanged() {
    const NarrativeEpisode* episode = m_game.CurrentEpisode();
    // Without an episode the old list and label stay as they are.
    if (episode == nullptr) {
        return;
    }
    // Only the names: the pictures load scene by scene once the episode is on screen.
    m_lastLabel = EpisodePictures::Label(episode->Chapter(), episode->Episode());
    // SetupScene shows a named picture only if it is in this list, so the list must be refreshed
    // before the new episode's first scene opens.
    m_pictureList = m_pictures->Named(m_lastLabel);
    m_pictures->Release();
}

void APMainManagerMono::OnLanguageChange() {
    // Only the screen on view retypes its scene: a language changed elsewhere waits for the next
    // activation, which types everything in it anyway.
    if (m_isActive && _currentScene != nullptr) {
        // Sets the whole scene up again: text and choices type from the start, and taps stay
        // blocked until the scene text is done.
        SetupScene(*_currentScene);
    }
}

void APMainManagerMono::OnGameReset() {
    // Only a hidden screen forgets its scene and titles here; the picture names are looked up
    // again in either case.
    if (!m_isActive) {
        _currentScene = nullptr;
        _episodeTitles = nullptr;
    }
    OnEpisodeChanged();
}

bool APMainManagerMono::IsTyping() const {
    return m_typing && m_typing->IsPlaying();
}

void APMainManagerMono::FinishTyping() {
    if (!m_isActive || _currentScene == nullptr) {
        return;
    }
    // The choices first: the scene's own completion is what lets them be tapped.
    for (APChoiceMono* choice : _choicesManager.Choices()) {
        if (TypingTween* typing = choice->Typing(); typing != nullptr && typing->IsPlaying()) {
            typing->Complete();
        }
    }
    // Completing runs the callback set in SetupScene, which switches the choices' taps on. Once
    // nothing is typing, a further tap on the screen changes nothing.
    if (m_typing && m_typing->IsPlaying()) {
        m_typing->Complete();
    }
}

void APMainManagerMono::ApplyTextSize() {
    // The saved sizes are scaled afresh at each call, so repeated calls do not add up: a 20 point
    // text at scale 1.5 asks for 30 every time, not 45 the second time.
    const float scale = m_settings.comfort != nullptr ? m_settings.comfort->TextScale() : 1.0f;
    TextFit::FitFontSize(*m_sceneText, m_sceneFontSize * scale, m_sceneFontSize, m_settings.measureText);
    const auto& choices = _choicesManager.Choices();
    for (std::size_t i = 0; i < choices.size() && i < m_choiceFontSizes.size(); ++i) {
        Label& label = choices[i]->TextLabel();
        TextFit::FitFontSize(label, m_choiceFontSizes[i] * scale, m_choiceFontSizes[i], m_settings.measureText);
    }
}

double APMainManagerMono::TypingDuration(double authored) const {
    return m_settings.comfort ? m_settings.comfort->TypingDuration(authored) : authored;
}

void APMainManagerMono::DropPictures() {
    // With the list empty, a named picture counts as unlisted until OnEpisodeChanged fills it
    // again.
    m_pictureList.clear();
    // The placeholder goes in before the release, so the picture on screen no longer names one
    // that is being let go.
    _scenePicture->SetSprite(_missingPicturePlaceholder);
    _scenePicture->SetOpacity(1.0f);
    m_pictures->Release();
}

void APMainManagerMono::AcceptTaps(bool accept) {
    // The group decides whether a tap reaches the buttons or falls through to the screen, and the
    // manager's flag whether a button's tap is heard. They are switched together so that they
    // agree.
    m_choicesGroup->SetInputEnabled(accept);
    _choicesManager.SetAcceptsTaps(accept);
}

} // namespace turf
