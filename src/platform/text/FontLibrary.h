#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace turf {

// Opens fonts from the fonts folder of the content: "<face>.otf" (or .ttf), with "<face>-bold" and
// "<face>-italic" variants when present. One TTF_Font per face, variant and pixel size, kept open:
// switching a shared font's style would empty SDL_ttf's glyph cache. A missing face falls back to
// "sans", then to "fallback", and is logged once.
class FontLibrary {
public:
    explicit FontLibrary(std::filesystem::path fontsFolder);
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;
    ~FontLibrary();

    const std::filesystem::path& Folder() const { return m_folder; }

    // The font for a face at a pixel size (clamped to 1..512); nullptr only when not even the
    // fallback font can be opened.
    TTF_Font* Get(const std::string& face, bool bold, bool italic, int pixelSize);
    // The font used for characters the face lacks.
    TTF_Font* Fallback(int pixelSize);
    std::size_t OpenCount() const { return m_fonts.size(); }

private:
    std::filesystem::path FindFile(const std::string& name) const;
    TTF_Font* Open(const std::string& face, bool bold, bool italic, int pixelSize);

    std::filesystem::path m_folder;
    std::map<std::tuple<std::string, bool, bool, int>, TTF_Font*> m_fonts;
    std::set<std::string> m_reported;
    bool m_initialised = false;
};

} // namespace turf
