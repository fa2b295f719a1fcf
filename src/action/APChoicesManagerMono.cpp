/*
 * Spreads a scene's choices over a fixed set of buttons and turns a tap into one ChoiceMade event.
 * A choice and its button share an index, so a filtered choice leaves a gap and OnButtonPressed
 * can find the choice from the button's place. Taps are ignored until the owner switches them on.
 */
#include "action/APChoicesManagerMono.h"

#include "action/APChoiceMono.h"
#include "game/ChoiceRules.h"
#include "platform/ui/Button.h"
#include "platform/ui/Node.h"
#include "shell/IResourcesBar.h"

namespace turf {

APChoicesManagerMono::APChoicesManagerMono(Node& owner, std::vector<Node*> rows,
                                           std::vector<APChoiceMono*> choices, IResourcesBar* resourcesBar)
    : Component(owner), _choicesRows(std::move(rows)), _choiceMonos(std::move(choices)),
      _highestStats(1, 1, 1, 1, 1, 1), _resourcesManager(resourcesBar) {}

void APChoicesManagerMono::UpdateChoices(const std::vector<NarrativeSceneChoice>& choices,
                                         const std::vector<Character*>& characters,
                                         const PlayerResources& resources, const PlayerTags& tags,
                                         Language language, double animationDuration, ScrambleMode scrambleMode) {
    // A pointer to the caller's list, not a copy: the list must stay alive and unmoved while these
    // buttons can be tapped.
    _availableChoices = &choices;
    for (std::size_t i = 0; i < _choiceMonos.size(); ++i) {
        if (i / 2 < _choicesRows.size()) {
            _choicesRows[i / 2]->SetActive(false);
        }
        _choiceMonos[i]->Owner().SetActive(false);
        // Hidden or not, a button keeps no handler from the last scene.
        _choiceMonos[i]->ChoiceButton().RemoveAllTapHandlers();
    }
    _highestStats = ChoiceRules::HighestStats(characters);

    bool anyChangesResources = false;
    const std::size_t shown = std::min(choices.size(), _choiceMonos.size());
    for (std::size_t i = 0; i < shown; ++i) {
        const NarrativeSceneChoice& choice = choices[i];
        if (!ChoiceRules::IsShown(choice, tags)) {
            continue;
        }
        APChoiceMono& button = *_choiceMonos[i];
        if (i / 2 < _choicesRows.size()) {
            // One shown button is enough to show its row: with choice 0 forbidden and choice 1
            // allowed, row 0 is still active.
            _choicesRows[i / 2]->SetActive(true);
        }
        button.Owner().SetActive(true);
        // SetupChoice stands left of the || so that it runs for each shown choice. The other way
        // round, the first choice that changes a resource would leave the later buttons unfilled.
        anyChangesResources = button.SetupChoice(choice, _highestStats, resources, language, animationDuration,
                                                 scrambleMode) ||
                              anyChangesResources;
        Node* object = &button.Owner();
        button.ChoiceButton().AddTapHandler([this, object] { OnButtonPressed(*object); });
    }
    if (_resourcesManager) {
        _resourcesManager->AnimateResourcesContainer(anyChangesResources);
    }
}

void APChoicesManagerMono::OnButtonPressed(Node& buttonObject) {
    if (!m_acceptsTaps || _availableChoices == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < _choiceMonos.size(); ++i) {
        if (&_choiceMonos[i]->Owner() != &buttonObject) {
            continue;
        }
        if (i < _availableChoices->size() && _choiceMonos[i]->ChoiceButton().Tappable()) {
            // One choice per scene: a second tap before the next scene is set up is not heard.
            m_acceptsTaps = false;
            // Raised after the flag is cleared, because a listener may switch taps on again during
            // the call and clearing it afterwards would undo that.
            m_choiceMade.Raise((*_availableChoices)[i]);
        }
        return;
    }
}

} // namespace turf
