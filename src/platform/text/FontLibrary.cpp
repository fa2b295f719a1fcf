/*
 * Gives out small numeric ids for combinations of face, bold, italic and pixel size, and opens the
 * font files behind them on demand. Find turns a request into an id through SlotOf, which keeps
 * one slot per combination; Font turns the id into a pointer and reopens a slot that Trim closed.
 * Slots are appended and never removed, so an id holds for the life of the library while the
 * pointer behind it may change. Use times are measured on the clock that Trim advances, so without
 * calls to Trim nothing ages or closes before the destructor.
 */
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

// Fonts are closed before TTF_Quit, because SDL_ttf must still be running when it frees them.
FontLibrary::~FontLibrary() {
    for (Slot& slot : m_slots) {
        Close(slot);
    }
    if (m_initialised) {
        TTF_Quit();
    }
}

// An .otf wins over a .ttf of the same name. With the error_code overload an unreadable folder
// counts as "not found" instead of throwing; an empty path means no file.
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

bool FontLibrary::OpenSlot(Slot& slot) {
    // Set first, so that each early return leaves the slot failed. SlotOf opens only unknown slots
    // and Font only closed ones, so a failed slot is not tried again.
    slot.state = State::Failed;
    if (!m_initialised) {
        return false;
    }
    // The face's own bold or italic file when there is one; else the regular one, styled.
    std::filesystem::path file;
    int style = TTF_STYLE_NORMAL;
    // Bold is looked up first: a bold italic takes the "-bold" file and lets SDL_ttf slant it,
    // without looking for an "-italic" file.
    if (slot.bold) {
        file = FindFile(slot.face + "-bold");
    } else if (slot.italic) {
        file = FindFile(slot.face + "-italic");
    }
    if (file.empty()) {
        file = FindFile(slot.face);
        style = (slot.bold ? TTF_STYLE_BOLD : 0) | (slot.italic ? TTF_STYLE_ITALIC : 0);
    } else if (slot.bold && slot.italic) {
        style = TTF_STYLE_ITALIC;
    }
    if (file.empty()) {
        return false;
    }
    TTF_Font* font = TTF_OpenFont(file.string().c_str(), slot.pixelSize);
    if (!font) {
        Log::Error("fonts: " + file.string() + ": " + TTF_GetError());
        return false;
    }
    TTF_SetFontStyle(font, style);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    TTF_SetFontKerning(font, 1);
    slot.font = font;
    slot.state = State::Open;
    slot.lastUse = m_now;
    ++m_open;
    ++m_opened;
    return true;
}

void FontLibrary::Close(Slot& slot) {
    if (slot.state == State::Open) {
        TTF_CloseFont(slot.font);
        slot.font = nullptr;
        slot.state = State::Closed;
        // Both flags describe the open font. Were drawn left set, a size reopened only to be
        // measured would no longer close after MEASURED_REST.
        slot.rendered = false;
        slot.drawn = false;
        --m_open;
    }
}

FontId FontLibrary::SlotOf(const std::string& face, bool bold, bool italic, int pixelSize) {
    const auto key = std::make_tuple(face, bold, italic, pixelSize);
    FontId id = NO_FONT;
    if (auto it = m_ids.find(key); it != m_ids.end()) {
        id = it->second;
    } else {
        Slot slot;
        slot.face = face;
        slot.bold = bold;
        slot.italic = italic;
        slot.pixelSize = pixelSize;
        m_slots.push_back(std::move(slot));
        // The id is the index plus one, taken after the push: the first slot gets 1, and 0 stays
        // free for NO_FONT.
        id = static_cast<FontId>(m_slots.size());
        m_ids.emplace(key, id);
    }
    // The reference is taken only now, since push_back may move the slots. A closed slot keeps its
    // id here without being opened; Font does that.
    Slot& slot = m_slots[id - 1];
    if (slot.state == State::Unknown) {
        OpenSlot(slot);
    }
    return slot.state == State::Failed ? NO_FONT : id;
}

FontId FontLibrary::Find(const std::string& face, bool bold, bool italic, int pixelSize) {
    // Clamped before the key is built, so sizes 600 and 512 share one slot.
    pixelSize = std::clamp(pixelSize, 1, 512);
    if (FontId id = SlotOf(face, bold, italic, pixelSize)) {
        return id;
    }
    if (m_reported.insert(face).second) {
        Log::Error("fonts: no face \"" + face + "\" in " + m_folder.string() + "; using another");
    }
    if (face != "sans") {
        if (FontId id = SlotOf("sans", bold, italic, pixelSize)) {
            return id;
        }
    }
    return FindFallback(pixelSize);
}

FontId FontLibrary::FindFallback(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    const FontId id = SlotOf("fallback", false, false, pixelSize);
    if (id == NO_FONT && m_reported.insert("fallback").second) {
        Log::Error("fonts: no fallback font in " + m_folder.string() + "; text cannot be drawn");
    }
    return id;
}

TTF_Font* FontLibrary::Font(FontId id) {
    if (id == NO_FONT || id > m_slots.size()) {
        return nullptr;
    }
    Slot& slot = m_slots[id - 1];
    if (slot.state == State::Closed) {
        OpenSlot(slot);
    }
    slot.lastUse = m_now;
    return slot.font;
}

void FontLibrary::RenderedFrom(FontId id) {
    if (id != NO_FONT && id <= m_slots.size()) {
        m_slots[id - 1].rendered = true;
        m_slots[id - 1].drawn = true;
    }
}

void FontLibrary::Trim(double now) {
    // The clock never runs backwards, so no rest below comes out negative.
    m_now = std::max(m_now, now);
    std::vector<Slot*> resting;
    for (Slot& slot : m_slots) {
        if (slot.state != State::Open) {
            continue;
        }
        if (slot.rendered) {
            // SDL_ttf keeps a copy of every glyph a font rendered, which the glyph atlas holds now:
            // setting the hinting again empties that cache (the glyphs' measures are read again).
            TTF_SetFontHinting(slot.font, TTF_HINTING_LIGHT);
            slot.rendered = false;
        }
        const double rest = m_now - slot.lastUse;
        // After 2 seconds unused, a font that only measured closes while one that rendered stays;
        // after 3 seconds the latter becomes a candidate for the count below.
        if (rest >= LONG_REST || (!slot.drawn && rest >= MEASURED_REST)) {
            Close(slot);
        } else if (rest >= REST) {
            resting.push_back(&slot);
        }
    }
    if (m_open <= KEEP_OPEN) {
        return;
    }
    // The longest resting first, until only the fonts kept open are left.
    std::sort(resting.begin(), resting.end(),
              [](const Slot* a, const Slot* b) { return a->lastUse < b->lastUse; });
    for (Slot* slot : resting) {
        // With 11 open and 5 resting, the three longest resting close and 8 stay; with only 2
        // resting, 9 stay open.
        if (m_open <= KEEP_OPEN) {
            break;
        }
        Close(*slot);
    }
}

} // namespace turf
