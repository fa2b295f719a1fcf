#pragma once

#include "core/Event.h"
#include "platform/ui/Color.h"
#include "platform/ui/Component.h"
#include "shell/TextFit.h"

#include <string>
#include <vector>

namespace turf {

class IGameData;
class Label;
class Mission;
class MPMissionInfoManagerMono;
class Node;
class Picture;

// One mission on the calendar: a strip of three-part background pieces across the mission's days,
// its category name, difficulty stars, one marker per place, and the staffed overlay. A tap opens the
// mission's window.
//
// The entry template names its parts: "Background" and "Overlay" (three pictures each: left, middle,
// right), "Name" (label), "Stars" (the stars' pictures) and "Places" (the markers' pictures).
class MPCalendarEntryMono : public Component {
public:
    static constexpr float SPACING = 16.0f;

    // The pictures and lettering, authored with the layout.
    struct Look {
        std::vector<std::string> trainingBackgroundSprites;
        std::vector<std::string> zeroIssuedCostBackgroundSprites;
        std::vector<std::string> notZeroIssuedCostBackgroundSprites;
        std::string starEmpty, starFull;
        std::string characterEmpty, characterFull;
        Color darkLettering = Color::Black();
        Color lightLettering = Color::White();
        // Measures the name's text with the game's fonts (null in tests without fonts): a name too long
        // for a one-day entry is made smaller, down to this share of its authored size, rather than cut
        // between two lines.
        TextMeasure measureText = {};
        float smallestNameScale = 0.6f;
    };

    MPCalendarEntryMono(Node& owner, IGameData& game, Look look);

    // Shows the mission from startingDay on, across its days.
    void CreateMissionEntry(Mission& mission, int startingDay, MPMissionInfoManagerMono& infoManager);
    // The entry goes back to its pool: it no longer shows a mission.
    void ClearMission();
    void SetMissionOverlay(bool status);
    void SetBackground(const std::vector<std::string>& sprites);
    void OnLanguageChange();
    // A mission window closed: the entry shows whether its mission is fully staffed.
    void OnMissionInfoClosed(bool isInfoWindowOpen, Mission* mission);
    void OnEnable() override;

    Mission* GetMission() const { return _mission; }
    float EntryWidth() const { return _entryWidth; }
    Label& NameLabel() const { return *m_nameLabel; }
    const std::vector<Picture*>& DifficultyIcons() const { return _difficultyIcons; }
    const std::vector<Picture*>& CharacterIcons() const { return _characterIcons; }
    const std::vector<Picture*>& OverlayMask() const { return _overlayMask; }
    const std::vector<Picture*>& BackgroundImages() const { return _backgroundImages; }

private:
    void ShowStaffing();

    IGameData& m_game;
    Look m_look;
    std::vector<Picture*> _difficultyIcons;
    std::vector<Picture*> _characterIcons;
    std::vector<Picture*> _overlayMask;
    std::vector<Picture*> _backgroundImages;
    Label* m_nameLabel;
    float m_nameSize;
    Mission* _mission = nullptr;
    MPMissionInfoManagerMono* _infoManager = nullptr;
    float _entryWidth;
    Subscription m_languageChanged;
    Subscription m_missionInfoOpened;
};

} // namespace turf
