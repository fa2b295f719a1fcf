/*
 * Turns a device language code into the chooser's index by comparing its leading letters in lower
 * case.
 */
#include "shell/LanguagePreference.h"

#include <cctype>
#include <string>

namespace turf {

std::int32_t LanguagePreference::IndexForDevice(std::string_view deviceLanguage) {
    std::string code;
    for (char c : deviceLanguage) {
        // Stops at the first non-letter: "de_CH" gives "de", hence 3, while "deu" matches nothing
        // and gives 0.
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            break;
        }
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (code == "fr") {
        return 2;
    }
    if (code == "de") {
        return 3;
    }
    if (code == "it") {
        return 1;
    }
    if (code == "es") {
        return 4;
    }
    return 0;
}

} // namespace turf
