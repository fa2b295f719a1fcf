/*
 * Lays a week's missions out on pooled rows and entries, then slides the rows in when the calendar
 * node is shown. PopulateCalendar returns borrowed nodes, takes a placement, builds the rows and
 * then puts missions on them. Showing the node starts AnimateRows, which announces its start and
 * end through a static event; the calendar listens to that event itself to lock and unlock
 * scrolling. Populate before showing, since the animation runs over the rows present then.
 */
#include "management/MPCalendarManagerMono.h"

#include "core/Mission.h"
#include "game/CalendarPlacement.h"
#include "game/IGameData.h"
#include "management/CalendarEntriesPoolManagerMono.h"
#include "management/CalendarRowsPoolManagerMono.h"
#include "management/MPCalendarEntryMono.h"
#include "platform/anim/Animator.h"
#include "platform/anim/NodeTweens.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Node.h"
#include "platform/ui/ScrollView.h"

#include <string>

namespace turf {

// The event is created on the first call and shared by all calendars, so listeners need no
// calendar instance.
Event<bool>& MPCalendarManagerMono::RowsAnimationCompleted() {
    static Event<bool> event;
    return event;
}

MPCalendarManagerMono::MPCalendarManagerMono(Node& owner, IGameData& game, Animator& animator,
                                             CalendarRowsPoolManagerMono& rows,
                                             CalendarEntriesPoolManagerMono& entries,
                                             MPMissionInfoManagerMono& infoManager, Settings settings,
                                             std::function<void(ICalendarRows*)> attachCalendar)
    : Component(owner), m_game(game), m_animator(animator), m_scrollView(&owner.Require<ScrollView>("View")),
      _rowsManager(rows), _entriesManager(entries), _infoManager(infoManager), m_settings(settings),
      _rect(&owner.Require("Content")), m_rowLayout(&_rect->GetOrAdd<LayoutGroup>()),
      m_attachCalendar(std::move(attachCalendar)) {
    // The pooled rows share a template, so the first gives the height; with an empty pool it stays
    // 0.
    if (!rows.Rows().empty()) {
        _rowHeight = rows.Rows().front()->Rect().Size().y;
    }
    m_rowsAnimationCompleted =
        RowsAnimationCompleted().Subscribe([this](bool isActive) { OnRowsAnimationCompleted(isActive); });
    if (m_attachCalendar) {
        m_attachCalendar(this);
    }
    // Starts hidden, so that showing the calendar later is what sets off the slide.
    owner.SetActive(false);
}

MPCalendarManagerMono::~MPCalendarManagerMono() {
    if (m_attachCalendar) {
        // Passing null keeps the receiver from holding a pointer to a destroyed calendar.
        m_attachCalendar(nullptr);
    }
}

// Entries keep pointers to the elements of missions, so the vector must not reallocate or go away
// while the calendar shows them.
void MPCalendarManagerMono::PopulateCalendar(std::vector<Mission>& missions, bool isGameLoaded) {
    _entriesManager.ResetPool();
    _rowsManager.ResetPool();
    _rows.clear();

    CalendarPlacement::Result layout;
    // Restore takes the row count held before this call, such as one given through
    // SetNumberOfRows. That is why _numberOfRows is overwritten only after the layout is built.
    if (isGameLoaded && m_game.SavingManager() == SavingManager::MPMain) {
        layout = CalendarPlacement::Restore(missions, _numberOfRows);
        m_game.SetIsGameLoaded(false);
    } else {
        layout = CalendarPlacement::Place(missions, m_game.GameDay() <= 0);
    }
    // Rows come first because InstantiateMission looks its row up by index.
    for (int row = 0; row < layout.numberOfRows; ++row) {
        InstantiateNewRow(row);
    }
    for (const CalendarPlacement::Placement& placement : layout.placements) {
        InstantiateMission(missions[placement.missionIndex], placement.startingDay, placement.row);
    }
    _numberOfRows = layout.numberOfRows;

    const Padding& padding = m_rowLayout->Padding();
    // One spacing is counted per row: three rows of 100 with spacing 10 and padding 5 above and
    // below give 110 * 3 + 10 = 340.
    _rect->Rect().SetHeight((_rowHeight + m_rowLayout->Spacing()) * static_cast<float>(_rows.size()) +
                            padding.top + padding.bottom);
    m_scrollView->SetNormalizedPosition({1.0f, 1.0f});
}

// Keeps the strip, not the row, since entries hang on the strip and the strip is what slides. A
// day is true while free, and a row's place in _rows is its row number.
void MPCalendarManagerMono::InstantiateNewRow(int rowIndex) {
    Node& row = _rowsManager.GetRowFromPool();
    row.SetParent(*_rect);
    row.SetName("Row " + std::to_string(rowIndex));
    std::array<bool, 6> days{};
    days.fill(true);
    _rows.emplace_back(&row.Child(0), days);
}

void MPCalendarManagerMono::InstantiateMission(Mission& mission, int startingDay, int rowIndex) {
    MPCalendarEntryMono& entry = _entriesManager.GetEntryFromPool();
    // A row number outside the layout makes at() throw std::out_of_range.
    auto& [strip, days] = _rows.at(static_cast<std::size_t>(rowIndex));
    entry.Owner().SetParent(*strip);
    std::string name = mission.Types().empty() ? std::string("Mission") : mission.Types().front()->Name();
    if (mission.IsTraining) {
        name += " (Training)";
    }
    entry.Owner().SetName(name);
    entry.CreateMissionEntry(mission, startingDay, _infoManager);
    // Before day 1 the mission is shown without being told its days.
    if (m_game.GameDay() >= 1) {
        mission.AssignDays(startingDay, rowIndex);
    }
    // The bound of 6 guards the array: a three-day mission from day 4 marks days 4 and 5.
    for (int d = startingDay; d < startingDay + mission.Duration() && d < 6; ++d) {
        days[static_cast<std::size_t>(d)] = false;
    }
}

void MPCalendarManagerMono::OnEnable() {
    m_animator.Start(AnimateRows(), Owner());
}

Routine MPCalendarManagerMono::AnimateRows() {
    RowsAnimationCompleted().Raise(false);
    if (_rows.empty()) {
        // Nothing slides in: the screen must not stay deaf to the player.
        RowsAnimationCompleted().Raise(true);
        co_return;
    }
    // Rows start one delay apart. With the default settings, three rows start at 0, 0.25 and 0.5
    // seconds, and the last arrives at 1.25. No delay follows the last row.
    for (std::size_t i = 0; i < _rows.size(); ++i) {
        MoveLocalX(m_animator, _rows[i].first->Rect(), 0.0f, m_settings.animationDuration)
            ->OnComplete([this, i] { OnAnimationComplete(i); });
        if (i + 1 < _rows.size()) {
            co_await WaitSeconds(m_settings.animationDelayBetweenRows);
        }
    }
}

void MPCalendarManagerMono::OnAnimationComplete(std::size_t rowIndex) {
    // Slides last equally long, so the row started last also arrives last and alone reports the
    // end.
    if (rowIndex + 1 == _rows.size()) {
        RowsAnimationCompleted().Raise(true);
    }
}

void MPCalendarManagerMono::OnRowsAnimationCompleted(bool isActive) {
    m_scrollView->SetInputEnabled(isActive);
}

} // namespace turf
