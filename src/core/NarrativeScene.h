#pragma once

#include "core/Language.h"
#include "core/Mood.h"
#include "core/NarrativeSceneChoice.h"
#include "core/TextWrapper.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace turf {

// One scene of an episode (authored): a text, a picture, the music, and the choices in display
// order.
class NarrativeScene {
public:
    // From a table, as content tools build scenes: scene `ID`, picture `name`, no choices yet.
    NarrativeScene(std::int32_t ID, std::string name, const LanguageTexts& textDict, Mood musicMood,
                   std::int32_t musicIntensity);
    // Every authored field as it is stored.
    NarrativeScene(std::int32_t sceneID, std::string pictureName, TextWrapper textWrapper,
                   std::vector<NarrativeSceneChoice> choices, Mood musicMood, std::int32_t musicIntensity);

    // Identity within the episode; choices name their next scene by it.
    std::int32_t SceneID() const { return _sceneID; }
    // The scene's picture among the episode's pictures; empty for none.
    const std::string& PictureName() const { return _pictureName; }
    const std::vector<NarrativeSceneChoice>& Choices() const { return _choices; }
    // The text per language, built on first read and kept.
    const LanguageTexts& Texts() const;
    const TextWrapper& TextsWrapper() const { return _textWrapper; }
    Mood MusicMood() const { return _musicMood; }
    std::int32_t MusicIntensity() const { return _musicIntensity; }

    void AddChoice(NarrativeSceneChoice choice) { _choices.push_back(std::move(choice)); }

private:
    std::int32_t _sceneID;
    std::string _pictureName;
    std::vector<NarrativeSceneChoice> _choices;
    TextWrapper _textWrapper;
    mutable std::optional<LanguageTexts> _texts;
    Mood _musicMood;
    std::int32_t _musicIntensity;
};

} // namespace turf
