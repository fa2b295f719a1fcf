#include "platform/text/FontLibrary.h"
#include "platform/text/GlyphAtlas.h"
#include "platform/text/TextRenderer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Node.h"

#include <SDL.h>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace turf {
namespace {

const std::filesystem::path FONTS = std::filesystem::path(TURF_BINARY_DIR) / "content" / "fonts";
constexpr int WIDTH = 480;
constexpr int HEIGHT = 160;

// Text drawn by SDL's software renderer into a plain surface, its glyph pages small (64 pixels a
// side) so that a few words fill several of them.
struct GlyphCache : ::testing::Test {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<FontLibrary> fonts;
    std::unique_ptr<TextRenderer> text;
    Node node{"Label"};
    Label* label = nullptr;

    void SetUp() override {
        if (!std::filesystem::exists(FONTS / "sans.otf")) {
            GTEST_SKIP() << "the built fonts are missing: build turf_content first";
        }
        surface = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        fonts = std::make_unique<FontLibrary>(FONTS);
        text = std::make_unique<TextRenderer>(renderer, *fonts, 64);
        label = &node.Add<Label>();
        label->SetFontSize(40);
    }
    void TearDown() override {
        text.reset();
        fonts.reset();
        if (renderer) {
            SDL_DestroyRenderer(renderer);
        }
        if (surface) {
            SDL_FreeSurface(surface);
        }
    }

    // The label drawn alone on black, as pixels.
    std::vector<Uint32> Draw(TextRenderer& with) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        with.Draw(*label, SDL_FRect{0, 0, WIDTH, HEIGHT}, 1.0f, 1.0f);
        SDL_RenderFlush(renderer);
        const Uint32* px = static_cast<const Uint32*>(surface->pixels);
        return {px, px + WIDTH * HEIGHT};
    }
    // The same label drawn by a renderer of its own that never let anything go, and its pages.
    std::vector<Uint32> DrawFresh(std::size_t& pages) {
        FontLibrary freshFonts(FONTS);
        TextRenderer fresh(renderer, freshFonts, 64);
        label->LayoutCache().reset(); // laid out again with that renderer's fonts
        std::vector<Uint32> shown = Draw(fresh);
        pages = fresh.Atlas().PageCount();
        label->LayoutCache().reset();
        return shown;
    }
};

TEST_F(GlyphCache, ATextDrawsTheSameOnceItsPagesAndFontsWentAndCameBack) {
    label->SetText("Where is the money? <b>Friday</b>, or the docks burn.");
    const std::vector<Uint32> first = Draw(*text);
    ASSERT_GT(text->Atlas().PageCount(), GlyphAtlas::KEEP_PAGES); // the small pages are filled
    const std::size_t rendered = text->Atlas().RenderedCount();
    const std::size_t opened = fonts->OpenedCount();

    // Nothing drawn for a long while: every page and font goes.
    text->Trim(GlyphAtlas::LONG_REST + FontLibrary::LONG_REST);
    EXPECT_EQ(text->Atlas().PageCount(), 0u);
    EXPECT_EQ(fonts->OpenCount(), 0u);

    // Drawn again from the label's kept layout: the fonts reopen and the glyphs render again.
    EXPECT_EQ(Draw(*text), first);
    EXPECT_GT(text->Atlas().RenderedCount(), rendered);
    EXPECT_GT(fonts->OpenedCount(), opened);
}

// A text readied at every frame but not drawn (a still part of the screen kept as a picture) keeps
// its pages without a glyph rendered again; once they went, readying it renders them again.
TEST_F(GlyphCache, ATextReadiedEachFrameKeepsItsPagesAndIsRenderedAgainOnceTheyWent) {
    label->SetText("Vera and Doc wait.");
    const SDL_FRect box{0, 0, WIDTH, HEIGHT};
    text->Prepare(*label, box, 1.0f);
    const std::size_t pages = text->Atlas().PageCount();
    const std::size_t rendered = text->Atlas().RenderedCount();
    ASSERT_GT(pages, GlyphAtlas::KEEP_PAGES);
    ASSERT_LE(pages, GlyphAtlas::MAX_PAGES);
    double t = 0.0;
    for (; t < GlyphAtlas::REST * 3; t += 0.25) {
        text->Trim(t);
        text->Prepare(*label, box, 1.0f);
    }
    EXPECT_EQ(text->Atlas().PageCount(), pages);
    EXPECT_EQ(text->Atlas().RenderedCount(), rendered);

    text->Trim(t + GlyphAtlas::LONG_REST);
    EXPECT_EQ(text->Atlas().PageCount(), 0u);
    text->Prepare(*label, box, 1.0f);
    EXPECT_EQ(text->Atlas().PageCount(), pages);
    EXPECT_EQ(text->Atlas().RenderedCount(), 2 * rendered);
}

TEST_F(GlyphCache, PagesBeyondTheKeptFewGoOnceTheyRestAndThoseInUseStay) {
    GlyphAtlas& atlas = text->Atlas();
    const FontId font = fonts->Find("sans", false, false, 40);
    const std::u32string letters = U"ABCDEFGHIJ"; // more pages than are kept, fewer than the cap
    for (char32_t c : letters) {
        atlas.Get(font, c);
    }
    const std::size_t pages = atlas.PageCount();
    ASSERT_GT(pages, GlyphAtlas::KEEP_PAGES + 1);
    ASSERT_LE(pages, GlyphAtlas::MAX_PAGES);
    const int kept = atlas.Get(font, U'A').page;
    std::vector<int> pageOf;
    for (char32_t c : letters) {
        pageOf.push_back(atlas.Get(font, c).page);
    }

    // Within the rest nothing goes, however many pages there are.
    atlas.Trim(GlyphAtlas::REST / 2);
    EXPECT_EQ(atlas.PageCount(), pages);
    atlas.Get(font, U'A'); // drawn again meanwhile
    atlas.Trim(GlyphAtlas::REST * 1.2);
    EXPECT_EQ(atlas.PageCount(), GlyphAtlas::KEEP_PAGES);
    EXPECT_NE(atlas.Page(kept), nullptr);
    EXPECT_EQ(atlas.Get(font, U'A').page, kept);

    // A glyph of a page that went is rendered again onto a page that is there.
    std::size_t gone = 0;
    while (gone < letters.size() && atlas.Page(pageOf[gone]) != nullptr) {
        ++gone;
    }
    ASSERT_LT(gone, letters.size());
    const std::size_t rendered = atlas.RenderedCount();
    const GlyphAtlas::Entry again = atlas.Get(font, letters[gone]);
    EXPECT_EQ(atlas.RenderedCount(), rendered + 1);
    ASSERT_GE(again.page, 0);
    EXPECT_NE(atlas.Page(again.page), nullptr);
    EXPECT_LT(static_cast<std::size_t>(again.page), atlas.PageSlots());
}

// Pages filled with glyphs of many screens: past the cap a new set of pages is begun, the glyphs still
// drawn move onto it a few at a time, and the old pages go once nothing is drawn from them.
TEST_F(GlyphCache, PastTheCapTheGlyphsInUseMoveToNewPagesAndTheOldOnesGo) {
    GlyphAtlas& atlas = text->Atlas();
    std::vector<std::pair<FontId, char32_t>> glyphs;
    for (int size : {16, 18, 20, 22}) {
        const FontId font = fonts->Find("sans", false, false, size);
        for (char32_t c = U'a'; c <= U'z'; ++c) {
            glyphs.emplace_back(font, c);
        }
    }
    const auto drawAll = [&] {
        const std::size_t before = atlas.RenderedCount();
        for (const auto& [font, c] : glyphs) {
            EXPECT_GE(atlas.Get(font, c).page, 0);
        }
        return atlas.RenderedCount() - before;
    };
    drawAll();
    const std::size_t pages = atlas.PageCount();
    ASSERT_GT(pages, GlyphAtlas::MAX_PAGES);
    ASSERT_GT(glyphs.size(), 2u * GlyphAtlas::MOVES_PER_TRIM);

    double now = 0.25;
    std::size_t moved = 0;
    for (int look = 0; look < 3; ++look, now += 0.25) {
        atlas.Trim(now);
        const std::size_t step = drawAll();
        EXPECT_EQ(step, std::min<std::size_t>(GlyphAtlas::MOVES_PER_TRIM, glyphs.size() - moved))
            << "look " << look;
        moved += step;
    }
    EXPECT_EQ(moved, glyphs.size());
    atlas.Trim(now);
    EXPECT_EQ(drawAll(), 0u);            // all on the new set; no second one begun at once
    EXPECT_GT(atlas.PageCount(), pages); // both sets, for now
    // The old pages were last drawn from at the second look.
    atlas.Trim(0.5 + GlyphAtlas::REST);
    EXPECT_EQ(atlas.PageCount(), pages);
    EXPECT_EQ(drawAll(), 0u);
}

// A change of language: the old text's pages go while the new one is drawn, their places are taken by
// the new glyphs, and what shows is what a renderer that never let anything go draws.
TEST_F(GlyphCache, ALanguageChangeLeavesNoGlyphOfTheOldTextBehind) {
    label->SetText("The boss wants five hundred by Friday.");
    Draw(*text);
    label->SetText("Der Boss will bis Freitag fünfhundert. Größe!");
    std::vector<Uint32> shown;
    for (double t = 0.25; t <= GlyphAtlas::REST * 2; t += 0.25) {
        text->Trim(t);
        shown = Draw(*text);
    }
    std::size_t freshPages = 0;
    EXPECT_EQ(shown, DrawFresh(freshPages));
    // The new text's pages, and a couple more holding letters both texts share beside old ones.
    EXPECT_LE(text->Atlas().PageCount(), freshPages + 2);
}

TEST_F(GlyphCache, FontsBeyondTheKeptFewCloseOnceTheyRestAndThoseInUseStayOpen) {
    constexpr int SIZES = static_cast<int>(FontLibrary::KEEP_OPEN) + 8;
    for (int size = 20; size < 20 + SIZES; ++size) {
        const FontId id = fonts->Find("serif", false, false, size);
        ASSERT_NE(fonts->Font(id), nullptr);
        fonts->RenderedFrom(id); // drawn with, as a screen's sizes are
    }
    fonts->Trim(FontLibrary::REST / 2);
    EXPECT_EQ(fonts->OpenCount(), static_cast<std::size_t>(SIZES)); // all in use a moment ago
    fonts->Get("serif", false, false, 20);                          // a size the screen still uses
    fonts->Trim(FontLibrary::REST * 1.2);
    EXPECT_EQ(fonts->OpenCount(), FontLibrary::KEEP_OPEN);
    const std::size_t opened = fonts->OpenedCount();
    fonts->Get("serif", false, false, 20);
    EXPECT_EQ(fonts->OpenedCount(), opened); // still open

    // A size closed comes back under the same id, so laid-out texts keep their font.
    const FontId id = fonts->Find("serif", false, false, 21 + SIZES / 2);
    fonts->Trim(FontLibrary::REST * 1.2 + FontLibrary::LONG_REST);
    EXPECT_EQ(fonts->OpenCount(), 0u);
    EXPECT_NE(fonts->Font(id), nullptr);
    EXPECT_EQ(fonts->Find("serif", false, false, 21 + SIZES / 2), id);
    EXPECT_EQ(fonts->OpenCount(), 1u);
}

// A text fitted to its box measures at several sizes and is drawn at one: the sizes only measured
// close soon after, the one drawn stays.
TEST_F(GlyphCache, SizesAFittingOnlyMeasuredCloseSoonAndTheOneDrawnStays) {
    label->SetText("Gather the crew first");
    for (float size : {60.0f, 56.0f, 52.0f}) {
        label->SetFontSize(size);
        text->LayoutFor(*label, WIDTH, HEIGHT, 1.0f);
    }
    Draw(*text);
    EXPECT_EQ(fonts->OpenCount(), 3u);
    text->Trim(text->DrawingSeconds() + FontLibrary::MEASURED_REST);
    EXPECT_EQ(fonts->OpenCount(), 1u);
    label->SetFontSize(60.0f); // fitted again later: that size opens again
    Draw(*text);
    EXPECT_EQ(fonts->OpenCount(), 2u);
}

} // namespace
} // namespace turf
