/*
 * Builds one hidden window per tutorial definition and shows them when the message board asks. The
 * constructor checks the layout, fills in texts, buttons, pointer and panel position, and then
 * subscribes to the board. ResetTutorials must run before a window can open, because it fills the
 * list that window numbers are looked up in. A window's button first closes what is open and then
 * calls the next number, so closing after the last window ends the tutorial. An optional mask
 * manager follows the same on and off state.
 */
#include "shell/TutorialManagerMono.h"

#include "content/ContentDefinitions.h"
#include "game/TutorialMessageBoard.h"
#include "platform/layout/Layout.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Node.h"
#include "platform/ui/TextKey.h"
#include "shell/ConstsContainer.h"
#include "shell/TutorialButtonManagerMono.h"
#include "shell/TutorialMissionInfoMaskMono.h"

#include <nlohmann/json.hpp>
#include <algorithm>
#include <stdexcept>

namespace turf {

namespace {

[[noreturn]] void Fail(const Layout& layout, const std::string& where, const std::string& what) {
    throw std::runtime_error(layout.File() + ": " + where + ": " + what);
}

struct PlacedSpot {
    Vec2 at;
    bool panelOnTop = false;
};

// Reads one spot and throws, naming the file and the path, when the point or the panel side is
// malformed. For example, {"at": [320, 480]} gives the point (320, 480) with the panel at the
// bottom, since a missing "panel" means bottom.
PlacedSpot ReadSpot(const Layout& layout, const nlohmann::json& spec, const std::string& where) {
    PlacedSpot spot;
    const auto at = spec.find("at");
    if (!spec.is_object() || at == spec.end() || !at->is_array() || at->size() != 2 ||
        !(*at)[0].is_number() || !(*at)[1].is_number()) {
        Fail(layout, where + "/at", "must be a design point [x, y]");
    }
    spot.at = {(*at)[0].get<float>(), (*at)[1].get<float>()};
    const std::string panel = spec.value("panel", std::string("bottom"));
    if (panel != "top" && panel != "bottom") {
        Fail(layout, where + "/panel", "must be \"top\" or \"bottom\"");
    }
    spot.panelOnTop = panel == "top";
    return spot;
}

// Looks up an authored number; a name the layout lacks yields the fallback, so the pulse settings
// below keep their own defaults.
double Number(const Layout& layout, const std::string& name, double fallback) {
    const auto& values = layout.Values();
    auto it = values.find(name);
    return it == values.end() ? fallback : it->second;
}

} // namespace

TutorialManagerMono::TutorialManagerMono(Node& owner, Animator& animator, const Layout& layout,
                                         const TutorialWindowsDefinition& windows)
    : Component(owner) {
    if (!layout.HasTemplate("Window")) {
        Fail(layout, "/templates", "the tutorial needs a \"Window\" template");
    }
    const nlohmann::json& extra = layout.Extra();
    std::map<std::string, PlacedSpot> spots;
    // A missing or wrongly typed table leaves the map empty. That is an error only if a window
    // names a spot, which is then reported while that window is built.
    if (auto it = extra.find("spots"); it != extra.end() && it->is_object()) {
        for (const auto& [name, spec] : it->items()) {
            spots[name] = ReadSpot(layout, spec, "/spots/" + name);
        }
    }
    // The position in this array is the mask number that a window's pointerMask refers to, so
    // reordering the entries moves the pointers.
    std::vector<PlacedSpot> maskSpots;
    if (auto it = extra.find("maskSpots"); it != extra.end() && it->is_array()) {
        for (std::size_t i = 0; i < it->size(); ++i) {
            maskSpots.push_back(ReadSpot(layout, (*it)[i], "/maskSpots/" + std::to_string(i)));
        }
    }
    TutorialScopeAnimatorMono::Settings pulse;
    pulse._punchVector = {static_cast<float>(Number(layout, "punchX", pulse._punchVector.x)),
                          static_cast<float>(Number(layout, "punchY", pulse._punchVector.y))};
    pulse._animationDuration = Number(layout, "animationDuration", pulse._animationDuration);
    pulse._vibrato = static_cast<int>(Number(layout, "vibrato", pulse._vibrato));
    pulse._elasticity = static_cast<float>(Number(layout, "elasticity", pulse._elasticity));
    pulse._pulses = static_cast<int>(Number(layout, "pulses", pulse._pulses));
    const float panelMargin = static_cast<float>(Number(layout, "panelMargin", 140.0));
    // A note at the top keeps clear of the screens' options gear in the top right corner.
    const float gearClearance = static_cast<float>(Number(layout, "gearClearance", 0.0));

    for (std::size_t i = 0; i < windows.windows.size(); ++i) {
        const TutorialWindowDefinition& definition = windows.windows[i];
        const std::string where = windows.file + ": window " + std::to_string(i);
        std::unique_ptr<Node> made = layout.Instantiate("Window");
        made->SetName("Window" + std::to_string(i));
        // Each window starts hidden and stays so until the board calls its number.
        made->SetActive(false);
        Node& window = Owner().AddChild(std::move(made));

        Label& text = window.Require<Label>("Panel/Text");
        if (TextKey* key = text.Owner().Get<TextKey>()) {
            key->SetKey(definition.textKey);
        } else {
            text.Owner().Add<TextKey>(definition.textKey);
        }
        // The label holds the key itself until a translation replaces it.
        text.SetText(definition.textKey);

        Node& next = window.Require("Panel/NextButton");
        next.Add<TutorialButtonManagerMono>(definition.next);
        Label& caption = next.Require<Label>("Caption");
        // Only a next number of zero or more leads to another window. No next window, or a
        // negative command such as switching the tutorial off, gets the OK caption.
        const char* captionKey = definition.next && *definition.next >= 0 ? NEXT_KEY : OK_KEY;
        if (TextKey* key = caption.Owner().Get<TextKey>()) {
            key->SetKey(captionKey);
        } else {
            caption.Owner().Add<TextKey>(captionKey);
        }
        caption.SetText(captionKey);

        // Only the welcome carries the way out, for players who know the game already.
        Node& skip = window.Require("Panel/SkipButton");
        if (i == 0) {
            skip.Add<TutorialButtonManagerMono>(TutorialMessageBoard::TUTORIAL_OFF);
        } else {
            skip.SetActive(false);
        }

        Node& pointer = window.Require("Pointer");
        std::optional<PlacedSpot> spot;
        // A mask number wins over a named spot when a definition has both. With neither, the
        // pointer is hidden and the panel keeps the template's placement.
        if (definition.pointerMask) {
            const int mask = *definition.pointerMask;
            if (mask < 0 || static_cast<std::size_t>(mask) >= maskSpots.size()) {
                Fail(layout, "/maskSpots", "places no mask " + std::to_string(mask) + " (" + where + ")");
            }
            spot = maskSpots[static_cast<std::size_t>(mask)];
        } else if (!definition.pointerSpot.empty()) {
            auto it = spots.find(definition.pointerSpot);
            if (it == spots.end()) {
                Fail(layout, "/spots", "places no \"" + definition.pointerSpot + "\" (" + where + ")");
            }
            spot = it->second;
        }
        Node& panel = window.Require("Panel");
        RectTransform& panelRect = panel.Rect();
        if (spot) {
            // Anchoring to the lower left corner makes the anchored position equal the authored
            // design point.
            pointer.Rect().SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
            pointer.Rect().SetAnchoredPosition(spot->at);
            pointer.Add<TutorialScopeAnimatorMono>(animator, pulse);
            // The panel goes to the half of the screen away from the spot's control.
            if (spot->panelOnTop) {
                const Vec2 size = panelRect.Size();
                const auto width = static_cast<float>(ConstsContainer::BASELINE_WIDTH);
                // The left edge is where a centred panel would start, and only the right side
                // gives way to the clearance. On a 1000 wide screen, an 800 wide panel with a
                // clearance of 150 starts at 100 and narrows to min(800, 1000 - 100 - 150) = 750.
                const float left = (width - size.x) / 2.0f;
                panelRect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
                panelRect.SetPivot({0.0f, 1.0f});
                panelRect.SetSize({std::min(size.x, width - left - gearClearance), size.y});
                panelRect.SetAnchoredPosition({left, -panelMargin});
            } else {
                panelRect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
                panelRect.SetPivot({0.5f, 0.0f});
                panelRect.SetAnchoredPosition({0.0f, panelMargin});
            }
        } else {
            pointer.SetActive(false);
        }
        // This list, m_windows and later _screens share one index, the window number, so they must
        // be filled in the same order.
        m_liftsMasks.push_back(definition.liftsMasks);
        m_windows.push_back(&window);
    }
    // Subscribing comes last, so a layout error thrown above leaves no subscription behind.
    OnEnable();
}

TutorialManagerMono::~TutorialManagerMono() = default;

void TutorialManagerMono::OnEnable() {
    // The checks make a repeated call harmless: a live subscription is kept, not replaced.
    if (!m_called.IsActive()) {
        m_called = TutorialMessageBoard::TutorialWindowCalled().Subscribe(
            [this](int screenID) { OnActivateTutorialWindow(screenID); });
    }
    if (!m_closed.IsActive()) {
        m_closed =
            TutorialMessageBoard::TutorialWindowClosed().Subscribe([this] { OnCloseTutorialWindow(); });
    }
}

// Stops listening to the board, so later window calls are ignored until OnEnable runs again. The
// mask manager is told first.
void TutorialManagerMono::OnDisable() {
    if (_maskManager) {
        _maskManager->EnableMaskManager(false);
    }
    m_called.Reset();
    m_closed.Reset();
}

bool TutorialManagerMono::IsOn() const {
    return Owner().ActiveSelf();
}

// Does nothing when the tutorial is switched off, so no window can open until ResetTutorials is
// called directly.
void TutorialManagerMono::Start() {
    if (IsOn()) {
        ResetTutorials();
    }
}

void TutorialManagerMono::ResetTutorials() {
    // A new game in the tutorial weeks brings the tutorial back, even after it was switched off.
    if (!IsOn()) {
        Owner().SetActive(true);
        OnEnable();
    }
    // Rebuilding the list marks every window as not yet shown, so each can open once more in this
    // run.
    _screens.clear();
    for (Node* window : m_windows) {
        _screens.emplace_back(window, false);
    }
    // Must be cleared before the close below, which would otherwise see the last run's flag and
    // switch the tutorial off again.
    m_lastWindowShown = false;
    OnCloseTutorialWindow();
    if (_maskManager) {
        _maskManager->EnableMaskManager(true);
    }
}

// Hides every window, open or not. Once the last one has been shown, it also switches the whole
// layer off and unsubscribes, so the call that a button sends after closing no longer arrives
// here.
void TutorialManagerMono::OnCloseTutorialWindow() {
    for (auto& [window, shown] : _screens) {
        window->SetActive(false);
    }
    // The tutorial is over once its last window has been read: nothing is masked after it.
    if (m_lastWindowShown && IsOn()) {
        Owner().SetActive(false);
        OnDisable();
    }
}

void TutorialManagerMono::LiftAllMasks() {
    if (_maskManager) {
        _maskManager->SetAllMissionInfoMasks(false);
    }
}

// Handles a number from the board: two reserved values are commands, and the rest index the
// windows. Each window opens at most once between resets.
void TutorialManagerMono::OnActivateTutorialWindow(int screenID) {
    if (screenID == TutorialMessageBoard::TUTORIAL_OFF) {
        if (IsOn()) {
            OnCloseTutorialWindow();
            Owner().SetActive(false);
            OnDisable();
        }
        return;
    }
    if (screenID == TutorialMessageBoard::LIFT_ALL_MASKS) {
        LiftAllMasks();
        return;
    }
    if (screenID < 0 || static_cast<std::size_t>(screenID) >= _screens.size()) {
        // The content check keeps every number in range; a stray one shows nothing.
        return;
    }
    auto& [window, shown] = _screens[static_cast<std::size_t>(screenID)];
    // A repeated call does not reopen the window but uncovers everything, so the player is not
    // left behind masks that this tutorial step would have lifted.
    if (shown) {
        LiftAllMasks();
        return;
    }
    window->SetActive(true);
    shown = true;
    // The last window is the one with the highest number, for example 4 of five. The flag only
    // takes effect at the next close, so the window stays up to be read.
    if (static_cast<std::size_t>(screenID) + 1 == _screens.size()) {
        m_lastWindowShown = true;
    }
    if (_maskManager) {
        for (int mask : m_liftsMasks[static_cast<std::size_t>(screenID)]) {
            _maskManager->SetMaskWindow(mask);
        }
    }
}

// The manager is optional and not owned; null detaches it. A new one takes over the current on or
// off state at once, so it may be attached before or after the tutorial starts.
void TutorialManagerMono::SetMaskManager(TutorialMissionInfoMaskMono* maskManager) {
    _maskManager = maskManager;
    if (_maskManager) {
        _maskManager->EnableMaskManager(IsOn());
    }
}

// Returns the lowest number among the open windows, or -1 when none is open or the list has not
// been filled yet.
int TutorialManagerMono::OpenWindow() const {
    for (std::size_t i = 0; i < _screens.size(); ++i) {
        if (_screens[i].first->ActiveSelf()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace turf
