#pragma once

#include "core/Mission.h"
#include "platform/ui/Component.h"

#include <string>
#include <vector>

namespace turf {

class CharactersContainer;
class IGameData;
class Layout;
class MPMissionResultMono;
struct ResultsArt;

// The results screen's mission rows, made from the layout's row template and reused week after week.
// Rows wait under the pool's node, which stays hidden; a handed-out row is moved into the list. A week
// with more missions than rows made so far makes more rows (and keeps them), so no mission is ever
// left out.
class MPMissionInfoWindowPoolManagerMono : public Component {
public:
    // Makes numberOfWindows rows from `templateName` of `layout` (which must outlive the pool) and
    // measures WindowHeight on the first. A broken template throws std::runtime_error naming the file.
    MPMissionInfoWindowPoolManagerMono(Node& owner, const Layout& layout, std::string templateName,
                                       int numberOfWindows, IGameData& gameData,
                                       const CharactersContainer* charactersContainer, const ResultsArt& art);

    // The next row, filled with `mission` and moved into `content` as its last child.
    Node& GetWindowFromPool(const Mission& mission, Node& content);
    // Takes every handed-out row back under the pool.
    void ResetPool();

    // Height of one row.
    float WindowHeight() const { return m_windowHeight; }
    // Rows made so far (the authored number, more after a busy week).
    std::size_t Size() const { return _windows.size(); }
    // The fillers of the rows handed out since the last reset, in order.
    std::vector<MPMissionResultMono*> BorrowedRows() const;

private:
    void MakeWindow();

    const Layout& m_layout;
    std::string m_templateName;
    IGameData& GameData;
    const CharactersContainer* m_charactersContainer;
    const ResultsArt& m_art;
    std::vector<Node*> _windows;
    std::vector<MPMissionResultMono*> _missionResultMonos;
    std::vector<Node*> _borrowedWindow;
    std::size_t _index = 0;
    float m_windowHeight = 0.0f;
};

} // namespace turf
