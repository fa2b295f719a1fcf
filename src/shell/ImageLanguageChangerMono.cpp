/*
 * Shows the lettered picture that matches the game's language. The constructor only stores the
 * entries and subscribes, so the picture keeps its sprite until LanguageChanged is next raised;
 * the handler then reads the language from the game state.
 */
#include "shell/ImageLanguageChangerMono.h"

#include "core/EnumNames.h"
#include "platform/app/Log.h"
#include "platform/ui/Node.h"
#include "platform/ui/Picture.h"
#include "shell/IShellGameState.h"

#include <stdexcept>

namespace turf {

ImageLanguageChangerMono::ImageLanguageChangerMono(Node& owner, IShellGameState& gameData,
                                                   std::vector<ImageLanguageData> datas)
    : Component(owner), m_picture(owner.Get<Picture>()), m_gameData(gameData), m_datas(std::move(datas)) {
    if (!m_picture) {
        throw std::runtime_error(owner.Path() + ": a lettered picture needs a picture on its node");
    }
    m_languageChanged = m_gameData.LanguageChanged().Subscribe([this] { OnLanguageChanged(); });
}

void ImageLanguageChangerMono::OnLanguageChanged() {
    const turf::Language language = m_gameData.Language();
    for (const auto& data : m_datas) {
        if (data.Language == language) {
            m_picture->SetSprite(data.Sprite);
            return;
        }
    }
    // The flag is never cleared, so a component logs one missing language and stays silent about
    // later misses, even for another language.
    if (!m_reportedMissing) {
        m_reportedMissing = true;
        Log::Error(Owner().Path() + ": no picture for language " + std::string(EnumName(language)));
    }
}

} // namespace turf
