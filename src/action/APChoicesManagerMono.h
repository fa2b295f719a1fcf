#pragma once

#include "core/Character.h"
#include "core/Event.h"
#include "core/Language.h"
#include "core/NarrativeSceneChoice.h"
#include "core/PlayerResources.h"
#include "core/PlayerTags.h"
#include "core/Statistics.h"
#include "platform/anim/ScrambleMode.h"
#include "platform/ui/Component.h"

#include <vector>

namespace turf {

class APChoiceMono;
class IResourcesBar;
class Node;

// The choice buttons under a scene, two to a row: a choice the story tags forbid is not shown (its
// place stays empty), a shown one is typed in with its icons, and a tap on a button that can be tapped
// raises ChoiceMade with its choice, once.
class APChoicesManagerMono : public Component {
public:
    // `rows` hold the buttons two by two: button i sits in row i / 2. The bar may be null.
    APChoicesManagerMono(Node& owner, std::vector<Node*> rows, std::vector<APChoiceMono*> choices,
                         IResourcesBar* resourcesBar);

    // Lays out a scene's choices for the party, the organisation's resources and the player's tags,
    // typed in the language over the duration. Hides every button first; shows the resources bar
    // exactly when a shown choice changes a resource. Choices beyond the buttons are not shown.
    void UpdateChoices(const std::vector<NarrativeSceneChoice>& choices, const std::vector<Character*>& characters,
                       const PlayerResources& resources, const PlayerTags& tags, Language language,
                       double animationDuration, ScrambleMode scrambleMode);
    // A tap on a button: raises ChoiceMade with the choice at its place, when taps are accepted.
    void OnButtonPressed(Node& buttonObject);

    // Whether a tap is heard now: the episode screen accepts taps once the scene has typed in, and
    // stops as soon as one choice has been made.
    bool AcceptsTaps() const { return m_acceptsTaps; }
    void SetAcceptsTaps(bool accepts) { m_acceptsTaps = accepts; }

    Event<const NarrativeSceneChoice&>& ChoiceMade() { return m_choiceMade; }

    const std::vector<APChoiceMono*>& Choices() const { return _choiceMonos; }
    const std::vector<Node*>& Rows() const { return _choicesRows; }
    const Statistics& HighestStats() const { return _highestStats; }

private:
    std::vector<Node*> _choicesRows;
    std::vector<APChoiceMono*> _choiceMonos;
    const std::vector<NarrativeSceneChoice>* _availableChoices = nullptr;
    Statistics _highestStats;
    IResourcesBar* _resourcesManager;
    Event<const NarrativeSceneChoice&> m_choiceMade;
    bool m_acceptsTaps = false;
};

} // namespace turf
