/*
 * Holds the parts of a character's live record that need more than a line: its two starting forms,
 * the description built on demand, and the raising of a statistic. The description has an authored
 * form and a cached table per language, and only the cache is filled by reading.
 */
#include "core/CharacterData.h"

namespace turf {

CharacterData::CharacterData() : _name("New Character"), _stats(1, 1, 1, 1, 1, 1) {}

CharacterData::CharacterData(std::string name, Statistics stats, TextWrapper description)
    : _name(std::move(name)), _stats(std::move(stats)), _descriptionWrapper(std::move(description)) {}

// An empty cache is the sign of "not built yet", so no separate flag is kept. The cache is mutable
// because filling it does not change what a reader sees. The reference points into this record and
// must not outlive it.
const LanguageTexts& CharacterData::Description() const {
    if (_description.empty() && _descriptionWrapper) {
        _description = _descriptionWrapper->RetrieveDictionary();
    }
    return _description;
}

// The statistic is recorded before it is looked up, so StatIncreased() reports it even when Find
// gives no wrapper and nothing is added.
void CharacterData::IncreaseStat(Statistic stat) {
    _statIncreased = stat;
    if (auto* wrapper = _stats.Find(stat)) {
        wrapper->AddValue(1);
    }
}

} // namespace turf
