#pragma once

#include "core/Mission.h"
#include "core/ResourceWrapper.h"
#include "game/MissionResuls.h"
#include "platform/ui/Component.h"
#include "platform/ui/Geometry.h"

#include <vector>

namespace turf {

class CharactersContainer;
class IGameData;
class Label;
class Picture;
struct ResultsArt;

// One mission's row on the results screen, on the row's root: its name, difficulty stars, result
// picture, the portraits of who went, what it cost and what it earned. The row's first child is the
// part that slides in; every fill puts it back where the layout has it, off to the side.
class MPMissionResultMono : public Component {
public:
    // Binds the row's parts by name; a missing one throws std::runtime_error naming it.
    MPMissionResultMono(Node& row, IGameData& gameData, const CharactersContainer* charactersContainer,
                        const ResultsArt& art);

    // Fills the row with a resolved mission and remembers it for a language change.
    void UpdateResultsWindow(const Mission& mission);
    // The result picture.
    void UpdateResultText(MissionResuls result);
    // The first resource of `resources` above 0, negated, with its icon; no such resource hides the cost.
    void UpdateCost(const PlayerResources& resources);
    // The mission's name again, in the current language.
    void UpdateName();

    // The part that slides in, and where the layout puts it.
    Node& SlidingPart() const { return *m_slidingPart; }
    Vec2 StartingPosition() const { return _animationContainerStartingPos; }
    const Mission* ShownMission() const { return m_mission; }

private:
    IGameData& GameData;
    const CharactersContainer* _charactersContainer;
    const ResultsArt& m_art;
    Node* m_slidingPart;
    Label* m_nameLabel;
    Picture* _missionResult;
    Node* m_costArea;
    Picture* m_costPicture;
    Label* m_costLabel;
    Node* m_rewardArea;
    Picture* m_rewardPicture;
    Label* m_rewardLabel;
    std::vector<Picture*> m_portraits;
    std::vector<Picture*> m_stars;
    Node* _emptyResources;
    Vec2 _animationContainerStartingPos{};
    ResourceWrapper _resWrapper{Resource::None, 0};
    const Mission* m_mission = nullptr;
};

} // namespace turf
