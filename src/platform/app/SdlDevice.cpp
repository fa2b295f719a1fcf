/*
 * Reads the user's preferred locales from SDL as lower-case language codes and matches them
 * against the game's own list.
 */
#include "platform/app/SdlDevice.h"

#include <SDL.h>
#include <algorithm>
#include <cctype>

#ifndef TURF_VERSION_TEXT
// Used when the build defines no version text.
#define TURF_VERSION_TEXT "0"
#endif

namespace turf {

namespace {

std::vector<std::string> PreferredCodes() {
    std::vector<std::string> codes;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // The array ends with an entry whose language is null, and one SDL_free releases it whole.
        for (SDL_Locale* l = locales; l->language; ++l) {
            std::string code = l->language;
            std::transform(code.begin(), code.end(), code.begin(),
                           [](unsigned char c) { return std::tolower(c); });
            codes.push_back(code);
        }
        SDL_free(locales);
    }
    return codes;
}

} // namespace

const std::vector<std::string>& SdlDevice::GameLanguageCodes() {
    // The position is the index callers receive, so reordering changes what each index means.
    static const std::vector<std::string> codes{"en", "it", "fr", "de", "es", "pt"};
    return codes;
}

std::optional<int> SdlDevice::LanguageIndexOf(const std::vector<std::string>& codes) {
    const auto& game = GameLanguageCodes();
    for (const std::string& code : codes) {
        // The user's order decides, not the game's: "ja", "de", "en" gives 3 for "de".
        auto it = std::find(game.begin(), game.end(), code);
        if (it != game.end()) {
            return static_cast<int>(it - game.begin());
        }
    }
    return std::nullopt;
}

std::optional<int> SdlDevice::PreferredLanguageIndex() {
    return LanguageIndexOf(PreferredCodes());
}

const char* SdlDevice::VersionText() {
    return TURF_VERSION_TEXT;
}

void SdlDevice::KeepScreenAwake() {
    SDL_DisableScreenSaver();
}

std::string SdlDevice::DeviceLanguage() const {
    const auto codes = PreferredCodes();
    // The first preference is returned even when the game does not speak it.
    return codes.empty() ? std::string() : codes.front();
}

} // namespace turf
