#pragma once

#include "core/Event.h"
#include "core/Language.h"
#include "platform/ui/Component.h"

#include <string>
#include <vector>

namespace turf {

class IShellGameState;
class Node;
class Picture;

// One language's picture for a lettered picture.
struct ImageLanguageData {
    turf::Language Language = turf::Language::EN;
    std::string Sprite;
};

// Swaps a picture with lettering in it for the current language's version.
class ImageLanguageChangerMono : public Component {
public:
    // The node must carry a picture.
    ImageLanguageChangerMono(Node& owner, IShellGameState& gameData, std::vector<ImageLanguageData> datas);

    // Shows the first entry of the current language; with none, the picture stays as it is.
    void OnLanguageChanged();

    const std::vector<ImageLanguageData>& ImageLanguageDatas() const { return m_datas; }

private:
    Picture* m_picture;
    IShellGameState& m_gameData;
    std::vector<ImageLanguageData> m_datas;
    bool m_reportedMissing = false;
    Subscription m_languageChanged;
};

} // namespace turf
