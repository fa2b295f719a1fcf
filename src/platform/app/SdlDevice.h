#pragma once

#include "game/IDevice.h"

#include <optional>
#include <string>
#include <vector>

namespace turf {

// The device facts on SDL: the preferred language from SDL's preferred locales, the version text,
// keeping the screen awake.
class SdlDevice : public IDevice {
public:
    // The game's languages in their order (EN IT FR DE SP PT) as ISO 639-1 codes.
    static const std::vector<std::string>& GameLanguageCodes();
    // The index in that order of the first preferred locale the game speaks; nullopt when none is
    // (SDL reports no locale when LANG is unset or "C").
    static std::optional<int> PreferredLanguageIndex();
    // The index for a list of ISO codes ("pt", "de"...), first match wins.
    static std::optional<int> LanguageIndexOf(const std::vector<std::string>& codes);
    // The version text the main menu shows after its "Version 1." prefix: the build number set beside
    // the project version in CMakeLists.txt ("1").
    static const char* VersionText();

    void KeepScreenAwake() override;
    std::string DeviceLanguage() const override;
};

} // namespace turf
