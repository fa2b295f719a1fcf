#pragma once

#include "core/Event.h"
#include "game/ICalendarRows.h"
#include "platform/anim/Routine.h"
#include "platform/ui/Component.h"

#include <array>
#include <functional>
#include <utility>
#include <vector>

namespace turf {

class Animator;
class CalendarEntriesPoolManagerMono;
class CalendarRowsPoolManagerMono;
class IGameData;
class LayoutGroup;
class Mission;
class MPMissionInfoManagerMono;
class Node;
class ScrollView;

// The week's calendar: six day columns, one row per run of missions, every mission an entry across
// its days. It decides where each mission of an ordinary week goes (and so which days it occupies),
// slides its rows in one after another when shown, and says when the last one has arrived.
//
// The calendar node holds a scroll view "View" whose content "Content" stacks the rows with a
// vertical layout.
class MPCalendarManagerMono : public Component, public ICalendarRows {
public:
    struct Settings {
        double animationDuration = 0.75;
        double animationDelayBetweenRows = 0.25;
    };

    // attachCalendar (optional) hands the calendar to the game state now and takes it back when the
    // calendar goes.
    MPCalendarManagerMono(Node& owner, IGameData& game, Animator& animator, CalendarRowsPoolManagerMono& rows,
                          CalendarEntriesPoolManagerMono& entries, MPMissionInfoManagerMono& infoManager,
                          Settings settings, std::function<void(ICalendarRows*)> attachCalendar = {});
    ~MPCalendarManagerMono() override;

    // False when the rows start sliding in, true when the last one has arrived; the planning screen,
    // the characters bar and the options button switch their touches with it.
    static Event<bool>& RowsAnimationCompleted();

    // Clears the calendar and lays out the missions; a week just read back from a save made on the
    // planning screen is laid out as it was saved.
    void PopulateCalendar(std::vector<Mission>& missions, bool isGameLoaded);

    // ICalendarRows
    int NumberOfRows() const override { return _numberOfRows; }
    void SetNumberOfRows(int numberOfRows) override { _numberOfRows = numberOfRows; }

    void OnEnable() override;
    void OnRowsAnimationCompleted(bool isActive);

    const std::vector<std::pair<Node*, std::array<bool, 6>>>& CalendarRows() const { return _rows; }
    ScrollView& View() const { return *m_scrollView; }
    Node& Content() const { return *_rect; }
    float RowHeight() const { return _rowHeight; }

private:
    void InstantiateNewRow(int rowIndex);
    void InstantiateMission(Mission& mission, int startingDay, int rowIndex);
    Routine AnimateRows();
    void OnAnimationComplete(std::size_t rowIndex);

    IGameData& m_game;
    Animator& m_animator;
    ScrollView* m_scrollView;
    CalendarRowsPoolManagerMono& _rowsManager;
    CalendarEntriesPoolManagerMono& _entriesManager;
    MPMissionInfoManagerMono& _infoManager;
    Settings m_settings;
    Node* _rect;
    LayoutGroup* m_rowLayout;
    float _rowHeight = 0.0f;
    std::vector<std::pair<Node*, std::array<bool, 6>>> _rows;
    int _numberOfRows = 0;
    std::function<void(ICalendarRows*)> m_attachCalendar;
    Subscription m_rowsAnimationCompleted;
};

} // namespace turf
