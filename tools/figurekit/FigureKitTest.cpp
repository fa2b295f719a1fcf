/*
 * Checks the figure composer in two ways: on small hand-written scenes, where the output text or
 * the error message is compared with what is expected, and on the shipped scene files. Most cases
 * share one kit, loaded on first use from the path the build supplies as TURF_FIGURE_KIT, while
 * the broken-kit cases build their own from text. The shipped scenes are composed, reduced to a
 * form without comments or layout, and compared with one another by content. The drawn images,
 * where their directory exists, are compared byte for byte.
 */
#include "FigureKit.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace turf {
namespace {

// The kit is parsed once, at the first call, and shared after that. If Load throws, the static
// stays uninitialised, so the next call tries again and each test using it reports the failure
// itself.
const FigureKit& Kit() {
    static const FigureKit kit = FigureKit::Load(TURF_FIGURE_KIT);
    return kit;
}

// An empty string means that Compose did not throw. The expected texts in the table below are
// non-empty, so a wrongly accepted scene fails its case there. Exceptions other than
// std::runtime_error pass through and fail the test.
std::string ErrorOf(const std::string& svg) {
    try {
        Kit().Compose(svg, "scene.svg");
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "";
}

// Every pose, body, torso, hat, hand and prop the composer offers is drawn from parts that exist, and no
// marker colour of the kit is left in the picture.
TEST(FigureKit, EveryChoiceIsBuiltFromTheKitInTheFiguresColours) {
    const char* figures[] = {
        R"(<fig pose="stand" who="nora" hold="key"/>)",
        R"(<fig pose="walk" torso="coat" hat="fedora" hold="gun" hold2="suitcase"/>)",
        R"(<fig pose="run" torso="shirt" hat="cap" hold="tommy"/>)",
        R"(<fig pose="sit" body="woman" torso="dress" hat="cloche" hold="glass" hold2="cigarette"/>)",
        R"(<fig pose="kneel" torso="police" hat="police" hand="fist" hand2="glove"/>)",
        R"(<fig pose="crouch" torso="jockey" hat="jockey" hold="broom"/>)",
        R"(<fig pose="lie" who="frank" eyes="closed" mouth="open" face="l" shade="0.4"/>)",
        R"(<fig who="kessler" hat="bowler" hold="paper" hold2="champagne" mouth="sad" eyes="down" lean="20" tilt="10"/>)",
        R"(<fig body="woman" hat="headscarf" hold="candle" hold2="bouquet" mouth="smile"/>)",
        R"(<fig hat="straw" hold="envelope" hold2="phone" ba_front="1" fa_behind="1"/>)",
        R"(<fig hold="bottle" hold2="hat" hand="fist"/><fig hold="lamp" hold2="cards"/><fig hold="hook" hold2="bolt_cutter"/>)",
        R"(<horse gait="gallop" jockey="#9E1B1B" cloth="#EFE3C8" face="l"/><horse gait="gather" shade="0.3"/>)",
        R"(<horse gait="stand" saddle="1"/><horse gait="walk"/><horse gait="toss" neck="-30"/>)",
        R"(<part id="hand_open" x="5" y="6" s="2" r="30" face="l" skin="#C99A72"/><part id="prop_hat" hatc="#07090F"/>)",
    };
    // Compose throws on a choice it cannot build, which ends the whole test, so the rows after a
    // bad one are not tried.
    for (const char* fig : figures) {
        const std::string out = Kit().Compose(std::string("<svg>") + fig + "</svg>", "scene.svg");
        EXPECT_EQ(out.find("<fig"), std::string::npos) << fig;
        EXPECT_EQ(out.find("<horse"), std::string::npos) << fig;
        for (const char* marker : {"#FF00FF", "#FF00FE", "#00FF00", "#FFFF00", "#00FFFF", "#0000FF", "#FF0000", "#00FF01"})
            EXPECT_EQ(out.find(marker), std::string::npos) << fig << " leaves " << marker;
    }
}

TEST(FigureKit, LeavesEverythingElseAsWritten) {
    // The <figure> inside the comment starts with the same letters as <fig, so this also proves
    // that a longer tag name is not taken for a figure.
    const std::string plain = "<svg>\n  <rect x=\"1\"/><!-- a <figure> of speech --></svg>\n";
    EXPECT_EQ(Kit().Compose(plain, "plain.svg"), plain);
    const std::string out = Kit().Compose("<svg><rect/>\n<fig x=\"10\" y=\"20\"/>\n<circle/></svg>", "scene.svg");
    // rfind with position 0 can only match at the very start, so this is a "begins with" test. The
    // literal stops after the translation, leaving the rest of the transform free to change.
    EXPECT_EQ(out.rfind("<svg><rect/>\n<g transform=\"translate(10 20)", 0), 0u) << out.substr(0, 80);
    EXPECT_NE(out.find("</g>\n<circle/></svg>"), std::string::npos);
}

TEST(FigureKit, NamesThePictureTheLineAndWhatIsWrong) {
    struct Case {
        const char* svg;
        const char* expected;
    };
    const Case cases[] = {
        {"<svg>\n\n<fig pose=\"fly\"/>", "scene.svg:3: <fig>: pose=\"fly\" is not one of"},
        {"<svg><fig coat=\"red\"/>", "scene.svg:1: <fig>: coat=\"red\" is not a colour"},
        {"<svg><fig s=\"big\"/>", "s=\"big\" is not a number"},
        {"<svg><fig fa=\"10,x\"/>", "fa=\"10,x\" is not a list of angles"},
        {"<svg><fig fa=\"1,2,3,4\"/>", "has more than 3 angles"},
        {"<svg><fig colour=\"#000000\"/>", "unknown attribute colour"},
        {"<svg><horse gait=\"trot\"/>", "<horse>: gait=\"trot\" is not one of"},
        {"<svg><fig who=\"nobody\"/>", "who=\"nobody\" is not one of"},
        {"<svg><part x=\"1\"/>", "<part>: id is required"},
    };
    for (const auto& c : cases)
        EXPECT_NE(ErrorOf(c.svg).find(c.expected), std::string::npos) << c.svg << " gave: " << ErrorOf(c.svg);
}

TEST(FigureKit, ABrokenKitIsReportedWithItsFile) {
    EXPECT_THROW(FigureKit::Load("/no/such/kit.svg"), std::runtime_error);
    try {
        FigureKit::FromText("<svg>\n<g id=\"hand_open\"><path/>\n", "kit.svg");
        FAIL() << "an unclosed part was accepted";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("kit.svg:2"), std::string::npos) << error.what();
    }
    // The part holds a group of its own, so its end is the matching </g>. Stopping at the first
    // one would store "<g><path/>" without its closing tag.
    const auto partial = FigureKit::FromText("<svg><g id=\"neck\"><g><path/></g></g></svg>", "kit.svg");
    EXPECT_EQ(partial.Parts().at("neck"), "<g><path/></g>");
    try {
        // A kit with just a neck loads without complaint; the lack of the other parts shows only
        // when a figure needs them.
        partial.Compose("<svg><fig/></svg>", "scene.svg");
        FAIL() << "a figure was built from a kit without its parts";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("has no part"), std::string::npos) << error.what();
    }
}

// Binary mode keeps the bytes as they are on disk, which the PNG comparison needs. A file that
// cannot be opened reads as empty text.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The picture as drawn: comments and the white space between elements dropped and every other run of
// white space made one space, so two files that differ only in their notes or their layout count as the
// same picture.
std::string Drawn(const std::string& svg) {
    std::string out;
    bool space = false;
    for (std::size_t i = 0; i < svg.size(); ++i) {
        if (svg.compare(i, 4, "<!--") == 0) {
            const auto end = svg.find("-->", i + 4);
            // Leaves i on the comment's closing '>', which the loop's ++i then steps over. A
            // comment that is never closed swallows the rest of the text.
            i = end == std::string::npos ? svg.size() : end + 2;
            // A comment counts as white space, so "a<!-- x -->b" becomes "a b" and the two words
            // do not run together.
            space = true;
            continue;
        }
        const char c = svg[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            space = true;
            continue;
        }
        // The space is held back until the next character is known, and dropped at the start,
        // after '>' or before '<'. So "<rect   x" becomes "<rect x", while "/>\n  <rect" becomes
        // "/><rect".
        if (space && !out.empty() && out.back() != '>' && c != '<') out += ' ';
        space = false;
        out += c;
    }
    return out;
}

// Pairs of files whose contents are equal, named "a = b".
std::vector<std::string> SameContents(const std::map<std::string, std::string>& contents) {
    std::map<std::string, std::string> first;
    std::vector<std::string> same;
    for (const auto& [name, text] : contents) {
        // Keyed by contents, emplace keeps the earlier entry when the text is already there, and
        // at then points to it. Three equal files a, b and c thus give "a = b" and "a = c", with
        // the first in name order on the left.
        const auto [at, inserted] = first.emplace(text, name);
        if (!inserted) same.push_back(at->second + " = " + name);
    }
    return same;
}

TEST(ShippedScenes, DrawnTextComparesPicturesNotNotes) {
    const std::map<std::string, std::string> pictures = {
        {"a.svg", "<svg>\n  <rect x=\"1\"/> <!-- the bar -->\n</svg>"},
        {"b.svg", "<svg><rect   x=\"1\"/></svg>"},
        {"c.svg", "<svg><rect x=\"2\"/></svg>"},
    };
    // Both a.svg and b.svg reduce to <svg><rect x="1"/></svg>; c.svg keeps its x="2" and so must
    // not be paired.
    std::map<std::string, std::string> drawn;
    for (const auto& [name, text] : pictures) drawn[name] = Drawn(text);
    EXPECT_EQ(SameContents(drawn), std::vector<std::string>{"a.svg = b.svg"});
}

// Every scene of the story is a picture of its own: no two scene pictures are the same once their
// figures are built, and no two come out of rsvg-convert as the same image.
TEST(ShippedScenes, NoTwoScenesAreTheSamePicture) {
    std::map<std::string, std::string> composed;
    for (const auto& entry : std::filesystem::directory_iterator(TURF_SCENE_SOURCES)) {
        if (entry.path().extension() != ".svg") continue;
        const auto name = entry.path().filename().string();
        // Figures are built before the texts are compared, so two scenes that word a figure
        // differently but get the same parts still count as equal.
        composed[name] = Drawn(Kit().Compose(ReadAll(entry.path()), name));
    }
    // With fewer than two scenes there is nothing to compare, and a wrong directory would
    // otherwise pass unnoticed.
    ASSERT_GT(composed.size(), 1u) << "no scene pictures in " << TURF_SCENE_SOURCES;
    for (const auto& pair : SameContents(composed)) ADD_FAILURE() << "the same scene picture: " << pair;

    const std::filesystem::path drawn_dir = TURF_SCENE_PICTURES;
    if (!std::filesystem::is_directory(drawn_dir)) return; // the art is not drawn in this build
    // Equality here means identical file bytes, not similar pixels.
    std::map<std::string, std::string> images;
    for (const auto& entry : std::filesystem::directory_iterator(drawn_dir))
        if (entry.path().extension() == ".png") images[entry.path().filename().string()] = ReadAll(entry.path());
    for (const auto& pair : SameContents(images)) ADD_FAILURE() << "the same drawn scene: " << pair;
}

} // namespace
} // namespace turf
