/*
 * Exercises the contact sheet tool from reading its index and episodes to the finished pages.
 * Tests that need files write small inputs into folders under the system's temporary folder, run
 * the tool on them, and check the returned lists or error messages. The two tests that draw pages
 * also load a PNG back through PageImage and compare single pixels with positions worked out from
 * the layout. Those two start and stop SDL_ttf and SDL_image themselves, while the two that only
 * measure text start SDL_ttf if it is not running and leave it running.
 */
#include "ContactSheet.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace turf {
namespace {

// A written page read back, its pixels as 0xRRGGBB.
struct PageImage {
    // A file that cannot be loaded leaves argb null, so a caller asserts on argb before it calls
    // At. The conversion gives every page the same 32-bit format, whatever format the PNG decodes
    // to, and At depends on that.
    explicit PageImage(const std::filesystem::path& file) {
        if (SDL_Surface* loaded = IMG_Load(file.string().c_str())) {
            argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~PageImage() { SDL_FreeSurface(argb); }
    // Copying is ruled out because two copies would free the same surface.
    PageImage(const PageImage&) = delete;
    PageImage& operator=(const PageImage&) = delete;
    // The pitch counts bytes per row, padding included, so a quarter of it is the row length in
    // pixels. The mask drops alpha. The point must lie inside the image, as nothing here checks
    // it.
    Uint32 At(int x, int y) const {
        return static_cast<const Uint32*>(argb->pixels)[y * argb->pitch / 4 + x] & 0xFFFFFF;
    }
    SDL_Surface* argb = nullptr;
};

std::filesystem::path WriteIndex(const std::string& name, const std::string& text) {
    const auto dir = std::filesystem::temp_directory_path() / "turf_contactsheet_test";
    std::filesystem::create_directories(dir);
    const auto file = dir / name;
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // path is returned. Writing the same name again replaces the earlier content.
    std::ofstream(file) << text;
    return file;
}

// The message must hold both the path of the file and the place of the entry in it, since either
// alone would not lead an editor to the mistake.
TEST(ContactSheet, ReadIndexNamesTheFileAndTheFaultyEntry) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Entries are counted from 0, so the zero width in the second picture is reported at
    // /pictures/1/size. The last case has a width but no height.
    const Case cases[] = {
        {"{ not json", "not valid JSON"},
        {R"({"images": []})", "/pictures: a list of pictures is required"},
        {R"({"pictures": [{"svg": "a.svg", "size": [1, 1]}]})", "/pictures/0/name"},
        {R"({"pictures": [{"name": "a", "size": [1, 1]}, {"name": "b", "size": [0, 4]}]})",
         "/pictures/1/size"},
        {R"({"pictures": [{"name": "a", "size": [12]}]})", "/pictures/0/size"},
    };
    for (const auto& c : cases) {
        const auto file = WriteIndex("bad.json", c.text);
        try {
            ContactSheet::ReadIndex(file);
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const std::runtime_error& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(file.string()), std::string::npos) << message;
            EXPECT_NE(message.find(c.expected), std::string::npos) << message;
        }
    }
    EXPECT_THROW(ContactSheet::ReadIndex("/no/such/assets.json"), std::runtime_error);
}

// The text holds a // comment and the extra keys svg and labels, and none of them may stop the
// reading.
TEST(ContactSheet, ReadIndexKeepsOrderAndAllowsComments) {
    const auto file = WriteIndex("good.json", R"({ // the game's pictures
        "pictures": [ {"name": "ui/button", "svg": "ui/button.svg", "size": [600, 160], "labels": ["C01E01"]},
                      {"name": "bg/intro", "svg": "bg/intro.svg", "size": [3480, 1920]} ] })");
    const auto pictures = ContactSheet::ReadIndex(file);
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0].name, "ui/button");
    EXPECT_EQ(pictures[1].width, 3480);
    EXPECT_EQ(pictures[1].height, 1920);
}

// The values sit on both sides of the first limit: 640 is still drawn whole, while 641 is halved
// although only the height exceeds it.
TEST(ContactSheet, LargePicturesAreShrunkByAWholeFactor) {
    EXPECT_EQ(ContactSheet::Divisor(640, 640), 1);
    EXPECT_EQ(ContactSheet::Divisor(128, 641), 2);
    EXPECT_EQ(ContactSheet::Divisor(1080, 1920), 2);
    EXPECT_EQ(ContactSheet::Divisor(3480, 1920), 4);
    // The label gives the full size, not the shrunk one. The escapes are the UTF-8 bytes of the
    // multiplication and division signs; the literal is split after each because a hex escape
    // would swallow the digits that follow it.
    EXPECT_EQ(ContactSheet::Label({"bg/intro", 3480, 1920, {}}), "bg/intro  3480\xC3\x97"
                                                                 "1920  \xC3\xB7"
                                                                 "4");
}

TEST(ContactSheet, CellsNeverOverlapAndFullPagesBreak) {
    std::vector<SheetPicture> pictures;
    // The remainders spread the sizes over widths of 100 to 599 and heights of 60 to 639, so none
    // of these is shrunk; picture 1, for example, is 137 by 113. The background added afterwards
    // is drawn at a quarter, 870 by 480.
    for (int i = 0; i < 40; ++i)
        pictures.push_back({"p" + std::to_string(i), 100 + (i * 37) % 500, 60 + (i * 53) % 580, {}});
    pictures.push_back({"bg/intro", 3480, 1920, {}});
    SheetLayout layout;
    std::vector<int> heights;
    const auto places = ContactSheet::Place(pictures, layout, heights);
    ASSERT_EQ(places.size(), pictures.size());
    // With a single page the page break would go untested.
    ASSERT_GE(heights.size(), 2u);
    for (std::size_t i = 0; i < places.size(); ++i) {
        const auto& a = places[i];
        EXPECT_LE(a.x + a.drawWidth, layout.pageWidth - layout.margin) << pictures[i].name;
        // The label strip belongs to the cell, so it too has to end within the page.
        EXPECT_LE(a.y + a.drawHeight + layout.labelHeight, heights[static_cast<std::size_t>(a.page)]);
        for (std::size_t j = i + 1; j < places.size(); ++j) {
            const auto& b = places[j];
            // Two cells are apart when they are on different pages or when one ends before the
            // other begins, across or down. Touching edges count as apart.
            const bool apart = a.page != b.page || a.x + a.drawWidth <= b.x || b.x + b.drawWidth <= a.x ||
                               a.y + a.drawHeight + layout.labelHeight <= b.y ||
                               b.y + b.drawHeight + layout.labelHeight <= a.y;
            EXPECT_TRUE(apart) << pictures[i].name << " overlaps " << pictures[j].name;
        }
    }
}

// The ends of "normal" take 24 + 24 = 48 pixels, so a width of 150 leaves 102 for the middle.
// "lonely" has no middle or right end and yields nothing.
TEST(ContactSheet, ThreePartPicturesAreAssembledAtEveryWidthThatFitsBothEnds) {
    const std::vector<SheetPicture> pictures = {
        {"calendar/normal_left", 24, 140, {}},  {"calendar/normal_middle", 16, 140, {}},
        {"calendar/normal_right", 24, 140, {}}, {"calendar/odd_left", 24, 140, {}},
        {"calendar/odd_middle", 16, 120, {}},   {"calendar/odd_right", 24, 140, {}},
        {"calendar/lonely_left", 24, 140, {}},
    };
    const auto assembled = ContactSheet::Assemblies(pictures, {40, 150, 482});
    ASSERT_EQ(assembled.size(), 2u); // 40 is narrower than both ends; odd's middle has another height
    EXPECT_EQ(assembled[0].name, "calendar/normal assembled");
    EXPECT_EQ(assembled[0].width, 150);
    EXPECT_EQ(assembled[1].width, 482);
    EXPECT_EQ(assembled[1].parts, (std::vector<std::string>{"calendar/normal_left", "calendar/normal_middle",
                                                            "calendar/normal_right"}));
}

TEST(ContactSheet, ComposeDrawsAssembliesAndReportsMissingPictures) {
    ASSERT_EQ(TTF_Init(), 0);
    ASSERT_NE(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG, 0);
    const auto dir = std::filesystem::temp_directory_path() / "turf_contactsheet_compose";
    // Starts from an empty folder, so that a page left by an earlier run cannot pass for a new
    // one.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "art" / "c");
    // One solid colour for each part lets a single pixel tell which part was drawn there.
    const Uint32 colours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
    const char* names[] = {"c/e_left", "c/e_middle", "c/e_right"};
    for (int i = 0; i < 3; ++i) {
        SDL_Surface* part = SDL_CreateRGBSurfaceWithFormat(0, 10, 20, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(part, nullptr, colours[i]);
        ASSERT_EQ(IMG_SavePNG(part, (dir / "art" / (std::string(names[i]) + ".png")).string().c_str()), 0);
        SDL_FreeSurface(part);
    }
    std::vector<SheetPicture> pictures = {{"c/e_left", 10, 20, {}},
                                          {"c/e_middle", 10, 20, {}},
                                          {"c/e_right", 10, 20, {}},
                                          {"c/gone", 30, 30, {}}};
    // At width 100 the two ends keep 10 pixels each and the green middle is stretched from 10 to
    // 80.
    const auto assembled = ContactSheet::Assemblies(pictures, {100});
    // The assembled cell goes last, which is why places.back() finds it below.
    pictures.insert(pictures.end(), assembled.begin(), assembled.end());
    std::vector<std::string> missing;
    const auto pages =
        ContactSheet::Compose(pictures, dir / "art", TURF_CONTACTSHEET_TEST_FONT, dir / "out", missing);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(missing, (std::vector<std::string>{"c/gone (no PNG)"}));

    // The assembled entry: red end, stretched green middle, blue end, at the place the layout gave it.
    std::vector<int> heights;
    // Compose was called with its default layout, so placing the same list with a default
    // SheetLayout gives the positions used on the page.
    const auto places = ContactSheet::Place(pictures, SheetLayout{}, heights);
    const PageImage page(pages[0]);
    ASSERT_NE(page.argb, nullptr);
    const auto& at = places.back();
    EXPECT_EQ(page.At(at.x + 2, at.y + 10), 0xFF0000u);
    EXPECT_EQ(page.At(at.x + 50, at.y + 10), 0x00FF00u);
    EXPECT_EQ(page.At(at.x + 97, at.y + 10), 0x0000FFu);
    IMG_Quit();
    TTF_Quit();
}

} // namespace
} // namespace turf

namespace turf {
namespace {

// All calls share one folder and empty it first, so a result must be read before the next call.
std::filesystem::path EpisodesDir(const std::vector<std::pair<std::string, std::string>>& files) {
    const auto dir = std::filesystem::temp_directory_path() / "turf_contactsheet_episodes";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    for (const auto& [name, text] : files)
        std::ofstream(dir / name) << text;
    return dir;
}

// Each picture appears once, beside the first scene (in episode order) that shows it; scenes without a
// picture are left out, and a broken episode names its file.
TEST(ContactSheet, SceneTextsPairEachPictureWithItsFirstScene) {
    // The later episode is written first, so the expected order can only come from sorting by
    // name. scenes/a occurs in both episodes and must keep the text "First.", and notes.txt would
    // throw if it were read as an episode.
    const auto dir = EpisodesDir({
        {"c01e02.json", R"({"scenes": [{"id": 1, "picture": "scenes/b", "text": {"EN": "Later."}},
                                      {"id": 2, "picture": "scenes/a", "text": {"EN": "Again."}}]})"},
        {"c01e01.json", R"({"scenes": [{"id": 1, "picture": "", "text": {"EN": "None."}},
                                      {"id": 4, "picture": "scenes/a", "text": {"EN": "First."}}]})"},
        {"notes.txt", "not an episode"},
    });
    const auto scenes = ContactSheet::ReadSceneTexts(dir);
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[0].picture, "scenes/a");
    EXPECT_EQ(scenes[0].where, "c01e01 scene 4");
    EXPECT_EQ(scenes[0].text, "First.");
    EXPECT_EQ(scenes[1].picture, "scenes/b");

    const auto broken = EpisodesDir({{"c09e09.json", R"({"scenes": [{"picture": "scenes/x"}]})"}});
    try {
        ContactSheet::ReadSceneTexts(broken);
        FAIL() << "a scene without its text was accepted";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("c09e09.json: /scenes/0/text/EN"), std::string::npos) << error.what();
    }
}

TEST(ContactSheet, WrapKeepsLinesInsideTheWidthAndLosesNoWord) {
    // Another test may have left SDL_ttf running, so it is started only when needed.
    ASSERT_TRUE(TTF_WasInit() || TTF_Init() == 0);
    // The deleter closes the font on every way out, including an assertion that ends the test
    // early.
    std::unique_ptr<TTF_Font, void (*)(TTF_Font*)> font(TTF_OpenFont(TURF_CONTACTSHEET_TEST_FONT, 20), TTF_CloseFont);
    ASSERT_TRUE(font);
    const std::string text = "The sedan is gone in a squeal of tires, and the silence afterward is worse than the shooting. "
                             "Unbreakablelongwordthatcannotbesplitanywhereatall ends it.";
    const auto lines = ContactSheet::Wrap(font.get(), text, 200);
    std::string joined;
    for (const auto& line : lines) {
        int w = 0, h = 0;
        // Measures the line with its joiners, as it is lettered on the sheet; the bare text could
        // come out narrower through ligatures.
        TTF_SizeUTF8(font.get(), ContactSheet::Unjoined(line).c_str(), &w, &h);
        // A line without a space is a single word, which may be wider than the limit.
        if (line.find(' ') != std::string::npos) {
            EXPECT_LE(w, 200) << line;
        }
        // Putting the lines together with single spaces must restore the text exactly, so a lost,
        // repeated or moved word shows up, and so does a stray space at a line's end.
        joined += (joined.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(joined, text);
    EXPECT_GT(lines.size(), 3u);
}

// A label is lettered as spelt: the face's ligatures never fold "oe" or "ae" into one narrower
// letter, and the joiners that keep them apart hide nothing of the text.
TEST(ContactSheet, LetteringNeverFoldsTwoLettersIntoOne) {
    ASSERT_TRUE(TTF_WasInit() || TTF_Init() == 0);
    std::unique_ptr<TTF_Font, void (*)(TTF_Font*)> font(TTF_OpenFont(TURF_CONTACTSHEET_TEST_FONT, 20), TTF_CloseFont);
    ASSERT_TRUE(font);
    const auto width = [&](const std::string& text) {
        int w = 0, h = 0;
        TTF_SizeUTF8(font.get(), ContactSheet::Unjoined(text).c_str(), &w, &h);
        return w;
    };
    const struct {
        std::string word;
        size_t pair; // where the two letters a ligature would fold meet
    } cases[] = {{"c03e02_shoeshine", 10}, {"aequo", 1}, {"Oedipus", 1}, {"Caesar", 2}};
    // A word must be about as wide as its two halves measured apart, for example "Ca" and "esar".
    // A folded pair would make it clearly narrower; the 2 pixels allow for kerning and rounding.
    for (const auto& c : cases)
        EXPECT_GE(width(c.word) + 2, width(c.word.substr(0, c.pair)) + width(c.word.substr(c.pair))) << c.word;

    // The sample mixes plain letters with a multiplication sign, an accented letter and a genuine
    // æ, which must come through unchanged.
    std::string shown = ContactSheet::Unjoined("c07e09_chairwoman_1  1080\xC3\x97" "860  Caf\xC3\xA9 \xC3\xA6on");
    // Takes out each zero-width non-joiner, three bytes in UTF-8, until none is left.
    for (size_t at; (at = shown.find("\xE2\x80\x8C")) != std::string::npos;)
        shown.erase(at, 3);
    EXPECT_EQ(shown, "c07e09_chairwoman_1  1080\xC3\x97" "860  Caf\xC3\xA9 \xC3\xA6on");
}

} // namespace
} // namespace turf

namespace turf {
namespace {

// The scene grid takes only the scene pictures, in name order, draws each at a fifth under the page's
// title, names the pages from the prefix and reports a picture of the wrong size.
TEST(ContactSheet, SceneGridDrawsEveryScenePictureAtAFifthAndReportsWrongSizes) {
    ASSERT_EQ(TTF_Init(), 0);
    ASSERT_NE(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG, 0);
    const auto dir = std::filesystem::temp_directory_path() / "turf_contactsheet_scenes";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "art" / "scenes");
    auto save = [&](const std::string& name, int w, int h, Uint32 colour) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, colour);
        EXPECT_EQ(IMG_SavePNG(s, (dir / "art" / (name + ".png")).string().c_str()), 0);
        SDL_FreeSurface(s);
    };
    // b is saved and indexed before a, so only sorting puts a first. c_small is half the size the
    // index claims, so the mismatch can only be found in the PNG itself.
    save("scenes/b_second", 1080, 860, 0xFF00FF00);
    save("scenes/a_first", 1080, 860, 0xFFFF0000);
    save("scenes/c_small", 540, 430, 0xFF0000FF);
    const std::vector<SheetPicture> index = {{"scenes/b_second", 1080, 860, {}},
                                             {"icon/cash", 128, 128, {}},
                                             {"scenes/c_small", 1080, 860, {}},
                                             {"scenes/a_first", 1080, 860, {}}};
    const auto scenes = ContactSheet::ScenePictures(index);
    EXPECT_EQ(scenes, (std::vector<std::string>{"scenes/a_first", "scenes/b_second", "scenes/c_small"}));

    std::vector<std::string> missing;
    // The docs folder does not exist yet and has to be made by the call. The page number follows
    // the prefix directly, giving scenes_after_1.png.
    const auto pages = ContactSheet::ComposeSceneGrid(scenes, dir / "art", TURF_CONTACTSHEET_TEST_FONT,
                                                      (dir / "docs" / "scenes_after_").string(), missing);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0], dir / "docs" / "scenes_after_1.png");
    EXPECT_EQ(missing, (std::vector<std::string>{"scenes/c_small (wrong size)"}));

    {
        // The block frees the page's surface before the libraries are shut down.
        const PageImage page(pages[0]);
        ASSERT_NE(page.argb, nullptr);
        // Cells of 216 by 172 from (12, 52), 10 apart: the first red, the second green.
        EXPECT_EQ(page.At(12 + 100, 52 + 80), 0xFF0000u);
        // The second cell begins one cell and one gap further right, 216 + 10 = 226.
        EXPECT_EQ(page.At(12 + 226 + 100, 52 + 80), 0x00FF00u);
        // The page keeps the width of six columns though only three pictures are on it: 24 + 1296
        // + 50 = 1370.
        EXPECT_EQ(page.argb->w, 12 * 2 + 6 * 216 + 5 * 10);
    }
    IMG_Quit();
    TTF_Quit();
}

} // namespace
} // namespace turf
