/*
 * Keeps an episode's authored content beside the state of the current run. Title and introduction
 * are turned from wrappers into tables on demand, each with its own cache, so reading one does not
 * build the other. Scenes are looked up by ID, and a reset touches the run state alone.
 */
#include "core/NarrativeEpisode.h"

namespace turf {

NarrativeEpisode::NarrativeEpisode(std::int32_t chapter, std::int32_t episode, TextWrapper titleTextsWrapper,
                                   TextWrapper introTextsWrapper, std::vector<NarrativeScene> scenes,
                                   std::int32_t requiredNumberOfCharacters,
                                   std::vector<Character*> requiredNamedCharacters, Mood musicMood,
                                   std::int32_t musicIntensity)
    : _chapter(chapter), _episode(episode), _titleTextsWrapper(std::move(titleTextsWrapper)),
      _introTextsWrapper(std::move(introTextsWrapper)), _scenes(std::move(scenes)),
      _requiredNumberOfCharacters(requiredNumberOfCharacters),
      _requiredNamedCharacters(std::move(requiredNamedCharacters)), _musicMood(musicMood),
      _musicIntensity(musicIntensity) {}

const LanguageTexts& NarrativeEpisode::TitleTexts() const {
    if (!_titleTexts) {
        _titleTexts = _titleTextsWrapper.RetrieveDictionary();
    }
    return *_titleTexts;
}

const LanguageTexts& NarrativeEpisode::IntroTexts() const {
    if (!_introTexts) {
        _introTexts = _introTextsWrapper.RetrieveDictionary();
    }
    return *_introTexts;
}

// A linear search in which the first match wins. The pointer leads into _scenes, so it lasts only
// as long as that vector's elements stay in place.
const NarrativeScene* NarrativeEpisode::FindScene(std::int32_t sceneID) const {
    for (const auto& scene : _scenes) {
        if (scene.SceneID() == sceneID) {
            return &scene;
        }
    }
    return nullptr;
}

// The text caches are left alone because they derive from authored wrappers, not from the run.
void NarrativeEpisode::ResetRunState() {
    _hasBeenPlayed = false;
    _gainedTitles.ResetValues();
    _gainedNamedTitle = Title::None;
}

} // namespace turf
