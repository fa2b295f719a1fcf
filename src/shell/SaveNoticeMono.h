#pragma once

#include "core/Event.h"
#include "game/SaveNotice.h"
#include "platform/ui/Component.h"

#include <set>

namespace turf {

class IShellGameState;
class Label;
class Node;

// The window over every screen that tells the player about their saved game: a save that could not
// be read (and whether the backup took its place), a data folder that cannot be written. It shows a
// short text in the player's language; what exactly went wrong goes to the log. That progress cannot
// be saved is said once in a run, however often the disk refuses.
//
// Layout parts: "Dialog/NoticeText" and "Dialog/NoticeOkButton".
class SaveNoticeMono : public Component {
public:
    // The text keys, one per kind of notice.
    static constexpr const char* NOTHING_LOADED_KEY = "Shell Save Unreadable";
    static constexpr const char* BACKUP_USED_KEY = "Shell Save Backup Used";
    static constexpr const char* DAMAGED_COPY_USED_KEY = "Shell Save Damaged Used";
    static constexpr const char* CANNOT_WRITE_KEY = "Shell Save Cannot Write";

    SaveNoticeMono(Node& owner, IShellGameState& gameData);

    void Show(const SaveNotice& notice);
    void Close();
    bool IsShown() const;

    static const char* KeyFor(SaveNotice::Kind kind);
    Label& NoticeText() const { return *m_text; }

private:
    void Refresh();

    IShellGameState& m_gameData;
    Label* m_text;
    SaveNotice::Kind m_kind = SaveNotice::Kind::NothingLoaded;
    bool m_toldCannotWrite = false;
    Subscription m_notices;
    Subscription m_languageChanged;
};

} // namespace turf
