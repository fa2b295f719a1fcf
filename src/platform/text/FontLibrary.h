#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace turf {

// A face, variant and pixel size of the font library, named once and for good: the font behind it may
// be closed while unused and is opened again when asked for, so a laid-out text or a glyph keeps its
// font by this and never by the font's address.
using FontId = std::uint32_t;
constexpr FontId NO_FONT = 0;

// Opens fonts from the fonts folder of the content: "<face>.otf" (or .ttf), with "<face>-bold" and
// "<face>-italic" variants when present. One TTF_Font per face, variant and pixel size: switching a
// shared font's style would empty SDL_ttf's glyph cache. A missing face falls back to "sans", then to
// "fallback", and is logged once.
//
// Texts fitted to their boxes try many sizes and a game shows many screens: sizes unused for a while
// are closed again (Trim), keeping the few a screen uses open, and each font's own copies of the
// glyphs it rendered for the glyph atlas are let go.
class FontLibrary {
public:
    // How many fonts stay open however long they rest, and how long (in seconds of drawing) a font
    // beyond them rests before it is closed; any font resting for LONG_REST is closed.
    static constexpr std::size_t KEEP_OPEN = 8;
    static constexpr double REST = 3.0;
    static constexpr double LONG_REST = 60.0;
    // A size that only measured since it opened (one a text's fitting tried and left) closes after
    // this, whatever the count.
    static constexpr double MEASURED_REST = 0.5;

    explicit FontLibrary(std::filesystem::path fontsFolder);
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;
    ~FontLibrary();

    const std::filesystem::path& Folder() const { return m_folder; }

    // The font for a face at a pixel size (clamped to 1..512), with the fallbacks above; NO_FONT only
    // when not even the fallback font can be opened.
    FontId Find(const std::string& face, bool bold, bool italic, int pixelSize);
    // The font used for characters the face lacks.
    FontId FindFallback(int pixelSize);
    // The open font of an id, opened again when it was closed; nullptr for NO_FONT or a font file that
    // cannot be read. Valid until the next Trim.
    TTF_Font* Font(FontId id);
    TTF_Font* Get(const std::string& face, bool bold, bool italic, int pixelSize) {
        return Font(Find(face, bold, italic, pixelSize));
    }
    TTF_Font* Fallback(int pixelSize) { return Font(FindFallback(pixelSize)); }

    // The font's own cache of rendered glyphs is emptied at the next Trim (the atlas keeps them).
    void RenderedFrom(FontId id);
    // Closes the fonts that rested too long, as of `now` (seconds of drawing); the fonts used from
    // here on count as used at `now`. Fonts handed out before are not to be used after it.
    void Trim(double now);

    std::size_t OpenCount() const { return m_open; }
    // Fonts opened so far, the first time or again (a figure for tests and benchmarks).
    std::size_t OpenedCount() const { return m_opened; }

private:
    enum class State { Unknown, Open, Closed, Failed };
    struct Slot {
        std::string face;
        bool bold = false;
        bool italic = false;
        int pixelSize = 0;
        State state = State::Unknown;
        TTF_Font* font = nullptr;
        double lastUse = 0.0;
        bool rendered = false; // since the last trim
        bool drawn = false;    // since it opened
    };

    std::filesystem::path FindFile(const std::string& name) const;
    // The id of a face, variant and size without fallbacks, opened once to learn whether it exists.
    FontId SlotOf(const std::string& face, bool bold, bool italic, int pixelSize);
    bool OpenSlot(Slot& slot);
    void Close(Slot& slot);

    std::filesystem::path m_folder;
    std::vector<Slot> m_slots; // id - 1
    std::map<std::tuple<std::string, bool, bool, int>, FontId> m_ids;
    std::set<std::string> m_reported;
    bool m_initialised = false;
    double m_now = 0.0;
    std::size_t m_open = 0;
    std::size_t m_opened = 0;
};

} // namespace turf
