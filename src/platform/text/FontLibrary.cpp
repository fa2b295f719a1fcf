#include "platform/text/FontLibrary.h"

#include "platform/app/Log.h"

#include <SDL_ttf.h>
#include <algorithm>

namespace turf {

FontLibrary::FontLibrary(std::filesystem::path fontsFolder) : m_folder(std::move(fontsFolder)) {
    if (TTF_Init() != 0) {
        Log::Error(std::string("fonts: SDL_ttf does not start: ") + TTF_GetError());
        return;
    }
    m_initialised = true;
}

FontLibrary::~FontLibrary() {
    for (auto& [key, font] : m_fonts) {
        if (font) {
            TTF_CloseFont(font);
        }
    }
    if (m_initialised) {
        TTF_Quit();
    }
}

std::filesystem::path FontLibrary::FindFile(const std::string& name) const {
    for (const char* ext : {".otf", ".ttf"}) {
        std::filesystem::path p = m_folder / (name + ext);
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) {
            return p;
        }
    }
    return {};
}

TTF_Font* FontLibrary::Open(const std::string& face, bool bold, bool italic, int pixelSize) {
    const auto key = std::make_tuple(face, bold, italic, pixelSize);
    if (auto it = m_fonts.find(key); it != m_fonts.end()) {
        return it->second;
    }
    TTF_Font* font = nullptr;
    if (m_initialised) {
        // The face's own bold or italic file when there is one; else the regular one, styled.
        std::filesystem::path file;
        int style = TTF_STYLE_NORMAL;
        if (bold) {
            file = FindFile(face + "-bold");
        } else if (italic) {
            file = FindFile(face + "-italic");
        }
        if (file.empty()) {
            file = FindFile(face);
            style = (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0);
        } else if (bold && italic) {
            style = TTF_STYLE_ITALIC;
        }
        if (!file.empty()) {
            font = TTF_OpenFont(file.string().c_str(), pixelSize);
            if (!font) {
                Log::Error("fonts: " + file.string() + ": " + TTF_GetError());
            } else {
                TTF_SetFontStyle(font, style);
                TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
                TTF_SetFontKerning(font, 1);
            }
        }
    }
    m_fonts[key] = font;
    return font;
}

TTF_Font* FontLibrary::Get(const std::string& face, bool bold, bool italic, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    if (TTF_Font* font = Open(face, bold, italic, pixelSize)) {
        return font;
    }
    if (m_reported.insert(face).second) {
        Log::Error("fonts: no face \"" + face + "\" in " + m_folder.string() + "; using another");
    }
    if (face != "sans") {
        if (TTF_Font* font = Open("sans", bold, italic, pixelSize)) {
            return font;
        }
    }
    return Fallback(pixelSize);
}

TTF_Font* FontLibrary::Fallback(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    TTF_Font* font = Open("fallback", false, false, pixelSize);
    if (!font && m_reported.insert("fallback").second) {
        Log::Error("fonts: no fallback font in " + m_folder.string() + "; text cannot be drawn");
    }
    return font;
}

} // namespace turf
