#pragma once

#include "core/Event.h"
#include "game/ITutorialLayer.h"
#include "platform/ui/Component.h"
#include "platform/ui/Geometry.h"
#include "shell/TutorialScopeAnimatorMono.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace turf {

class Animator;
class Layout;
class TutorialMissionInfoMaskMono;
struct TutorialWindowsDefinition;

// The tutorial layer over the screens (under the options overlay). One child per tutorial window,
// built from the authored windows in order, so a window's number is its position. Screens ask for
// windows through TutorialMessageBoard: each window shows at most once per game, the mission
// window's masks it explains are lifted while it shows, -1 switches the whole layer off and -2
// uncovers the whole mission window.
//
// The layer switches itself off once the tutorial's last window has been closed, so that nothing is
// masked any more in the game that follows; a new game in the tutorial weeks switches it on again.
//
// Layout (content/screens/tutorial.json): the template "Window" with "Panel/Text",
// "Panel/NextButton/Caption", "Panel/SkipButton" and "Pointer"; "spots", the design point each named
// spot of the screens lies at and whether the panel goes to the "top" or "bottom" there, so that it
// never covers what the window asks the player to tap; "maskSpots", the same for the five masks.
class TutorialManagerMono : public Component, public ITutorialLayer {
public:
    static constexpr const char* NEXT_KEY = "Tutorial Next";
    static constexpr const char* OK_KEY = "Tutorial Ok";
    static constexpr const char* SKIP_KEY = "Tutorial Skip";

    // Throws std::runtime_error naming the layout file when a part is missing or a window points at a
    // spot the layout does not place.
    TutorialManagerMono(Node& owner, Animator& animator, const Layout& layout,
                        const TutorialWindowsDefinition& windows);
    ~TutorialManagerMono() override;

    // The first frame: every window fresh, unless the game already switched the layer off.
    void Start();

    void ResetTutorials() override;
    void OnCloseTutorialWindow();
    void OnActivateTutorialWindow(int screenID);

    // The masks over the mission window, once that window exists (null: no masks to lift).
    void SetMaskManager(TutorialMissionInfoMaskMono* maskManager);

    void OnEnable() override;
    void OnDisable() override;

    bool IsOn() const;
    std::size_t WindowCount() const { return _screens.size(); }
    Node& Window(std::size_t number) const { return *_screens.at(number).first; }
    bool WasShown(std::size_t number) const { return _screens.at(number).second; }
    // The number of the window on show, or -1.
    int OpenWindow() const;

private:
    void LiftAllMasks();

    TutorialMissionInfoMaskMono* _maskManager = nullptr;
    std::vector<std::pair<Node*, bool>> _screens;
    std::vector<std::vector<int>> m_liftsMasks;
    std::vector<Node*> m_windows;
    bool m_lastWindowShown = false;
    Subscription m_called;
    Subscription m_closed;
};

} // namespace turf
