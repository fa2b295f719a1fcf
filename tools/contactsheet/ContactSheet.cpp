/*
 * Draws the game's pictures onto numbered PNG pages for looking over by eye. Pictures come from a
 * JSON index, to which three-part pictures can be added at chosen widths, or from the scenes in
 * the episode files. A page is laid out from the sizes expected, and the PNGs are loaded and
 * checked against those sizes only when drawn; one that does not match gets an empty frame and an
 * entry in the caller's missing list. Unreadable input, fonts that do not open and pages that
 * cannot be saved throw instead. SDL_ttf must be initialised before a page is composed.
 */
#include "ContactSheet.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace turf {

namespace {

// The game's background colour (Midnight in content/art/STYLE.md).
constexpr Uint8 kBackground[3] = {0x0B, 0x14, 0x24};
constexpr SDL_Color kLabelColour = {0xEF, 0xE3, 0xC8, 0xFF};
constexpr SDL_Color kHeaderColour = {0xD4, 0xA4, 0x3A, 0xFF};

// Lets a Surface free itself on every way out, including the throws in the compose methods.
// unique_ptr does not call it for null.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Closes the font when its owner goes out of scope, which has to be before TTF_Quit.
struct FontDeleter {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};

// Takes ownership of the loaded surface and frees it whether or not the conversion works. Null
// passes through, so a failed IMG_Load ends as a null Surface. Shrink relies on the format made
// here: 32 bits a pixel with alpha in the top byte.
Surface ToArgb(SDL_Surface* loaded) {
    Surface owned(loaded);
    if (!owned)
        return nullptr;
    return Surface(SDL_ConvertSurfaceFormat(owned.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

// Shrinks by a whole factor with a box filter on premultiplied colour, so that fine lines stay honest.
Surface Shrink(SDL_Surface* source, int divisor) {
    // Whole division drops the columns and rows left over at the right and bottom: 1081 wide at
    // divisor 2 gives 540. Place computes its draw size in the same way, so the shrunk picture
    // fills its frame exactly.
    const int w = std::max(1, source->w / divisor);
    const int h = std::max(1, source->h / divisor);
    Surface out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!out)
        return nullptr;
    SDL_LockSurface(source);
    SDL_LockSurface(out.get());
    for (int y = 0; y < h; ++y) {
        auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < w; ++x) {
            Uint64 a = 0, r = 0, g = 0, b = 0;
            for (int dy = 0; dy < divisor; ++dy) {
                const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(source->pixels) +
                                                                  (y * divisor + dy) * source->pitch);
                for (int dx = 0; dx < divisor; ++dx) {
                    const Uint32 p = src[x * divisor + dx];
                    const Uint32 pa = p >> 24;
                    a += pa;
                    // Colour is weighted by alpha so that clear pixels do not tint the result.
                    // With divisor 2, one opaque red pixel and three clear ones give a = 255 and r
                    // = 65025: alpha is 255 / 4 = 63 and red 65025 / 255 = 255, full red at a
                    // quarter strength. A plain average would have darkened the red to 63.
                    r += ((p >> 16) & 0xFF) * pa;
                    g += ((p >> 8) & 0xFF) * pa;
                    b += (p & 0xFF) * pa;
                }
            }
            const Uint64 n = static_cast<Uint64>(divisor) * divisor;
            const Uint32 oa = static_cast<Uint32>(a / n);
            Uint32 orr = 0, og = 0, ob = 0;
            // A wholly clear block has no alpha to divide by and stays zero.
            if (a > 0) {
                orr = static_cast<Uint32>(r / a);
                og = static_cast<Uint32>(g / a);
                ob = static_cast<Uint32>(b / a);
            }
            dst[x] = (oa << 24) | (orr << 16) | (og << 8) | ob;
        }
    }
    SDL_UnlockSurface(out.get());
    SDL_UnlockSurface(source);
    return out;
}

// The name is a path below artDir without its ending and may hold a folder, as in "scenes/...".
// Returns null when the file is absent or cannot be decoded.
Surface Load(const std::filesystem::path& artDir, const std::string& name) {
    const auto file = artDir / (name + ".png");
    return ToArgb(IMG_Load(file.string().c_str()));
}

// Draws a three-part picture as the game does: both ends at their own width, the middle stretched over
// the rest. Nothing when a part is missing.
Surface Assemble(const std::filesystem::path& artDir, const SheetPicture& picture) {
    Surface left = Load(artDir, picture.parts[0]);
    Surface middle = Load(artDir, picture.parts[1]);
    Surface right = Load(artDir, picture.parts[2]);
    if (!left || !middle || !right)
        return nullptr;
    Surface out(
        SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!out)
        return nullptr;
    // Starts fully clear, so the transparent parts of the three pieces stay transparent in the
    // result.
    SDL_FillRect(out.get(), nullptr, SDL_MapRGBA(out->format, 0, 0, 0, 0));
    // The parts must be copied with their alpha, not blended. Blending onto the clear surface
    // would multiply the colour of half-transparent edges by their alpha, and they would be
    // darkened again when the result is drawn on the page.
    for (SDL_Surface* part : {left.get(), middle.get(), right.get()})
        SDL_SetSurfaceBlendMode(part, SDL_BLENDMODE_NONE);
    SDL_Rect leftAt{0, 0, left->w, picture.height};
    // The middle takes what the ends leave: ends of 40 and 40 in a width of 200 give it 120. When
    // the ends fill the width exactly there is nothing to stretch, and the blit is skipped.
    SDL_Rect middleAt{left->w, 0, picture.width - left->w - right->w, picture.height};
    SDL_Rect rightAt{picture.width - right->w, 0, right->w, picture.height};
    SDL_BlitScaled(left.get(), nullptr, out.get(), &leftAt);
    if (middleAt.w > 0)
        SDL_BlitScaled(middle.get(), nullptr, out.get(), &middleAt);
    SDL_BlitScaled(right.get(), nullptr, out.get(), &rightAt);
    return out;
}

// Overwrites what is there, with no blending, and SDL clips it to the page. SDL_MapRGB sets alpha
// to full, so a page filled this way is opaque.
void FillRect(SDL_Surface* page, int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    SDL_Rect rect{x, y, w, h};
    SDL_FillRect(page, &rect, SDL_MapRGB(page->format, r, g, b));
}

// A one-pixel frame that shows where a picture's transparent edges lie.
void Outline(SDL_Surface* page, int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    FillRect(page, x - 1, y - 1, w + 2, 1, r, g, b);
    FillRect(page, x - 1, y + h, w + 2, 1, r, g, b);
    FillRect(page, x - 1, y, 1, h, r, g, b);
    FillRect(page, x + w, y, 1, h, r, g, b);
}

// Draws one line with its top left corner at x, y and does no wrapping; longer text goes through
// Wrap first. When the text cannot be rendered, as with an empty string, nothing is drawn and no
// error is raised.
void Letter(SDL_Surface* page, TTF_Font* font, const std::string& text, int x, int y, SDL_Color colour) {
    Surface lettering(TTF_RenderUTF8_Blended(font, ContactSheet::Unjoined(text).c_str(), colour));
    if (!lettering)
        return;
    SDL_Rect at{x, y, lettering->w, lettering->h};
    SDL_BlitSurface(lettering.get(), nullptr, page, &at);
}

} // namespace

// Reads the picture list and throws on the first bad entry, with the file and the place in the
// JSON in the message, such as "/pictures/3/size". The order of the index is kept and becomes the
// order on the sheet.
std::vector<SheetPicture> ContactSheet::ReadIndex(const std::filesystem::path& index) {
    std::ifstream in(index);
    if (!in)
        throw std::runtime_error(index.string() + ": cannot be opened");
    nlohmann::json root;
    try {
        // The last two arguments turn on exceptions, which the catch below needs, and let the
        // index hold comments.
        root = nlohmann::json::parse(in, nullptr, true, true);
    } catch (const nlohmann::json::parse_error& error) {
        throw std::runtime_error(index.string() + ": not valid JSON: " + error.what());
    }
    if (!root.is_object() || !root.contains("pictures") || !root["pictures"].is_array())
        throw std::runtime_error(index.string() + ": /pictures: a list of pictures is required");
    std::vector<SheetPicture> pictures;
    const auto& list = root["pictures"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = index.string() + ": /pictures/" + std::to_string(i);
        const auto& entry = list[i];
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string())
            throw std::runtime_error(at + "/name: a picture name is required");
        // A missing size becomes a JSON null, so it fails the array test below with the same
        // message as a malformed one. The conditional yields a temporary, which the reference
        // keeps alive.
        const auto& size = entry.contains("size") ? entry["size"] : nlohmann::json();
        if (!size.is_array() || size.size() != 2 || !size[0].is_number_integer() ||
            !size[1].is_number_integer() || size[0].get<int>() <= 0 || size[1].get<int>() <= 0)
            throw std::runtime_error(at + "/size: two positive whole numbers are required");
        // Empty parts mark a plain picture with a PNG of its own; Compose, Assemblies and
        // ScenePictures tell the two kinds apart by this.
        pictures.push_back({entry["name"].get<std::string>(), size[0].get<int>(), size[1].get<int>(), {}});
    }
    return pictures;
}

// Finds each "_left" picture whose "_middle" and "_right" exist at the same height and makes one
// entry for each width that fits. Only the new entries are returned, so the caller has to join
// them to the plain ones. With ends 40 wide and widths 60 and 200, 60 is skipped because it is
// below 80, and 200 gives one entry. Its name, ending in " assembled", is for the label; the
// pixels come from parts.
std::vector<SheetPicture> ContactSheet::Assemblies(const std::vector<SheetPicture>& pictures,
                                                   const std::vector<int>& widths) {
    auto find = [&](const std::string& name) -> const SheetPicture* {
        for (const auto& picture : pictures)
            if (picture.name == name && picture.parts.empty())
                return &picture;
        return nullptr;
    };
    const std::string leftEnd = "_left";
    std::vector<SheetPicture> assembled;
    for (const auto& left : pictures) {
        // The length test also keeps the subtraction after it from wrapping round on short names.
        // A picture called just "_left" has no stem and is passed over.
        if (!left.parts.empty() || left.name.size() <= leftEnd.size() ||
            left.name.compare(left.name.size() - leftEnd.size(), leftEnd.size(), leftEnd) != 0)
            continue;
        const std::string stem = left.name.substr(0, left.name.size() - leftEnd.size());
        const SheetPicture* middle = find(stem + "_middle");
        const SheetPicture* right = find(stem + "_right");
        if (!middle || !right || middle->height != left.height || right->height != left.height)
            continue;
        for (int width : widths) {
            if (width < left.width + right->width)
                continue; // the two ends would overlap
            assembled.push_back(
                {stem + " assembled", width, left.height, {left.name, middle->name, right->name}});
        }
    }
    return assembled;
}

// The longer side decides: 640 is drawn whole, 641 to 2000 at half size and anything above at a
// quarter. Place and Label both ask here, so the figure on the label agrees with the size drawn.
int ContactSheet::Divisor(int width, int height) {
    const int longer = std::max(width, height);
    if (longer <= 640)
        return 1;
    if (longer <= 2000)
        return 2;
    return 4;
}

// A 1080 by 860 picture reads as its name, then 1080×860, then ÷2; the last part is left out at
// full size. Place estimates cell widths from this same text, so a longer label also widens the
// layout.
std::string ContactSheet::Label(const SheetPicture& picture) {
    std::ostringstream label;
    label << picture.name << "  " << picture.width << "\xC3\x97" << picture.height; // ×
    const int divisor = Divisor(picture.width, picture.height);
    if (divisor > 1)
        label << "  \xC3\xB7" << divisor; // ÷
    return label.str();
}

// Fills rows from left to right and pages from top to bottom without loading anything. It returns
// one placement per picture in the same order, which Compose depends on when it pairs them by
// index. pageHeights gets one height per page, and one even for an empty list: two margins and the
// header.
std::vector<SheetPlacement> ContactSheet::Place(const std::vector<SheetPicture>& pictures,
                                                const SheetLayout& layout, std::vector<int>& pageHeights) {
    std::vector<SheetPlacement> placements;
    pageHeights.clear();
    int page = 0;
    int x = layout.margin;
    int y = layout.margin + layout.headerHeight;
    int rowHeight = 0;
    const int right = layout.pageWidth - layout.margin;
    for (const auto& picture : pictures) {
        SheetPlacement place;
        place.divisor = Divisor(picture.width, picture.height);
        place.drawWidth = std::max(1, picture.width / place.divisor);
        place.drawHeight = std::max(1, picture.height / place.divisor);
        // size() counts bytes, so × and ÷ count as two characters each and the estimate errs on
        // the wide side for them.
        const int labelWidth = static_cast<int>(Label(picture).size()) * layout.labelWidthPerChar;
        // A cell is as wide as its picture or its label, whichever is wider, but no more than a
        // full row.
        const int cellWidth = std::min(std::max(place.drawWidth, labelWidth), right - layout.margin);
        const int cellHeight = place.drawHeight + layout.labelHeight;
        // The first cell of a row never wraps, since a new row would offer it no more room.
        if (x > layout.margin && x + cellWidth > right) { // next row
            x = layout.margin;
            y += rowHeight + layout.gap;
            rowHeight = 0;
        }
        // The first row of a page never breaks to another page, because a tall picture would fit
        // no better there. The page then grows past pageMaxHeight, which limits where rows start
        // and not the final height.
        if (y > layout.margin + layout.headerHeight &&
            y + cellHeight > layout.pageMaxHeight - layout.margin) {
            pageHeights.push_back(y - layout.gap + layout.margin); // next page
            ++page;
            x = layout.margin;
            y = layout.margin + layout.headerHeight;
            rowHeight = 0;
        }
        place.page = page;
        place.x = x;
        place.y = y;
        placements.push_back(place);
        x += cellWidth + layout.gap;
        rowHeight = std::max(rowHeight, cellHeight);
    }
    // The last page has no break to close it, so its height is added here.
    pageHeights.push_back(y + rowHeight + layout.margin);
    return placements;
}

// Lays out, draws and saves the pages, and returns their paths in page order. All pages stay in
// memory until the pictures are drawn. Names of pictures that failed are appended to missing,
// which is not cleared first, so one list can serve several calls.
std::vector<std::filesystem::path>
ContactSheet::Compose(const std::vector<SheetPicture>& pictures, const std::filesystem::path& artDir,
                      const std::filesystem::path& fontFile, const std::filesystem::path& outDir,
                      std::vector<std::string>& missing, const SheetLayout& layout) {
    std::unique_ptr<TTF_Font, FontDeleter> font(TTF_OpenFont(fontFile.string().c_str(), 20));
    std::unique_ptr<TTF_Font, FontDeleter> headerFont(TTF_OpenFont(fontFile.string().c_str(), 30));
    if (!font || !headerFont)
        throw std::runtime_error(fontFile.string() + ": cannot be opened: " + TTF_GetError());

    std::vector<int> pageHeights;
    const auto placements = Place(pictures, layout, pageHeights);
    std::vector<Surface> pages;
    for (int height : pageHeights) {
        Surface page(
            SDL_CreateRGBSurfaceWithFormat(0, layout.pageWidth, height, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!page)
            throw std::runtime_error(std::string("cannot make a page: ") + SDL_GetError());
        FillRect(page.get(), 0, 0, page->w, page->h, kBackground[0], kBackground[1], kBackground[2]);
        pages.push_back(std::move(page));
    }

    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const auto& picture = pictures[i];
        const auto& place = placements[i];
        SDL_Surface* page = pages[static_cast<std::size_t>(place.page)].get();
        Surface image = picture.parts.empty() ? Load(artDir, picture.name) : Assemble(artDir, picture);
        // The place was worked out from the size in the index, so a PNG of another size would not
        // fit its frame and is refused. For a three-part picture the image is null when one of its
        // parts is missing.
        bool ok = image && image->w == picture.width && image->h == picture.height;
        if (ok && place.divisor > 1)
            image = Shrink(image.get(), place.divisor);
        if (ok && image) {
            // The frame lies one pixel outside the picture, so drawing the picture afterwards does
            // not cover it.
            Outline(page, place.x, place.y, place.drawWidth, place.drawHeight, 0x22, 0x38, 0x5A);
            SDL_SetSurfaceBlendMode(image.get(), SDL_BLENDMODE_BLEND);
            SDL_Rect at{place.x, place.y, place.drawWidth, place.drawHeight};
            SDL_BlitSurface(image.get(), nullptr, page, &at);
        } else {
            // A picture of the wrong size is still held here, which is how the two reasons are
            // told apart. The red frame keeps the place on the page, and the label is drawn either
            // way.
            missing.push_back(picture.name + (image ? " (wrong size)" : " (no PNG)"));
            Outline(page, place.x, place.y, place.drawWidth, place.drawHeight, 0xC8, 0x32, 0x2B);
        }
        Letter(page, font.get(), Label(picture), place.x, place.y + place.drawHeight + 4, kLabelColour);
    }

    std::vector<std::filesystem::path> written;
    std::filesystem::create_directories(outDir);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        char header[256];
        // The literal is split after each ÷ because a hex escape takes in all the hex digits that
        // follow: "\xB7" directly before "2" would be read as one escape, \xB72, which does not
        // fit a char.
        std::snprintf(header, sizeof header,
                      "Turf pictures, page %zu of %zu: sizes of use on the game background; "
                      "\xC3\xB7"
                      "2 and \xC3\xB7"
                      "4 are drawn at half and quarter size",
                      p + 1, pages.size());
        Letter(pages[p].get(), headerFont.get(), header, layout.margin, layout.margin / 2, kHeaderColour);
        char name[48];
        // The number is padded to two digits so that names sort in page order up to page 99.
        std::snprintf(name, sizeof name, "contact_%02zu.png", p + 1);
        const auto path = outDir / name;
        if (IMG_SavePNG(pages[p].get(), path.string().c_str()) != 0)
            throw std::runtime_error(path.string() + ": cannot be written: " + IMG_GetError());
        written.push_back(path);
    }
    return written;
}

// Collects each scene picture once, with the English text of the first scene that uses it. A scene
// without a picture, or with one already seen, is skipped before its text is looked at, so only
// first uses need English text.
std::vector<SceneText> ContactSheet::ReadSceneTexts(const std::filesystem::path& episodesDir) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty loop and is reported
    // after it.
    for (const auto& entry : std::filesystem::directory_iterator(episodesDir, error))
        if (entry.path().extension() == ".json")
            files.push_back(entry.path());
    if (error)
        throw std::runtime_error(episodesDir.string() + ": cannot be listed: " + error.message());
    // Directory order is unspecified. Sorting fixes which scene counts as the first to use a
    // picture, and with it the text and the order on the pages. Names compare as text, so "10"
    // comes before "2".
    std::sort(files.begin(), files.end());
    std::vector<SceneText> scenes;
    for (const auto& file : files) {
        std::ifstream in(file);
        nlohmann::json root;
        try {
            root = nlohmann::json::parse(in, nullptr, true, true);
        } catch (const nlohmann::json::parse_error& parseError) {
            throw std::runtime_error(file.string() + ": not valid JSON: " + parseError.what());
        }
        if (!root.is_object() || !root.contains("scenes") || !root["scenes"].is_array())
            throw std::runtime_error(file.string() + ": /scenes: a list of scenes is required");
        const auto& list = root["scenes"];
        for (std::size_t i = 0; i < list.size(); ++i) {
            const auto& scene = list[i];
            if (!scene.is_object() || !scene.contains("picture") || !scene["picture"].is_string() ||
                scene["picture"].get<std::string>().empty())
                continue;
            const std::string picture = scene["picture"].get<std::string>();
            const bool seen = std::any_of(scenes.begin(), scenes.end(),
                                          [&](const SceneText& s) { return s.picture == picture; });
            if (seen)
                continue;
            std::string text;
            if (scene.contains("text") && scene["text"].is_object() && scene["text"].contains("EN") &&
                scene["text"]["EN"].is_string())
                text = scene["text"]["EN"].get<std::string>();
            else
                throw std::runtime_error(file.string() + ": /scenes/" + std::to_string(i) +
                                         "/text/EN: the scene's English text is required");
            // dump() accepts an id of any JSON type, but a string id keeps its quotes. Without an
            // id the position in the list is used, counting from 0. A file e1.json with id 3 gives
            // "e1 scene 3".
            std::string id = scene.contains("id") ? scene["id"].dump() : std::to_string(i);
            scenes.push_back({picture, file.stem().string() + " scene " + id, text});
        }
    }
    return scenes;
}

// Puts a zero-width non-joiner between neighbouring Latin letters so that the font does not merge
// pairs such as "fi" into a ligature. "fit 2" gets two marks, after f and after i. The bytes of
// multi-byte UTF-8 characters never count as Latin, so a mark cannot split one.
std::string ContactSheet::Unjoined(const std::string& text) {
    const auto latin = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    for (size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        if (i + 1 < text.size() && latin(text[i]) && latin(text[i + 1]))
            out += "\xE2\x80\x8C"; // U+200C zero-width non-joiner
    }
    return out;
}

// Adds words to a line until the next one would pass the width. Runs of spaces and line breaks in
// the text all count as one space, and empty text gives no lines.
std::vector<std::string> ContactSheet::Wrap(TTF_Font* font, const std::string& text, int width) {
    std::vector<std::string> lines;
    std::istringstream words(text);
    std::string word, line;
    while (words >> word) {
        const std::string candidate = line.empty() ? word : line + " " + word;
        int w = 0, h = 0;
        // Measures the unjoined text because that is what Letter draws; the marks can change the
        // width by breaking up ligatures.
        TTF_SizeUTF8(font, Unjoined(candidate).c_str(), &w, &h);
        // A single word wider than the column is kept whole on its own line. Without the empty
        // test an empty line would be pushed before it.
        if (w <= width || line.empty()) {
            line = candidate;
        } else {
            lines.push_back(line);
            line = word;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

// Makes, saves and frees one page at a time, so memory does not grow with the number of scenes. No
// scenes means no pages and an empty result. Failed pictures are appended to missing, and their
// words are still printed.
std::vector<std::filesystem::path>
ContactSheet::ComposeStory(const std::vector<SceneText>& scenes, const std::filesystem::path& artDir,
                           const std::filesystem::path& fontFile, const std::filesystem::path& outDir,
                           std::vector<std::string>& missing) {
    std::unique_ptr<TTF_Font, FontDeleter> font(TTF_OpenFont(fontFile.string().c_str(), 21));
    std::unique_ptr<TTF_Font, FontDeleter> headerFont(TTF_OpenFont(fontFile.string().c_str(), 30));
    if (!font || !headerFont)
        throw std::runtime_error(fontFile.string() + ": cannot be opened: " + TTF_GetError());
    // Two scenes a row, six rows a page: the picture at half size (540 by 430), its text to the right.
    const int margin = 40, header = 60, pictureW = 540, pictureH = 430, textW = 560, gap = 40, rowGap = 36;
    const int cellW = pictureW + 20 + textW, perRow = 2, rows = 6, perPage = perRow * rows;
    // A cell is 540 + 20 + 560 = 1120 wide, so the page is 80 + 2240 + 40 = 2360.
    const int pageW = margin * 2 + cellW * perRow + gap * (perRow - 1);
    const int lineHeight = TTF_FontLineSkip(font.get());
    // The text starts 34 below the top of the picture, under the caption, and must end within its
    // height: a line height of 28 gives 396 / 28 = 14 lines. The same 34 is used where the lines
    // are drawn.
    const int maxLines = (pictureH - 34) / lineHeight;
    std::vector<std::filesystem::path> written;
    std::filesystem::create_directories(outDir);
    // Rounds up: 12 scenes make one page, 13 make (13 + 11) / 12 = 2.
    const std::size_t pageCount = (scenes.size() + perPage - 1) / perPage;
    for (std::size_t p = 0; p < pageCount; ++p) {
        const std::size_t first = p * perPage;
        const std::size_t count = std::min<std::size_t>(perPage, scenes.size() - first);
        // The page is only as tall as the rows it uses. With 13 scenes the second page has one row
        // and is 80 + 60 + 466 = 606 high.
        const int usedRows = static_cast<int>((count + perRow - 1) / perRow);
        Surface page(SDL_CreateRGBSurfaceWithFormat(0, pageW, margin * 2 + header + usedRows * (pictureH + rowGap),
                                                    32, SDL_PIXELFORMAT_ARGB8888));
        if (!page)
            throw std::runtime_error(std::string("cannot make a page: ") + SDL_GetError());
        FillRect(page.get(), 0, 0, page->w, page->h, kBackground[0], kBackground[1], kBackground[2]);
        for (std::size_t i = 0; i < count; ++i) {
            const SceneText& scene = scenes[first + i];
            const int x = margin + static_cast<int>(i % perRow) * (cellW + gap);
            const int y = margin + header + static_cast<int>(i / perRow) * (pictureH + rowGap);
            Surface image = Load(artDir, scene.picture);
            // There is no index to compare with here, so the size is fixed at 1080 by 860, which
            // halves exactly to the space kept for it.
            if (image && image->w == pictureW * 2 && image->h == pictureH * 2) {
                image = Shrink(image.get(), 2);
                SDL_Rect at{x, y, pictureW, pictureH};
                SDL_BlitSurface(image.get(), nullptr, page.get(), &at);
            } else {
                missing.push_back(scene.picture + (image ? " (wrong size)" : " (no PNG)"));
                Outline(page.get(), x, y, pictureW, pictureH, 0xC8, 0x32, 0x2B);
            }
            const int tx = x + pictureW + 20;
            // Shows the name without its folder. Without a slash, find gives npos, and adding 1
            // wraps to 0, so the whole name is kept.
            Letter(page.get(), font.get(), scene.picture.substr(scene.picture.find('/') + 1) + "  \xC2\xB7  " + scene.where,
                   tx, y, kHeaderColour);
            auto lines = Wrap(font.get(), scene.text, textW);
            if (static_cast<int>(lines.size()) > maxLines) {
                // Drops the lines that would run into the row below and marks the cut with an
                // ellipsis.
                lines.resize(static_cast<std::size_t>(maxLines));
                lines.back() += " \xE2\x80\xA6";
            }
            for (std::size_t l = 0; l < lines.size(); ++l)
                Letter(page.get(), font.get(), lines[l], tx, y + 34 + static_cast<int>(l) * lineHeight, kLabelColour);
        }
        char title[160];
        std::snprintf(title, sizeof title, "Turf scenes and their words, page %zu of %zu", p + 1, pageCount);
        Letter(page.get(), headerFont.get(), title, margin, margin / 2, kHeaderColour);
        char name[48];
        std::snprintf(name, sizeof name, "story_%02zu.png", p + 1);
        const auto path = outDir / name;
        if (IMG_SavePNG(page.get(), path.string().c_str()) != 0)
            throw std::runtime_error(path.string() + ": cannot be written: " + IMG_GetError());
        written.push_back(path);
    }
    return written;
}

// Picks the plain pictures below "scenes/"; rfind from position 0 tests only the start of the
// name. Assembled entries are left out because their names have no PNG. Sorting makes the grid
// independent of the order in the index.
std::vector<std::string> ContactSheet::ScenePictures(const std::vector<SheetPicture>& pictures) {
    std::vector<std::string> scenes;
    for (const auto& picture : pictures)
        if (picture.parts.empty() && picture.name.rfind("scenes/", 0) == 0)
            scenes.push_back(picture.name);
    std::sort(scenes.begin(), scenes.end());
    return scenes;
}

// Shows scene pictures alone, 48 to a page, each with its name beneath. The prefix is the start of
// a path and not a folder: "out/grid_" gives "out/grid_1.png". As in ComposeStory, pages are saved
// one by one and missing is added to.
std::vector<std::filesystem::path>
ContactSheet::ComposeSceneGrid(const std::vector<std::string>& scenes, const std::filesystem::path& artDir,
                               const std::filesystem::path& fontFile, const std::string& prefix,
                               std::vector<std::string>& missing) {
    std::unique_ptr<TTF_Font, FontDeleter> font(TTF_OpenFont(fontFile.string().c_str(), 16));
    std::unique_ptr<TTF_Font, FontDeleter> headerFont(TTF_OpenFont(fontFile.string().c_str(), 26));
    if (!font || !headerFont)
        throw std::runtime_error(fontFile.string() + ": cannot be opened: " + TTF_GetError());
    // A scene picture is 1080 by 860; at a fifth it is 216 by 172.
    constexpr int kDivisor = 5, kSceneW = 1080, kSceneH = 860;
    const int margin = 12, header = 40, cellW = kSceneW / kDivisor, cellH = kSceneH / kDivisor, gap = 10,
              labelH = 24, perRow = 6, rows = 8, perPage = perRow * rows;
    // Six cells of 216 and five gaps of 10 between two margins of 12: 24 + 1296 + 50 = 1370.
    const int pageW = margin * 2 + perRow * cellW + (perRow - 1) * gap;
    const std::filesystem::path prefixPath(prefix);
    // A bare prefix such as "grid" names no folder to create, and its pages land in the working
    // directory.
    if (prefixPath.has_parent_path())
        std::filesystem::create_directories(prefixPath.parent_path());
    std::vector<std::filesystem::path> written;
    const std::size_t pageCount = (scenes.size() + perPage - 1) / perPage;
    for (std::size_t p = 0; p < pageCount; ++p) {
        const std::size_t first = p * perPage;
        const std::size_t count = std::min<std::size_t>(perPage, scenes.size() - first);
        const int usedRows = static_cast<int>((count + perRow - 1) / perRow);
        // A row takes 172 + 24 + 10 = 206, so eight rows make 52 + 1648 = 1700. The gap after the
        // last row serves as the bottom margin.
        Surface page(SDL_CreateRGBSurfaceWithFormat(0, pageW, margin + header + usedRows * (cellH + labelH + gap),
                                                    32, SDL_PIXELFORMAT_ARGB8888));
        if (!page)
            throw std::runtime_error(std::string("cannot make a page: ") + SDL_GetError());
        FillRect(page.get(), 0, 0, page->w, page->h, kBackground[0], kBackground[1], kBackground[2]);
        for (std::size_t i = 0; i < count; ++i) {
            const std::string& scene = scenes[first + i];
            const int x = margin + static_cast<int>(i % perRow) * (cellW + gap);
            const int y = margin + header + static_cast<int>(i / perRow) * (cellH + labelH + gap);
            Surface image = Load(artDir, scene);
            // Both sides divide by 5 without a remainder, so the shrunk picture fills its cell to
            // the pixel.
            if (image && image->w == kSceneW && image->h == kSceneH) {
                image = Shrink(image.get(), kDivisor);
                SDL_Rect at{x, y, cellW, cellH};
                SDL_BlitSurface(image.get(), nullptr, page.get(), &at);
            } else {
                missing.push_back(scene + (image ? " (wrong size)" : " (no PNG)"));
                Outline(page.get(), x, y, cellW, cellH, 0xC8, 0x32, 0x2B);
            }
            Letter(page.get(), font.get(), scene.substr(scene.find('/') + 1), x, y + cellH + 3, kLabelColour);
        }
        char title[160];
        std::snprintf(title, sizeof title, "Turf scene pictures, page %zu of %zu", p + 1, pageCount);
        Letter(page.get(), headerFont.get(), title, margin, margin, kHeaderColour);
        // The number is not padded, so by name page 10 sorts before page 2; the returned list is
        // in page order.
        const std::filesystem::path path = prefix + std::to_string(p + 1) + ".png";
        if (IMG_SavePNG(page.get(), path.string().c_str()) != 0)
            throw std::runtime_error(path.string() + ": cannot be written: " + IMG_GetError());
        written.push_back(path);
    }
    return written;
}

} // namespace turf
