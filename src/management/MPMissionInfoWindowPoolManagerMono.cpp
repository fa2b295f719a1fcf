/*
 * Lends out result rows in order and takes them all back at once. _windows and _missionResultMonos
 * run in parallel, and _index counts the rows lent: those below it are in use, the next one is at
 * it. ResetPool has to be called before a new list is built, or the pool goes on past the rows
 * still lent and makes more.
 */
#include "management/MPMissionInfoWindowPoolManagerMono.h"

#include "management/MPMissionResultMono.h"
#include "platform/layout/Layout.h"
#include "platform/ui/Node.h"

namespace turf {

MPMissionInfoWindowPoolManagerMono::MPMissionInfoWindowPoolManagerMono(
    Node& owner, const Layout& layout, std::string templateName, int numberOfWindows, IGameData& gameData,
    const CharactersContainer* charactersContainer, const ResultsArt& art)
    : Component(owner), m_layout(layout), m_templateName(std::move(templateName)), GameData(gameData),
      m_charactersContainer(charactersContainer), m_art(art) {
    // At least one row, to measure the height on.
    for (int i = 0; i < std::max(1, numberOfWindows); ++i) {
        MakeWindow();
    }
    m_windowHeight = _windows.front()->Rect().Size().y;
}

void MPMissionInfoWindowPoolManagerMono::MakeWindow() {
    Node& row = Owner().AddChild(m_layout.Instantiate(m_templateName));
    // Both vectors grow together, so one index finds a row and its filler.
    _missionResultMonos.push_back(&row.Add<MPMissionResultMono>(GameData, m_charactersContainer, m_art));
    _windows.push_back(&row);
}

Node& MPMissionInfoWindowPoolManagerMono::GetWindowFromPool(const Mission& mission, Node& content) {
    // With 5 rows made and 5 lent, _index is 5 and a sixth is made, which then sits at index 5.
    if (_index >= _windows.size()) {
        MakeWindow();
    }
    Node& row = *_windows[_index];
    _borrowedWindow.push_back(&row);
    _missionResultMonos[_index]->UpdateResultsWindow(mission);
    row.SetParent(content);
    ++_index;
    return row;
}

void MPMissionInfoWindowPoolManagerMono::ResetPool() {
    // Goes by the borrowed list, so rows that were not lent are left alone.
    for (Node* row : _borrowedWindow) {
        row->SetParent(Owner());
    }
    _borrowedWindow.clear();
    _index = 0;
}

std::vector<MPMissionResultMono*> MPMissionInfoWindowPoolManagerMono::BorrowedRows() const {
    return {_missionResultMonos.begin(), _missionResultMonos.begin() + static_cast<std::ptrdiff_t>(_index)};
}

} // namespace turf
