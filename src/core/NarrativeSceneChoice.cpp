/*
 * Builds a choice and derives the forms in which its label and tag tables are read. Both
 * constructors end in the one that stores wrappers, so the wrappers are the single source for what
 * follows. Each tag set then passes through two cached stages, from wrapper to table and from
 * table to list. The stages fill themselves in order, so callers may ask for any of them first.
 */
#include "core/NarrativeSceneChoice.h"

namespace turf {

// One number serves two fields, chosen by isLastScene. Passing 7 with false stores next scene 7
// and next episode 0; passing 7 with true stores next scene 0 and next episode 7.
NarrativeSceneChoice::NarrativeSceneChoice(std::int32_t nextScene, bool isLastScene,
                                           const LanguageTexts& textDict, Statistics stats, Titles titles,
                                           PlayerResources resources, const TagTable& tagsModifiers,
                                           const TagTable& tagsChecks, std::string charToAdd,
                                           std::string charToRemove)
    : NarrativeSceneChoice(isLastScene ? 0 : nextScene, isLastScene, isLastScene ? nextScene : 0,
                           TextWrapper(textDict), TagsWrapper(tagsModifiers), TagsWrapper(tagsChecks),
                           std::move(stats), std::move(titles), std::move(resources), std::move(charToAdd),
                           std::move(charToRemove)) {}

NarrativeSceneChoice::NarrativeSceneChoice(std::int32_t nextSceneID, bool isLastScene,
                                           std::int32_t nextEpisode, TextWrapper textWrapper,
                                           TagsWrapper tagsModifiersWrapper, TagsWrapper tagsChecksWrapper,
                                           Statistics requiredStats, Titles titlesValues,
                                           PlayerResources resources, std::string characterToAdd,
                                           std::string characterToRemove)
    : _nextSceneID(nextSceneID), _isLastScene(isLastScene), _nextEpisode(nextEpisode),
      _textWrapper(std::move(textWrapper)), _tagsModifiersWrapper(std::move(tagsModifiersWrapper)),
      _tagsChecksWrapper(std::move(tagsChecksWrapper)), _requiredStats(std::move(requiredStats)),
      _titlesValues(std::move(titlesValues)), _resources(std::move(resources)),
      _characterToAdd(std::move(characterToAdd)), _characterToRemove(std::move(characterToRemove)) {}

const LanguageTexts& NarrativeSceneChoice::Texts() const {
    if (!_texts) {
        _texts = _textWrapper.RetrieveDictionary();
    }
    return *_texts;
}

const TagTable& NarrativeSceneChoice::TagsModifiers() const {
    if (!_tagsModifiers) {
        _tagsModifiers = _tagsModifiersWrapper.RetrieveDictionary();
    }
    return *_tagsModifiers;
}

const TagTable& NarrativeSceneChoice::TagsChecks() const {
    if (!_tagsChecks) {
        _tagsChecks = _tagsChecksWrapper.RetrieveDictionary();
    }
    return *_tagsChecks;
}

// Goes through TagsModifiers(), so this call also fills the table cache if it was still unset. An
// empty list counts as built, since the test is on the optional and not on its content.
const TagList& NarrativeSceneChoice::TagsModifierList() const {
    if (!m_tagsModifierList) {
        m_tagsModifierList = PlayerTags::StoryEntries(TagsModifiers(), false);
    }
    return *m_tagsModifierList;
}

const TagList& NarrativeSceneChoice::TagsCheckList() const {
    if (!m_tagsCheckList) {
        // The flag is the only difference from the modifier list: true is for checks, where a 0
        // sets no condition and is left out.
        m_tagsCheckList = PlayerTags::StoryEntries(TagsChecks(), true);
    }
    return *m_tagsCheckList;
}

} // namespace turf
