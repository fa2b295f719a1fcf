#include "shell/IDToTextConverterMono.h"

#include "core/GameText.h"
#include "core/MissingTextError.h"
#include "platform/app/Log.h"
#include "platform/ui/Label.h"
#include "platform/ui/Node.h"
#include "platform/ui/TextKey.h"
#include "shell/IShellGameState.h"

#include <stdexcept>

namespace turf {

IDToTextConverterMono::IDToTextConverterMono(Node& owner, IShellGameState& gameData)
    : Component(owner), m_label(owner.Get<Label>()), m_gameData(gameData) {
    if (!m_label) {
        throw std::runtime_error(owner.Path() + ": a localized caption needs a label on its node");
    }
    // A layout names its caption by key; a label written in code holds the key as its text.
    const TextKey* key = owner.Get<TextKey>();
    ID = key ? key->Key() : m_label->Text();
    m_languageChanged = m_gameData.LanguageChanged().Subscribe([this] { OnLanguageChanged(); });
}

void IDToTextConverterMono::OnLanguageChanged() {
    try {
        if (auto text = m_gameData.GameTexts().TextFor(ID, m_gameData.Language())) {
            m_label->SetText(std::move(*text));
        }
    } catch (const MissingTextError&) {
        // The caption keeps what it shows; the other captions still refresh.
        if (!m_reportedMissing) {
            m_reportedMissing = true;
            Log::Error(Owner().Path() + ": no text \"" + ID + "\" in the text table");
        }
    }
}

} // namespace turf
