/*
 * Builds a scene either from a plain text table or from its stored fields, and reads its texts
 * back through the wrapper on demand.
 */
#include "core/NarrativeScene.h"

namespace turf {

// The table is wrapped rather than put in the cache, so the first Texts() call still goes through
// the wrapper. The choices start empty and are appended with AddChoice.
NarrativeScene::NarrativeScene(std::int32_t ID, std::string name, const LanguageTexts& textDict,
                               Mood musicMood, std::int32_t musicIntensity)
    : NarrativeScene(ID, std::move(name), TextWrapper(textDict), {}, musicMood, musicIntensity) {}

NarrativeScene::NarrativeScene(std::int32_t sceneID, std::string pictureName, TextWrapper textWrapper,
                               std::vector<NarrativeSceneChoice> choices, Mood musicMood,
                               std::int32_t musicIntensity)
    : _sceneID(sceneID), _pictureName(std::move(pictureName)), _choices(std::move(choices)),
      _textWrapper(std::move(textWrapper)), _musicMood(musicMood), _musicIntensity(musicIntensity) {}

const LanguageTexts& NarrativeScene::Texts() const {
    if (!_texts) {
        _texts = _textWrapper.RetrieveDictionary();
    }
    return *_texts;
}

} // namespace turf
