#pragma once

#include "core/Language.h"
#include "core/PlayerResources.h"
#include "core/PlayerTags.h"
#include "core/Statistics.h"
#include "core/TagsWrapper.h"
#include "core/TextWrapper.h"
#include "core/Titles.h"

#include <cstdint>
#include <optional>
#include <string>

namespace turf {

// One choice of a scene (authored): its label, what it requires (statistics, story tags), what it
// changes (resources, tags, title points, the roster) and where it leads.
class NarrativeSceneChoice {
public:
    // From tables, as content tools build choices: with isLastScene the choice ends the episode and
    // `nextScene` becomes NextEpisode (NextSceneID 0); otherwise it is NextSceneID (NextEpisode 0).
    NarrativeSceneChoice(std::int32_t nextScene, bool isLastScene, const LanguageTexts& textDict,
                         Statistics stats, Titles titles, PlayerResources resources,
                         const TagTable& tagsModifiers, const TagTable& tagsChecks, std::string charToAdd,
                         std::string charToRemove);
    // Every authored field as it is stored.
    NarrativeSceneChoice(std::int32_t nextSceneID, bool isLastScene, std::int32_t nextEpisode,
                         TextWrapper textWrapper, TagsWrapper tagsModifiersWrapper,
                         TagsWrapper tagsChecksWrapper, Statistics requiredStats, Titles titlesValues,
                         PlayerResources resources, std::string characterToAdd,
                         std::string characterToRemove);

    // The scene that follows within the episode; 0 for a choice that ends the episode.
    std::int32_t NextSceneID() const { return _nextSceneID; }
    bool IsLastScene() const { return _isLastScene; }
    // For an ending choice: a positive value is the next episode of this chapter; 0 or -c means
    // chapter c. 0 for other choices.
    std::int32_t NextEpisode() const { return _nextEpisode; }
    // The label per language, built on first read and kept.
    const LanguageTexts& Texts() const;
    const TextWrapper& TextsWrapper() const { return _textWrapper; }
    // Tag number -> amount added to the player's tag when picked; built on first read and kept.
    const TagTable& TagsModifiers() const;
    // Tag number -> check value (0 = no condition); built on first read and kept.
    const TagTable& TagsChecks() const;
    // The same two tables as the rules read them (PlayerTags::StoryEntries): the modifiers, and the
    // checks other than 0; built on first read and kept.
    const TagList& TagsModifierList() const;
    const TagList& TagsCheckList() const;
    const TagsWrapper& TagsModifiersWrapper() const { return _tagsModifiersWrapper; }
    const TagsWrapper& TagsChecksWrapper() const { return _tagsChecksWrapper; }
    // Minimum statistics (0 = none), tested against the party's best values.
    const Statistics& RequiredStats() const { return _requiredStats; }
    // Title points added when picked.
    const Titles& TitlesValues() const { return _titlesValues; }
    // Added to the organisation's resources when picked (negative amounts take away).
    const PlayerResources& Resources() const { return _resources; }
    // Name of a character that joins the roster and the party; empty for none.
    const std::string& CharacterToAdd() const { return _characterToAdd; }
    // Name of a character that leaves the roster and the party; empty for none.
    const std::string& CharacterToRemove() const { return _characterToRemove; }

private:
    std::int32_t _nextSceneID;
    bool _isLastScene;
    std::int32_t _nextEpisode;
    TextWrapper _textWrapper;
    mutable std::optional<LanguageTexts> _texts;
    TagsWrapper _tagsModifiersWrapper;
    mutable std::optional<TagTable> _tagsModifiers;
    TagsWrapper _tagsChecksWrapper;
    mutable std::optional<TagTable> _tagsChecks;
    mutable std::optional<TagList> m_tagsModifierList;
    mutable std::optional<TagList> m_tagsCheckList;
    Statistics _requiredStats;
    Titles _titlesValues;
    PlayerResources _resources;
    std::string _characterToAdd;
    std::string _characterToRemove;
};

} // namespace turf
