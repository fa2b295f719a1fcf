#include "platform/assets/AssetLoader.h"
#include "platform/layout/LayoutLoader.h"
#include "platform/render/SoftwareCanvas.h"
#include "platform/render/UiRenderer.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/TextLayout.h"
#include "platform/text/TextRenderer.h"
#include "platform/ui/Group.h"
#include "platform/ui/Label.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Node.h"
#include "platform/ui/Picture.h"
#include "platform/ui/ScrollView.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace turf {
namespace {

const std::filesystem::path FONTS = std::filesystem::path(TURF_BINARY_DIR) / "content" / "fonts";

// Draws into a plain surface with SDL's software renderer: no window, no display.
struct Canvas : ::testing::Test {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::filesystem::path content;
    std::unique_ptr<AssetLoader> assets;
    std::unique_ptr<FontLibrary> fonts;
    std::unique_ptr<TextRenderer> text;
    std::unique_ptr<UiRenderer> ui;
    Node root{"Surface"};

    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 108, 192, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        content = std::filesystem::temp_directory_path() / ("turf_render_" + std::to_string(::getpid()));
        std::filesystem::create_directories(content / "art" / "ui");
        // Two 4×4 pictures: a green one carrying the label "C01E02" and a blue one without.
        for (auto [name, colour] : {std::pair{"ui/green", 0xFF00FF00u}, std::pair{"ui/blue", 0xFF0000FFu}}) {
            SDL_Surface* px = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
            SDL_FillRect(px, nullptr, colour);
            IMG_SavePNG(px, (content / "art" / (std::string(name) + ".png")).c_str());
            SDL_FreeSurface(px);
        }
        std::ofstream(content / "art" / "assets.json")
            << R"({"pictures": [{"name": "ui/green", "size": [4, 4], "labels": ["C01E02"]}, {"name": "ui/blue", "size": [4, 4]}]})";
        assets = std::make_unique<AssetLoader>(renderer, content);
        fonts = std::make_unique<FontLibrary>(FONTS);
        text = std::make_unique<TextRenderer>(renderer, *fonts);
        ui = std::make_unique<UiRenderer>(renderer, *assets, *text);
        ui->SetOutputSize(108, 192); // a tenth of the design surface
        root.Rect().SetSizeDelta({1080, 1920});
        root.Rect().SetAnchoredPosition({540, 960});
    }
    void TearDown() override {
        root.ClearChildren();
        ui.reset();
        text.reset();
        fonts.reset();
        assets.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        std::filesystem::remove_all(content);
    }
    // A node placed by its lower-left corner on the design surface.
    Node& Box(Node& parent, const std::string& name, Rect r) {
        Node& n = parent.AddChild(name);
        n.Rect().SetAnchors({0, 0}, {0, 0});
        n.Rect().SetPivot({0, 0});
        const Rect p = parent.Rect().WorldRect();
        n.Rect().SetAnchoredPosition({r.x - p.x, r.y - p.y});
        n.Rect().SetSizeDelta({r.width, r.height});
        return n;
    }
    // The pixel at design point (x, y), as 0xRRGGBB.
    Uint32 At(float x, float y) {
        const int px = static_cast<int>(x / 10.0f);
        const int py = static_cast<int>((1920.0f - y) / 10.0f);
        const Uint32 v = static_cast<Uint32*>(surface->pixels)[py * surface->pitch / 4 + px];
        return v & 0xFFFFFFu;
    }
    static int Red(Uint32 c) { return static_cast<int>((c >> 16) & 0xFF); }
};

TEST_F(Canvas, PicturesFadeWithTheirGroupsAndMasksClipTheirChildren) {
    Node& faded = Box(root, "Faded", {0, 0, 500, 500});
    faded.Add<Picture>().SetColor({1, 0, 0, 0.5f});
    Node& group = Box(root, "Group", {500, 0, 500, 500});
    group.Add<Group>().SetOpacity(0.5f);
    Node& inner = Box(group, "Inner", {500, 0, 500, 500});
    inner.Add<Picture>().SetColor({1, 0, 0, 0.5f});
    Node& mask = Box(root, "Mask", {0, 1000, 300, 300});
    mask.Add<Mask>();
    Box(mask, "Wide", {0, 1000, 1000, 300}).Add<Picture>().SetColor(Color::FromBytes(255, 255, 255));
    Box(root, "Sprite", {0, 1500, 200, 200}).Add<Picture>("ui/green");
    Box(root, "Missing", {500, 1500, 200, 200}).Add<Picture>("ui/none");
    ui->Draw(root);
    EXPECT_NEAR(Red(At(250, 250)), 128, 2);
    EXPECT_NEAR(Red(At(750, 250)), 64, 2);
    EXPECT_EQ(At(150, 1150), 0xFFFFFFu); // inside the mask
    EXPECT_EQ(At(650, 1150), 0x000000u); // the same picture, outside the mask
    EXPECT_EQ(At(100, 1600), 0x00FF00u);
    EXPECT_NE(At(600, 1600), 0x000000u); // a missing picture still shows, as a placeholder
}

// The pixels a frame fills (what a software GL's frame costs): an opaque picture over the whole
// surface, a translucent block over half of it, and a wide block of which its mask lets a third show.
TEST_F(Canvas, AFrameCountsThePixelsItFillsAndBlendsWithinItsClips) {
    Box(root, "Backdrop", {0, 0, 1080, 1920}).Add<Picture>("ui/green");
    Box(root, "Dim", {0, 0, 1080, 960}).Add<Picture>().SetColor({0, 0, 0, 0.5f});
    Node& mask = Box(root, "Mask", {0, 1000, 360, 192});
    mask.Add<Mask>();
    Box(mask, "Wide", {0, 1000, 1080, 192}).Add<Picture>().SetColor(Color::FromBytes(255, 255, 255));
    Box(root, "HalfOff", {540, 1824, 1080, 192}).Add<Picture>().SetColor({1, 1, 1, 0.5f});
    ui->Draw(root);
    EXPECT_NEAR(ui->FilledOutputs(), 1.0 + 0.5 + 0.1 / 3.0 + 0.025, 1e-3);
    EXPECT_NEAR(ui->BlendedOutputs(), 0.5 + 0.025, 1e-3);
}

// A window over the whole surface (the story log over its screen) leaves the screen under it undrawn,
// unless the window shows it through: faded, or only part of the surface; the rows of a scrolled
// list outside its window are left out too.
TEST_F(Canvas, WhatAnOpaqueWindowOrAScrollViewsClipHidesIsNotDrawn) {
    Node& screen = Box(root, "Screen", {0, 0, 1080, 1920});
    screen.Add<Picture>().SetColor(Color::FromBytes(255, 0, 0));
    Box(screen, "Button", {100, 100, 200, 200}).Add<Picture>("ui/green");
    Node& window = Box(root, "Window", {0, 0, 1080, 1920});
    window.Add<Picture>().SetColor(Color::FromBytes(0, 0, 255));
    Group& fade = window.Add<Group>();
    Node& list = Box(window, "List", {0, 1000, 1080, 400});
    list.Add<ScrollView>();
    Box(list, "Shown", {0, 1100, 1080, 200}).Add<Picture>().SetColor(Color::FromBytes(255, 255, 255));
    Box(list, "Below", {0, 600, 1080, 200}).Add<Picture>().SetColor(Color::FromBytes(255, 255, 255));

    ui->Draw(root);
    EXPECT_EQ(ui->DrawnCount(), 2u) << "the window and the one row in its list";
    EXPECT_EQ(At(200, 200), 0x0000FFu);
    EXPECT_EQ(At(500, 1200), 0xFFFFFFu);

    struct Case {
        const char* what;
        float opacity;
        Rect windowBox;
    };
    for (const Case& c : {Case{"faded in halfway", 0.5f, {0, 0, 1080, 1920}},
                          Case{"short of the top", 1.0f, {0, 0, 1080, 1900}}}) {
        fade.SetOpacity(c.opacity);
        window.Rect().SetSizeDelta({c.windowBox.width, c.windowBox.height});
        window.Rect().SetAnchoredPosition({c.windowBox.x, c.windowBox.y});
        ui->Draw(root);
        EXPECT_EQ(ui->DrawnCount(), 4u) << c.what;
    }
    EXPECT_EQ(At(500, 1910), 0xFF0000u) << "the screen shows above the window";
}

TEST_F(Canvas, TheDesignSurfaceIsLetterboxedInAWideOutput) {
    ui->SetOutputSize(216, 192); // twice as wide: bars left and right
    EXPECT_FLOAT_EQ(ui->Scale(), 0.1f);
    EXPECT_FLOAT_EQ(ui->Origin().x, 54.0f);
    const Vec2 middle = ui->ToDesign(108.0f, 96.0f);
    EXPECT_FLOAT_EQ(middle.x, 540.0f);
    EXPECT_FLOAT_EQ(middle.y, 960.0f);
    const SDL_FRect top = ui->ToPixels({0, 1820, 1080, 100});
    EXPECT_FLOAT_EQ(top.y, 0.0f);
    EXPECT_FLOAT_EQ(top.x, 54.0f);
}

// A phone taller than 9:16 gets a taller surface that fills it; a wide output, or one taller than the
// tallest surface, gets bars.
TEST_F(Canvas, ATallPortraitOutputMakesTheSurfaceTallerInsteadOfBarringIt) {
    struct Case {
        int width, height;
        float surfaceHeight, originY;
    };
    for (const Case c : {Case{1080, 1920, 1920, 0}, Case{1080, 2340, 2340, 0}, Case{1440, 2560, 1920, 0},
                         Case{390, 844, 2337, 0.0f}, Case{1200, 1600, 1920, 0}, Case{1080, 3000, 2700, 150}}) {
        ui->SetOutputSize(c.width, c.height);
        EXPECT_FLOAT_EQ(ui->DesignHeight(), c.surfaceHeight) << c.width << "x" << c.height;
        EXPECT_NEAR(ui->Origin().y, c.originY, 0.5f) << c.width << "x" << c.height;
        // The top of the surface is the top of the output (below any bar), its foot the foot.
        const SDL_FRect top = ui->ToPixels({0, c.surfaceHeight - 100, 1080, 100});
        EXPECT_NEAR(top.y, c.originY, 0.5f) << c.width << "x" << c.height;
        const Vec2 foot = ui->ToDesign(static_cast<float>(c.width) / 2, static_cast<float>(c.height) - ui->Origin().y);
        EXPECT_NEAR(foot.y, 0.0f, 0.01f) << c.width << "x" << c.height;
    }
}

TEST_F(Canvas, PicturesLoadOnceByNameOrLabelAndGoWhenReleased) {
    PictureHandle a = assets->Load("ui/blue");
    PictureHandle b = assets->Load("ui/blue");
    EXPECT_TRUE(a && b);
    EXPECT_EQ(assets->FileLoads(), 1u);
    auto episode = assets->LoadLabel("C01E02");
    ASSERT_EQ(episode.size(), 1u);
    EXPECT_TRUE(assets->IsLoaded("ui/green"));
    assets->Release(episode);
    EXPECT_FALSE(assets->IsLoaded("ui/green"));
    assets->Release(a);
    assets->Release(a); // twice: ignored
    EXPECT_TRUE(assets->IsLoaded("ui/blue"));
    assets->Release(b);
    EXPECT_FALSE(assets->IsLoaded("ui/blue"));
    EXPECT_FALSE(assets->Load("../../etc/passwd")); // only names in the index are read
    EXPECT_TRUE(assets->LoadLabel("C09E09").empty());

    // Decoded side by side, each still once.
    const std::size_t reads = assets->FileLoads();
    assets->Prefetch({"ui/green", "ui/blue", "ui/green", "ui/none"});
    EXPECT_TRUE(assets->IsLoaded("ui/green") && assets->IsLoaded("ui/blue"));
    EXPECT_EQ(assets->FileLoads(), reads + 2);
    EXPECT_NE(assets->Texture("ui/green"), nullptr);
    EXPECT_EQ(assets->FileLoads(), reads + 2);
}

TEST_F(Canvas, PicturesLoadInTheBackgroundAndGoWithTheirHandles) {
    auto settle = [&] {
        for (int i = 0; i < 500 && assets->DecodingCount() > 0; ++i) {
            assets->Update();
            SDL_Delay(2);
        }
    };
    // Handles at once for the listed pictures; textures once decoded, each file read once.
    std::vector<PictureHandle> both = assets->LoadInBackground({"ui/green", "ui/blue", "ui/none"});
    EXPECT_EQ(both.size(), 2u);
    settle();
    EXPECT_TRUE(assets->IsLoaded("ui/green") && assets->IsLoaded("ui/blue"));
    EXPECT_EQ(assets->FileLoads(), 2u);
    // Asked again while loaded: no second read; the pictures go with the last handle.
    std::vector<PictureHandle> again = assets->LoadInBackground({"ui/blue"});
    EXPECT_EQ(assets->FileLoads(), 2u);
    assets->Release(both);
    EXPECT_FALSE(assets->IsLoaded("ui/green"));
    EXPECT_TRUE(assets->IsLoaded("ui/blue"));
    assets->Release(again);
    EXPECT_FALSE(assets->IsLoaded("ui/blue"));

    // Let go while still decoding: dropped once decoded.
    assets->Release(assets->LoadInBackground({"ui/green"}));
    settle();
    EXPECT_FALSE(assets->IsLoaded("ui/green"));

    // Drawn or loaded while decoding: waited for, and still owned by its background handle.
    std::vector<PictureHandle> drawn = assets->LoadInBackground({"ui/blue"});
    EXPECT_NE(assets->Texture("ui/blue"), nullptr);
    PictureHandle loaded = assets->Load("ui/blue");
    EXPECT_EQ(assets->DecodingCount(), 0u);
    assets->Release(drawn);
    EXPECT_TRUE(assets->IsLoaded("ui/blue"));
    assets->Release(loaded);
    EXPECT_FALSE(assets->IsLoaded("ui/blue"));
}

TEST_F(Canvas, LargePicturesAreKeptAtTheSizeShownAndReadAgainSharperWhenTheOutputGrows) {
    // A background-sized green picture besides the small ones.
    std::filesystem::create_directories(content / "art" / "bg");
    SDL_Surface* px = SDL_CreateRGBSurfaceWithFormat(0, 1024, 1024, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(px, nullptr, 0xFF00FF00u);
    IMG_SavePNG(px, (content / "art" / "bg" / "big.png").c_str());
    SDL_FreeSurface(px);
    std::ofstream(content / "art" / "assets.json")
        << R"({"pictures": [{"name": "bg/big", "size": [1024, 1024]}, {"name": "ui/blue", "size": [4, 4]}]})";
    ui.reset();
    assets = std::make_unique<AssetLoader>(renderer, content);
    ui = std::make_unique<UiRenderer>(renderer, *assets, *text);
    ui->SetOutputSize(108, 192);

    Box(root, "Big", {0, 0, 400, 400}).Add<Picture>("bg/big");
    Box(root, "Small", {500, 0, 400, 400}).Add<Picture>("ui/blue");
    PictureHandle episode = assets->Load("bg/big");
    ui->Draw(root); // a tenth of the design size: a quarter of the big one is kept, the small one whole
    EXPECT_EQ(assets->Size("bg/big").x, 1024); // as rasterised
    EXPECT_EQ(assets->TextureSize("bg/big").x, 256);
    EXPECT_EQ(assets->TextureSize("ui/blue").x, 4);
    EXPECT_EQ(At(100, 100), 0x00FF00u);
    const std::size_t reads = assets->FileLoads();

    ui->SetOutputSize(1080, 1920);
    EXPECT_TRUE(assets->NeedsLoading("bg/big"));
    EXPECT_FALSE(assets->NeedsLoading("ui/blue"));
    ui->Draw(root);
    EXPECT_EQ(assets->FileLoads(), reads + 1);
    EXPECT_EQ(assets->TextureSize("bg/big").x, 1024);
    ui->SetOutputSize(108, 192); // smaller again: the sharper one does
    ui->Draw(root);
    EXPECT_EQ(assets->FileLoads(), reads + 1);
    EXPECT_EQ(At(100, 100), 0x00FF00u);
    // The handle taken before it was read again still owns it.
    assets->Release(episode);
    EXPECT_FALSE(assets->IsLoaded("bg/big"));
}

// Screens left behind must not add up over a game: a large picture drawn without a handle rests once
// it is no longer drawn, and only the most recently drawn within the budget stay; small ones and held
// ones stay whatever is drawn.
TEST_F(Canvas, LargePicturesNoLongerDrawnGoButTheLastWithinTheBudget) {
    std::filesystem::create_directories(content / "art" / "bg");
    for (const char* name : {"bg/a", "bg/b", "bg/c", "bg/held"}) {
        SDL_Surface* px = SDL_CreateRGBSurfaceWithFormat(0, 1024, 1024, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(px, nullptr, 0xFF00FF00u);
        IMG_SavePNG(px, (content / "art" / (std::string(name) + ".png")).c_str());
        SDL_FreeSurface(px);
    }
    std::ofstream(content / "art" / "assets.json")
        << R"({"pictures": [{"name": "bg/a", "size": [1024, 1024]}, {"name": "bg/b", "size": [1024, 1024]},)"
        << R"({"name": "bg/c", "size": [1024, 1024]}, {"name": "bg/held", "size": [1024, 1024]},)"
        << R"({"name": "ui/blue", "size": [4, 4]}]})";
    ui.reset();
    assets = std::make_unique<AssetLoader>(renderer, content);
    ui = std::make_unique<UiRenderer>(renderer, *assets, *text);
    ui->SetOutputSize(1080, 1920); // kept whole: 4 MB each, so one fits the resting budget
    static_assert(AssetLoader::RESTING_BUDGET_BYTES >= 4u << 20 && AssetLoader::RESTING_BUDGET_BYTES < 8u << 20);

    Picture& background = Box(root, "Background", {0, 0, 400, 400}).Add<Picture>("bg/a");
    Node& small = Box(root, "Small", {500, 0, 100, 100});
    small.Add<Picture>("ui/blue");
    const PictureHandle held = assets->Load("bg/held");
    ui->Draw(root);
    small.SetActive(false);
    background.SetSprite("bg/b");
    ui->Draw(root);
    EXPECT_TRUE(assets->IsLoaded("bg/a")) << "the last one left fits the budget";
    background.SetSprite("bg/c");
    ui->Draw(root);
    ui->Draw(root);
    EXPECT_FALSE(assets->IsLoaded("bg/a")) << "the oldest goes beyond the budget";
    EXPECT_TRUE(assets->IsLoaded("bg/b"));
    EXPECT_TRUE(assets->IsLoaded("bg/c"));
    EXPECT_TRUE(assets->IsLoaded("ui/blue")) << "small pictures stay";
    EXPECT_TRUE(assets->IsLoaded("bg/held")) << "a handle keeps it, drawn or not";

    // Shown again, it is read again and drawn.
    const std::size_t reads = assets->FileLoads();
    background.SetSprite("bg/a");
    ui->Draw(root);
    EXPECT_EQ(assets->FileLoads(), reads + 1);
    EXPECT_TRUE(assets->IsLoaded("bg/a"));
    EXPECT_FALSE(assets->IsLoaded("bg/b")) << "c was drawn after it";
    assets->Release(held);
    EXPECT_FALSE(assets->IsLoaded("bg/held"));

    // Within the budget, a picture rests only so long, even while nothing is drawn.
    assets->SetRestingTime(std::chrono::milliseconds(30));
    ui->Draw(root);
    ASSERT_TRUE(assets->IsLoaded("bg/c"));
    SDL_Delay(60);
    assets->Update();
    EXPECT_FALSE(assets->IsLoaded("bg/c"));
    EXPECT_TRUE(assets->IsLoaded("bg/a")) << "on show";
}

TEST_F(Canvas, ANineSlicedFrameKeepsItsBordersWhateverTheSizeOfItsBox) {
    // A 400x400 frame: a red border 100 wide around a green middle (kept at a tenth, as shown).
    SDL_Surface* px = SDL_CreateRGBSurfaceWithFormat(0, 400, 400, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(px, nullptr, 0xFFFF0000u);
    const SDL_Rect middle{100, 100, 200, 200};
    SDL_FillRect(px, &middle, 0xFF00FF00u);
    IMG_SavePNG(px, (content / "art" / "ui" / "frame.png").c_str());
    SDL_FreeSurface(px);
    std::ofstream(content / "art" / "assets.json")
        << R"({"pictures": [{"name": "ui/frame", "size": [400, 400]}]})";
    ui.reset();
    assets = std::make_unique<AssetLoader>(renderer, content);
    ui = std::make_unique<UiRenderer>(renderer, *assets, *text);
    ui->SetOutputSize(108, 192);

    // Stretched, the border of a 1000-wide box would be 250 wide; sliced it stays 100.
    Box(root, "Stretched", {0, 0, 1000, 600}).Add<Picture>("ui/frame");
    Box(root, "Sliced", {0, 700, 1000, 1000}).Add<Picture>("ui/frame").SetSliceBorders({100, 100, 100, 100});
    // A box smaller than its two borders: they shrink together, no middle, nothing drawn outside.
    Box(root, "Tiny", {0, 1750, 100, 100}).Add<Picture>("ui/frame").SetSliceBorders({100, 100, 100, 100});
    ui->Draw(root);
    EXPECT_EQ(Red(At(175, 300)), 255);
    EXPECT_EQ(At(175, 1200), 0x00FF00u); // inside the sliced border
    EXPECT_EQ(At(50, 1200), 0xFF0000u);  // the left border
    EXPECT_EQ(At(500, 1650), 0xFF0000u); // the top border, along the stretched edge
    EXPECT_EQ(At(500, 1200), 0x00FF00u);
    EXPECT_EQ(At(50, 1800), 0xFF0000u);
    EXPECT_EQ(At(150, 1800), 0x000000u);
}

struct Text : Canvas {
    void SetUp() override {
        Canvas::SetUp();
        if (!std::filesystem::exists(FONTS / "sans.otf")) {
            GTEST_SKIP() << "the built fonts are missing: build turf_content first";
        }
    }
};

TEST_F(Text, ParagraphsWrapAtSpacesAlignAndKeepStyledRuns) {
    Node& n = Box(root, "Label", {0, 0, 1000, 800});
    Label& label =
        n.Add<Label>("The boss wants <style=CGOLD>five hundred</style> by Friday, or else the docks burn.");
    label.SetFontSize(60);
    const TextLayout& wide = text->LayoutFor(label, 1000, 800, 1.0f);
    EXPECT_EQ(wide.lines.size(), 2u);
    const TextLayout narrow = TextLayouter::Layout(label, *fonts, 400, 800, 1.0f);
    EXPECT_GT(narrow.lines.size(), 3u);
    const std::u32string plain = RichText::DecodeUtf8(label.PlainText());
    for (const LaidLine& line : narrow.lines) {
        EXPECT_LE(line.width, 400.0f);
        // Lines break after a space: never inside a word.
        if (line.first > 0) {
            EXPECT_EQ(plain[static_cast<std::size_t>(line.first - 1)], U' ');
        }
    }
    // "five" is gold, "boss" is the label's colour.
    const auto five = plain.find(U"five");
    EXPECT_EQ(narrow.glyphs[five].color, TextStyles::Shared().Find("CGOLD")->color);
    EXPECT_FALSE(narrow.glyphs[plain.find(U"boss")].color.has_value());

    label.SetAlign(TextAlign::Center);
    const TextLayout centred = TextLayouter::Layout(label, *fonts, 1000, 800, 1.0f);
    const LaidLine& last = centred.lines.back();
    const float left = centred.glyphs[static_cast<std::size_t>(last.first)].x;
    EXPECT_NEAR(left, (1000.0f - last.width) * 0.5f, 1.0f);
}

TEST_F(Text, TypingRevealsLaidOutGlyphsWithoutLayingOutAgain) {
    Node& n = Box(root, "Label", {0, 0, 1000, 800});
    Label& label = n.Add<Label>("Où est l’argent? Straße, Größe, mañana, coração.");
    ui->Draw(root);
    const std::size_t layouts = text->LayoutCount();
    const std::size_t glyphs = text->Atlas().GlyphCount();
    const std::vector<LaidGlyph> before = label.LayoutCache()->glyphs;
    for (int shown = 0; shown <= label.GlyphCount(); ++shown) {
        label.SetVisibleGlyphs(shown);
        label.SetRevealSubstitutes(shown > 2 ? U"XY" : U"");
        ui->Draw(root);
    }
    EXPECT_EQ(text->LayoutCount(), layouts);
    EXPECT_EQ(label.LayoutCache()->glyphs.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(label.LayoutCache()->glyphs[i].x, before[i].x); // nothing moved while typing
    }
    EXPECT_GE(text->Atlas().GlyphCount(), glyphs); // substitutes rendered once each, at most
    label.SetText("Another text");
    ui->Draw(root);
    EXPECT_EQ(text->LayoutCount(), layouts + 1);
}

TEST_F(Text, GlyphsShareAtlasPagesAndAHugeOneGetsAPageOfItsOwn) {
    const FontId small = fonts->Find("sans", false, false, 40);
    const FontId huge = fonts->Find("display", false, false, 512);
    ASSERT_TRUE(small && huge);
    GlyphAtlas& atlas = text->Atlas();
    const GlyphAtlas::Entry a = atlas.Get(small, U'a');
    const GlyphAtlas::Entry b = atlas.Get(small, U'b');
    EXPECT_EQ(a.page, b.page);
    EXPECT_TRUE(SDL_RectEquals(&atlas.Get(small, U'a').rect, &a.rect)); // rendered once
    const GlyphAtlas::Entry w = atlas.Get(huge, U'W');
    ASSERT_GE(w.page, 0);
    EXPECT_NE(w.page, a.page);
    EXPECT_GE(atlas.PageSize(w.page), w.rect.h);
    // Small glyphs keep filling the shared page.
    EXPECT_EQ(atlas.Get(small, U'c').page, a.page);
}

// The sample layout at several portrait sizes: drawn whole, letterboxed where the shape differs.
TEST(SoftwareCanvasTest, DrawsTheSampleLayoutAtSeveralPortraitSizes) {
    const std::filesystem::path content = std::filesystem::path(TURF_BINARY_DIR) / "content";
    if (!std::filesystem::exists(content / "screens" / "demo.json")) {
        GTEST_SKIP() << "the built content is missing: build turf_content first";
    }
    auto loader = LayoutLoader::Create();
    for (auto [w, h] : {std::pair{540, 960}, std::pair{720, 1600}, std::pair{600, 800}}) {
        Layout layout = loader->Load(content / "screens" / "demo.json");
        Node surface("Surface");
        surface.Rect().SetSizeDelta({1080, 1920});
        surface.Rect().SetAnchoredPosition({540, 960});
        surface.AddChild(layout.TakeRoot());
        SoftwareCanvas canvas(w, h, content);
        canvas.Draw(surface);
        const float scale = std::min(w / 1080.0f, h / 1920.0f);
        const int barTop = static_cast<int>((h - 1920.0f * scale) / 2.0f);
        const int barLeft = static_cast<int>((w - 1080.0f * scale) / 2.0f);
        EXPECT_NE(canvas.Pixel(w / 2, h / 2), Color::Black()) << w << "x" << h; // the background shows
        if (barTop > 2) {
            EXPECT_EQ(canvas.Pixel(w / 2, barTop / 2), Color::Black()) << w << "x" << h;
        }
        if (barLeft > 2) {
            EXPECT_EQ(canvas.Pixel(barLeft / 2, h / 2), Color::Black()) << w << "x" << h;
        }
    }
}


// Frames drawn over the picture kept of the still bottom of earlier frames look exactly as frames
// drawn whole: a still backdrop, a label and a clipped picture under a box moving every frame, then a
// label written anew in letters not drawn before (the glyph page grows), a clip changed, a picture
// read again from a changed file, the background changed; the loop resting between frames.
TEST_F(Text, FramesDrawnOverTheKeptStillBottomMatchFramesDrawnWhole) {
    const std::filesystem::path swap = content / "art" / "ui" / "green.png";
    const auto writeSwap = [&](Uint32 colour) {
        SDL_Surface* px = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(px, nullptr, colour);
        IMG_SavePNG(px, swap.c_str());
        SDL_FreeSurface(px);
    };
    constexpr int FRAMES = 16;
    const std::size_t bytes = static_cast<std::size_t>(surface->pitch) * static_cast<std::size_t>(surface->h);
    const auto play = [&](bool caching, std::vector<std::vector<unsigned char>>& shots, double& cached) {
        writeSwap(0xFF00FF00u);
        root.ClearChildren();
        ui->SetCaching(caching);
        ui->SetBackground(Color::Black());
        Box(root, "Backdrop", {0, 0, 1080, 1920}).Add<Picture>().SetColor(Color::FromBytes(40, 60, 90));
        Box(root, "Map", {0, 0, 1080, 1920}).Add<Picture>().SetColor({0.2f, 0.5f, 0.3f, 0.4f});
        Node& labelNode = Box(root, "Heading", {40, 1500, 1000, 300});
        Label& label = labelNode.Add<Label>("Week 3");
        label.SetFontSize(120);
        Node& mask = Box(root, "Mask", {0, 600, 700, 500});
        mask.Add<Mask>();
        Box(mask, "Inside", {100, 500, 900, 700}).Add<Picture>().SetColor({1.0f, 0.8f, 0.2f, 0.7f});
        PictureHandle held = assets->Load("ui/green");
        Box(root, "Swapped", {700, 100, 300, 300}).Add<Picture>("ui/green").SetColor({1, 1, 1, 0.9f});
        Node& moving = Box(root, "Moving", {0, 200, 300, 300});
        moving.Add<Picture>().SetColor({1.0f, 1.0f, 1.0f, 0.5f});
        cached = 0.0;
        shots.clear();
        for (int frame = 0; frame < FRAMES; ++frame) {
            // The loop rests before frames 3 and 9; frame 13 is frame 12 drawn again.
            const int step = frame == 13 ? 12 : frame;
            moving.Rect().SetAnchoredPosition({static_cast<float>(step * 37 % 800), 200.0f + step * 50.0f});
            if (frame == 3 || frame == 9) {
                ui->Rest();
            }
            if (frame == 5) {
                label.SetText("Zugzwang ÄÖÜ");
            } else if (frame == 8) {
                mask.Rect().SetSizeDelta({500, 400});
            } else if (frame == 11) {
                const std::size_t reads = assets->FileLoads();
                writeSwap(0xFF0000FFu);
                assets->Release(held);
                held = assets->Load("ui/green");
                EXPECT_EQ(assets->FileLoads(), reads + 1) << "the picture is read again";
            } else if (frame == 14) {
                ui->SetBackground(Color::FromBytes(10, 10, 10));
            }
            ui->Draw(root);
            cached += ui->CachedOutputs();
            const auto* pixels = static_cast<const unsigned char*>(surface->pixels);
            shots.emplace_back(pixels, pixels + bytes);
        }
        assets->Release(held);
    };
    std::vector<std::vector<unsigned char>> withCache, whole;
    double cachedWith = 0.0, cachedWhole = 0.0;
    play(true, withCache, cachedWith);
    EXPECT_TRUE(ui->HoldsCache());
    play(false, whole, cachedWhole);
    EXPECT_GT(cachedWith, 4.0) << "most frames were drawn over the kept bottom";
    EXPECT_EQ(cachedWhole, 0.0);
    EXPECT_FALSE(ui->HoldsCache());
    for (int frame = 0; frame < FRAMES; ++frame) {
        EXPECT_TRUE(withCache[frame] == whole[frame]) << "frame " << frame << " differs";
    }
    // A turn of the loop that draws nothing lets the kept picture go.
    ui->SetCaching(true);
    for (int frame = 0; frame < 4; ++frame) {
        ui->Draw(root);
    }
    EXPECT_TRUE(ui->HoldsCache());
    ui->Rest();
    EXPECT_FALSE(ui->HoldsCache());
}

// A veil fading in over the whole still screen is folded into the copy of the kept picture: the same
// colours, to a unit of rounding, as the veil drawn over the screen.
TEST_F(Canvas, AVeilFadingInOverTheKeptScreenLooksAsWhenDrawnOverIt) {
    Box(root, "Screen", {0, 0, 1080, 1920}).Add<Picture>("ui/green");
    Box(root, "Map", {0, 0, 1080, 1920}).Add<Picture>().SetColor({0.2f, 0.5f, 0.3f, 0.4f});
    Box(root, "Row", {0, 900, 1080, 300}).Add<Picture>().SetColor({0.9f, 0.3f, 0.1f, 0.6f});
    Picture& veil = Box(root, "Veil", {0, 0, 1080, 1920}).Add<Picture>();
    Node& window = Box(root, "Window", {200, 600, 680, 700});
    window.Add<Picture>().SetColor(Color::FromBytes(30, 40, 200));
    constexpr int FRAMES = 10;
    const std::size_t bytes = static_cast<std::size_t>(surface->pitch) * static_cast<std::size_t>(surface->h);
    std::vector<std::vector<unsigned char>> shots[2];
    for (const bool caching : {true, false}) {
        ui->SetCaching(caching);
        for (int frame = 0; frame < FRAMES; ++frame) {
            veil.SetColor(Color::FromBytes(7, 9, 15, static_cast<std::uint8_t>(frame * 20)));
            window.Rect().SetSizeDelta({400.0f + frame * 30.0f, 500.0f + frame * 20.0f});
            ui->Draw(root);
            const auto* pixels = static_cast<const unsigned char*>(surface->pixels);
            shots[caching ? 0 : 1].emplace_back(pixels, pixels + bytes);
        }
        if (caching) {
            EXPECT_GT(ui->CachedOutputs(), 1.9) << "the screen under the veil came from the kept picture";
        }
    }
    for (int frame = 0; frame < FRAMES; ++frame) {
        int worst = 0;
        for (std::size_t i = 0; i < bytes; ++i) {
            worst = std::max(worst, std::abs(shots[0][frame][i] - shots[1][frame][i]));
        }
        EXPECT_LE(worst, 1) << "frame " << frame;
    }
}

} // namespace
} // namespace turf
