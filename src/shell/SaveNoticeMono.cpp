/*
 * Turns save notices from the game state into one window. Show logs the detail, decides whether
 * the notice may appear, stores its kind and opens the window; Refresh turns the stored kind into
 * text, and runs again when the language changes. The OK button only hides the window.
 */
#include "shell/SaveNoticeMono.h"

#include "core/GameText.h"
#include "platform/app/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Node.h"
#include "shell/IShellGameState.h"

namespace turf {

SaveNoticeMono::SaveNoticeMono(Node& owner, IShellGameState& gameData)
    : Component(owner), m_gameData(gameData), m_text(&owner.Require<Label>("Dialog/NoticeText")) {
    owner.Require<Button>("Dialog/NoticeOkButton").AddTapHandler([this] { Close(); });
    owner.SetActive(false);
    m_notices = m_gameData.SaveNotices().Subscribe([this](const SaveNotice& notice) { Show(notice); });
    m_languageChanged = m_gameData.LanguageChanged().Subscribe([this] { Refresh(); });
}

const char* SaveNoticeMono::KeyFor(SaveNotice::Kind kind) {
    switch (kind) {
    case SaveNotice::Kind::NothingLoaded:
        return NOTHING_LOADED_KEY;
    case SaveNotice::Kind::BackupUsed:
        return BACKUP_USED_KEY;
    case SaveNotice::Kind::DamagedCopyUsed:
        return DAMAGED_COPY_USED_KEY;
    case SaveNotice::Kind::CannotWrite:
        return CANNOT_WRITE_KEY;
    }
    // Reached only by a value outside the enumeration, which then reads as nothing loaded.
    return NOTHING_LOADED_KEY;
}

void SaveNoticeMono::Show(const SaveNotice& notice) {
    // Logged before the early returns below, so a notice that is not shown still leaves its detail
    // in the log.
    if (!notice.detail.empty()) {
        Log::ErrorOnce(notice.detail);
    }
    if (notice.kind == SaveNotice::Kind::CannotWrite) {
        if (m_toldCannotWrite) {
            return;
        }
        m_toldCannotWrite = true;
    }
    // A notice about the saved game itself is news; one about the folder never pushes it away.
    if (IsShown() && notice.kind == SaveNotice::Kind::CannotWrite &&
        m_kind != SaveNotice::Kind::CannotWrite) {
        return;
    }
    // Refresh reads m_kind, so the kind is stored first, and the text is ready before the window
    // opens.
    m_kind = notice.kind;
    Refresh();
    Owner().SetActive(true);
}

void SaveNoticeMono::Close() {
    Owner().SetActive(false);
}

bool SaveNoticeMono::IsShown() const {
    return Owner().ActiveSelf();
}

void SaveNoticeMono::Refresh() {
    const char* key = KeyFor(m_kind);
    try {
        if (auto text = m_gameData.GameTexts().TextFor(key, m_gameData.Language())) {
            m_text->SetText(std::move(*text));
            return;
        }
    } catch (const std::exception&) {
        // A text table without the key: the content check reports it; the player still gets a line.
    }
    // Used when the lookup gives no text or throws; it is English whatever the language.
    m_text->SetText("Your saved game could not be read.");
}

} // namespace turf
