#pragma once

#include <SDL_ttf.h>
#include <filesystem>
#include <string>
#include <vector>

namespace turf {

// One picture of the asset index, as the contact sheet needs it. A picture drawn in three parts (a left
// end, a middle that stretches, a right end, as the calendar's entries are) also appears assembled at the
// widths it is used at: then parts names the three pictures and name says what the cell shows.
struct SheetPicture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::string> parts;
};

// Where one picture lands on the sheet: its page, its top-left corner and the size it is drawn at.
struct SheetPlacement {
    int page = 0;
    int x = 0;
    int y = 0;
    int drawWidth = 0;
    int drawHeight = 0;
    int divisor = 1;
};

// Page geometry of the contact sheet, in pixels.
struct SheetLayout {
    int pageWidth = 2400;
    int pageMaxHeight = 3000;
    int margin = 40;
    int headerHeight = 60;
    int gap = 28;
    int labelHeight = 30;
    int labelWidthPerChar = 10; // a generous guess, so long names never run into the next picture
};

// One scene picture beside the text it illustrates: the first scene of the story that shows it.
struct SceneText {
    std::string picture; // "scenes/c01e01_dying_frank"
    std::string where;   // "c01e01 scene 3"
    std::string text;    // the scene's English text
};

// Composes every picture of the asset index, at its size of use, onto a few pages with its name under it.
// Pictures too big to fit a page are drawn at a half or a quarter of their size, and the label says so.
class ContactSheet {
public:
    // Reads the asset index; a broken index throws std::runtime_error naming the file and the JSON path.
    static std::vector<SheetPicture> ReadIndex(const std::filesystem::path& index);

    // For every <name>_left, <name>_middle and <name>_right of the same height, one assembled cell per
    // width, in the order the left ends appear in the index.
    static std::vector<SheetPicture> Assemblies(const std::vector<SheetPicture>& pictures,
                                                const std::vector<int>& widths);

    // 1 for pictures whose longer side is 640 or less, 2 up to 2000, 4 beyond.
    static int Divisor(int width, int height);

    // The label under a picture: its name, its size of use and, when shrunk, the divisor ("÷2").
    static std::string Label(const SheetPicture& picture);

    // Lays the pictures out in index order, row by row, page by page; also returns each page's height.
    static std::vector<SheetPlacement> Place(const std::vector<SheetPicture>& pictures,
                                             const SheetLayout& layout, std::vector<int>& pageHeights);

    // Draws the pages into outDir as contact_01.png, contact_02.png, ... and returns the files written.
    // Pictures whose PNG is missing or unreadable are drawn as a red box and listed in missing.
    static std::vector<std::filesystem::path>
    Compose(const std::vector<SheetPicture>& pictures, const std::filesystem::path& artDir,
            const std::filesystem::path& fontFile, const std::filesystem::path& outDir,
            std::vector<std::string>& missing, const SheetLayout& layout = SheetLayout{});

    // Every picture the episodes in episodesDir (*.json, in name order) show, once, with the text of the
    // first scene that shows it. A file that is not an episode throws, naming the file and what is wrong.
    static std::vector<SceneText> ReadSceneTexts(const std::filesystem::path& episodesDir);

    // The text as the sheet letters it: a zero-width non-joiner between every two adjacent Latin letters,
    // so that a face with ligatures never draws "oe" as "œ" or "ae" as "æ" and every
    // name reads letter for letter, as it is spelt in the files.
    static std::string Unjoined(const std::string& text);

    // Splits text into lines no wider than width pixels in font, as lettered (a word longer than a line
    // keeps a line of its own).
    static std::vector<std::string> Wrap(TTF_Font* font, const std::string& text, int width);

    // Draws the story pages into outDir as story_01.png, ...: each scene picture at half size with the
    // first lines of its text beside it, so pictures and words can be compared at a glance.
    static std::vector<std::filesystem::path>
    ComposeStory(const std::vector<SceneText>& scenes, const std::filesystem::path& artDir,
                 const std::filesystem::path& fontFile, const std::filesystem::path& outDir,
                 std::vector<std::string>& missing);

    // The scene pictures of the index (names under "scenes/"), in name order.
    static std::vector<std::string> ScenePictures(const std::vector<SheetPicture>& pictures);

    // Lays the scene pictures out at a fifth of their size, six to a row and eight rows to a page, each
    // with its name under it, and writes the pages as <prefix>1.png, <prefix>2.png, ... (the prefix's
    // folder is made). A picture whose PNG is missing or not 1080x860 is a red box and listed in missing.
    static std::vector<std::filesystem::path>
    ComposeSceneGrid(const std::vector<std::string>& scenes, const std::filesystem::path& artDir,
                     const std::filesystem::path& fontFile, const std::string& prefix,
                     std::vector<std::string>& missing);
};

} // namespace turf
