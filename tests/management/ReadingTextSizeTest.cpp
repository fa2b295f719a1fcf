// The texts a player reads outside the episodes (the tutorial's notes, the mission window's and the
// character window's texts, the confirmation question, the recap's episode introductions, the week
// results' warning) follow the text size option: larger at once
// while their window is open, at their next opening when it is closed, fitted again when the option
// or the language changes; at the large size the longest text of every language keeps inside its
// box uncut at every portrait height. The note, the mission window and the character window are
// drawn in German and French at the large size into <build>/screens/ for a look.
#include "game/ReadingComfort.h"
#include "management/MPCharacterInfoManagerMono.h"
#include "management/MPMissionInfoManagerMono.h"
#include "platform/render/SoftwareCanvas.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/TextLayout.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextKey.h"
#include "platform/ui/UiLayout.h"
#include "shell/ReadingTextMono.h"
#include "shell/TutorialManagerMono.h"
#include "shell/support/WholeGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <memory>

namespace turf::testing {
namespace {

const std::filesystem::path BUILT = std::filesystem::path(TURF_BINARY_DIR) / "content";
constexpr float LARGE = ReadingComfort::LARGE_TEXT_SCALE;

bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// A new game on its first planning week, at a portrait height; with a measure, texts are fitted with
// the game's fonts as on a phone.
struct Planning {
    WholeGame g;
    explicit Planning(float height = 1920.0f, TextMeasure measure = {})
        : g("en", std::filesystem::path(TURF_SOURCE_DIR) / "content", {}, std::move(measure)) {
        g.root.Rect().SetSizeDelta({1080.0f, height});
        g.root.Rect().SetAnchoredPosition({540.0f, height / 2});
        g.SwitchTo("MPIntro");
        g.Tap("MPIntro", "ContinueButton");
        g.Run(3.0);
    }
    Node& Screen() const { return g.Screen("MPMain"); }
    ReadingComfort& Comfort() const { return g.game->Comfort(); }
    MPMissionInfoManagerMono& MissionWindow() const {
        return Screen().Require<MPMissionInfoManagerMono>("MissionInfo");
    }
    MPCharacterInfoManagerMono& CharacterWindow() const {
        return Screen().Require<MPCharacterInfoManagerMono>("CharacterInfo");
    }
    TutorialManagerMono& Tutorial() const { return *g.root.GetInChildren<TutorialManagerMono>(true); }
    Label& Note(std::size_t window) const { return Tutorial().Window(window).Require<Label>("Panel/Text"); }
    void OpenMission(std::size_t index) {
        MissionWindow().EnableMissionInfoWindow(true, &g.State().Missions().at(index));
        g.Run(1.0);
    }
    void OpenCharacter(Character* character) {
        CharacterWindow().EnableCharacterInfoWindow(true, character, nullptr);
        g.Run(1.0);
    }
    void ChangeLanguage(Language language) { g.State().ChangeLanguage(language); }
};

float Authored(const Label& label) {
    return label.Owner().Get<ReadingTextMono>()->AuthoredSize();
}

struct Fonts {
    FontLibrary fonts{BUILT / "fonts"};
    // As the game measures.
    TextMeasure measure = [this](const Label& label, float width) {
        const TextLayout laid = TextLayouter::Layout(label, fonts, width, 1.0e6f, 1.0f);
        return !label.Wrap() && laid.width > width ? std::numeric_limits<float>::infinity() : laid.height;
    };
};

// Whether a line ends inside a word: lines break at spaces and line breaks only, unless a word is
// longer than the line.
bool CutsAWord(const TextLayout& laid) {
    for (std::size_t i = 0; i + 1 < laid.lines.size(); ++i) {
        const LaidLine& line = laid.lines[i];
        if (line.count == 0) {
            continue;
        }
        const char32_t last = laid.glyphs[static_cast<std::size_t>(line.first + line.count - 1)].codepoint;
        if (last != U' ' && last != U'\n') {
            return true;
        }
    }
    return false;
}

// The label fitted as the game fits it with this text: inside its box, no word cut, no line too wide,
// never below the smallest size a text may take.
float ExpectFits(ReadingTextMono& reading, const std::string& text, Fonts& f, const std::string& where) {
    Label& label = *reading.Owner().Get<Label>();
    label.SetText(text);
    reading.Refit();
    const float fitted = label.FontSize();
    const Rect box = label.Owner().Rect().WorldRect();
    const TextLayout laid = TextLayouter::Layout(label, f.fonts, box.width, box.height, 1.0f);
    const std::string at = label.Owner().Path() + " at size " + std::to_string(fitted) + where + ": \"" + text + "\"";
    EXPECT_LE(laid.height, box.height) << at;
    EXPECT_FALSE(CutsAWord(laid)) << at;
    EXPECT_LE(laid.width, box.width) << at;
    EXPECT_GE(fitted, reading.AuthoredSize() * ReadingTextMono::SMALLEST - 0.01f) << at;
    return fitted;
}

// Every text the label can show, in every language.
std::vector<std::string> TextsOf(const Label& label, const GameManagerMono& state) {
    std::vector<std::string> out;
    const auto addAll = [&out](const LanguageTexts& texts) {
        for (const auto& [language, text] : texts) {
            out.push_back(text);
        }
    };
    const std::string path = label.Owner().Path();
    if (EndsWith(path, "MissionInfo/Mask/Window/Title") || EndsWith(path, "MissionRow/Slide/Name")) {
        for (const auto& [key, texts] : state.GameTexts().Text()) {
            if (key.rfind("MP Type ", 0) == 0) {
                addAll(texts);
            }
        }
    } else if (EndsWith(path, "CharacterInfo/Mask/Window/Name")) {
        for (const Character* character : state.AllCharacters().Characters()) {
            out.push_back(character->CharacterData().Name());
        }
    } else if (EndsWith(path, "CharacterInfo/Mask/Window/Description")) {
        for (const Character* character : state.AllCharacters().Characters()) {
            if (character->CharacterData().HasDescription()) {
                addAll(character->CharacterData().Description());
            }
        }
    } else if (const TextKey* key = label.Owner().Get<TextKey>()) {
        addAll(state.GameTexts().TextsOf(key->Key()));
    }
    return out;
}

TEST(ReadingTextSize, NotesAndPlanningWindowsGrowWithTheOptionWhileOpenAndAtTheirNextOpening) {
    Planning p; // no fonts: the large size is taken whole
    p.OpenMission(0);
    TutorialMessageBoard::CallTutorialWindow(1);
    Label& note = p.Note(1);
    ASSERT_TRUE(note.Owner().ActiveInHierarchy());
    Node& mission = p.MissionWindow().Owner();
    Label& title = mission.Require<Label>("Mask/Window/Title");
    Label& statName = mission.Require<Label>("Mask/Window/Stats/Stat0/Name");
    Label& reward = mission.Require<Label>("Mask/Window/Resources/Reward/RewardLabel"); // a figure, not read
    Label& description = p.CharacterWindow().Owner().Require<Label>("Mask/Window/Description");
    const float rewardSize = reward.FontSize();
    for (Label* label : {&note, &title, &statName, &description}) {
        EXPECT_FLOAT_EQ(label->FontSize(), Authored(*label)) << label->Owner().Path();
    }

    p.Comfort().SetSize(ReadingComfort::TextSize::Large);
    for (Label* label : {&note, &title, &statName}) {
        EXPECT_FLOAT_EQ(label->FontSize(), Authored(*label) * LARGE) << label->Owner().Path() << " while open";
    }
    EXPECT_FLOAT_EQ(reward.FontSize(), rewardSize);
    p.Comfort().SetSize(ReadingComfort::TextSize::Normal);
    for (Label* label : {&note, &title, &statName}) {
        EXPECT_FLOAT_EQ(label->FontSize(), Authored(*label)) << label->Owner().Path() << " back to normal";
    }

    // A window closed meanwhile opens at the size chosen.
    p.Comfort().SetSize(ReadingComfort::TextSize::Large);
    p.OpenCharacter(p.g.State().Characters().at(0));
    EXPECT_FLOAT_EQ(description.FontSize(), Authored(description) * LARGE);
}

TEST(ReadingTextSize, ALargeTextTooLongForItsBoxIsMadeSmallerAndFittedAgainInAnotherLanguage) {
    if (!std::filesystem::exists(BUILT / "fonts")) {
        GTEST_SKIP() << "the built fonts are missing: build turf_content first";
    }
    Fonts f;
    Planning p(1920.0f, f.measure);
    // The character whose German description is the longest.
    Character* longest = nullptr;
    std::size_t length = 0;
    for (Character* character : p.g.State().Characters()) {
        const auto text = character->CharacterData().Description().TryGet(Language::DE);
        if (text && text->size() > length) {
            length = text->size();
            longest = character;
        }
    }
    ASSERT_NE(longest, nullptr);
    p.Comfort().SetSize(ReadingComfort::TextSize::Large);
    p.ChangeLanguage(Language::DE);
    p.OpenCharacter(longest);
    Label& description = p.CharacterWindow().Owner().Require<Label>("Mask/Window/Description");
    const Rect box = description.Owner().Rect().WorldRect();
    const auto fits = [&] { return f.measure(description, box.width) <= box.height; };
    const float german = description.FontSize();
    EXPECT_GE(german, Authored(description));
    EXPECT_LT(german, Authored(description) * LARGE) << "the longest description is shrunk to fit";
    EXPECT_TRUE(fits());

    // English is shorter: it grows again, still inside the box.
    p.ChangeLanguage(Language::EN);
    EXPECT_GE(description.FontSize(), german);
    EXPECT_TRUE(fits());
}

TEST(ReadingTextSize, EveryReadingTextFitsUncutInEveryLanguageAndHeightAtBothSizes) {
    if (!std::filesystem::exists(BUILT / "fonts")) {
        GTEST_SKIP() << "the built fonts are missing: build turf_content first";
    }
    Fonts f;
    for (float height : {1920.0f, 2340.0f, 2688.0f}) {
        Planning p(height, f.measure);
        p.OpenMission(0);
        p.OpenCharacter(p.g.State().Characters().at(0));
        p.Screen().Require("ConfirmWindow").SetActive(true);
        UiLayout::Apply(p.g.root);
        for (auto size : {ReadingComfort::TextSize::Normal, ReadingComfort::TextSize::Large}) {
            p.Comfort().SetSize(size);
            const float scale = p.Comfort().TextScale();
            int texts = 0;
            int smaller = 0;
            float smallest = scale;
            for (ReadingTextMono* reading : p.g.root.GetAllInChildren<ReadingTextMono>(true)) {
                Label& label = *reading->Owner().Get<Label>();
                const std::string path = label.Owner().Path();
                if (EndsWith(path, "/ZeroWarningText") || EndsWith(path, "/EpisodeIntro")) {
                    continue; // on screens of their own, below
                }
                const std::vector<std::string> shown = TextsOf(label, p.g.State());
                ASSERT_FALSE(shown.empty()) << path << ": this test does not know what it shows";
                // The notes one at a time, as the tutorial shows them.
                Node* note = label.Owner().Parent() ? label.Owner().Parent()->Parent() : nullptr;
                const bool isNote = note && note->Name().rfind("Window", 0) == 0 && note->Parent() &&
                                    note->Parent()->Name() == "Tutorial";
                if (isNote) {
                    note->SetActive(true);
                }
                const float authored = reading->AuthoredSize();
                for (const std::string& text : shown) {
                    const float fitted =
                        ExpectFits(*reading, text, f, " at height " + std::to_string(static_cast<int>(height)));
                    ++texts;
                    smaller += fitted < authored * scale ? 1 : 0;
                    smallest = std::min(smallest, fitted / authored);
                }
                if (isNote) {
                    note->SetActive(false);
                }
            }
            std::cout << "[ layout   ] height " << height << ", " << (scale > 1.0f ? "large" : "normal")
                      << " text: " << smaller << " of " << texts
                      << " notes and window texts are made smaller to fit, the smallest to "
                      << static_cast<int>(smallest * 100) << "% of the normal size\n";
        }
    }
}

// The chapter recap's episode introductions and the week results' warning of a resource run dry are
// read too: every one of them, in every language, fits its box at both sizes and every height.
TEST(ReadingTextSize, TheRecapsIntroductionsAndTheWeeksWarningFitAtBothSizes) {
    if (!std::filesystem::exists(BUILT / "fonts")) {
        GTEST_SKIP() << "the built fonts are missing: build turf_content first";
    }
    Fonts f;
    for (float height : {1920.0f, 2340.0f, 2688.0f}) {
        Planning p(height, f.measure);
        GameManagerMono& state = p.g.State();
        std::vector<std::string> intros;
        for (const NarrativeEpisode* episode : state.EpisodesList()) {
            for (const auto& [language, text] : episode->IntroTexts()) {
                intros.push_back(text);
            }
        }
        // The longest warning names all three resources.
        std::vector<std::string> warnings;
        const auto in = [&state](const char* key, Language language) {
            return state.GameTexts().TextFor(key, language).value_or(std::string(key));
        };
        for (Language language : LANGUAGES) {
            warnings.push_back(in("Results Zero Money", language) + "\n" + in("Results Zero Thugs", language) + "\n" +
                               in("Results Zero Respect", language) + "\n" + in("Results Zero Warning", language));
            warnings.push_back(in("Results Game Over", language));
        }
        const std::string where = " at height " + std::to_string(static_cast<int>(height));

        p.g.SwitchTo("APRecap");
        UiLayout::Apply(p.g.root);
        ReadingTextMono& intro = p.g.Screen("APRecap").Require<ReadingTextMono>(
            "ChaptersContainer/Chapter 1/EpisodesView/Episodes/Episode 1/EpisodeIntro");
        Node& results = p.g.Screen("MPRecap");
        ReadingTextMono& warning = results.Require<ReadingTextMono>("ZeroWarningText");
        for (auto size : {ReadingComfort::TextSize::Normal, ReadingComfort::TextSize::Large}) {
            p.Comfort().SetSize(size);
            for (const std::string& text : intros) {
                ExpectFits(intro, text, f, where);
            }
        }
        results.SetActive(true);
        results.Require("ZeroWarning").SetActive(true);
        UiLayout::Apply(p.g.root);
        for (auto size : {ReadingComfort::TextSize::Normal, ReadingComfort::TextSize::Large}) {
            p.Comfort().SetSize(size);
            for (const std::string& text : warnings) {
                ExpectFits(warning, text, f, where);
            }
        }
    }
}

// The longest note, the mission window with the longest mission name and the character window with
// the longest description, in German and in French at the large size, as a player sees them.
TEST(ReadingTextSize, TheLongestNoteAndWindowsAreDrawnInGermanAndFrenchInLargeText) {
    if (!std::filesystem::exists(BUILT / "fonts")) {
        GTEST_SKIP() << "the built content is missing: build turf_content first";
    }
    const auto out = std::filesystem::path(TURF_BINARY_DIR) / "screens";
    std::filesystem::create_directories(out);
    for (Language language : {Language::DE, Language::FR}) {
        const std::string code(EnumName(language));
        for (const char* what : {"note", "mission", "character"}) {
            // A canvas per game: the labels keep the fonts of the canvas that drew them.
            Fonts f;
            Planning p(1920.0f, f.measure);
            GameManagerMono& state = p.g.State();
            p.Comfort().SetSize(ReadingComfort::TextSize::Large);
            p.ChangeLanguage(language);
            const auto longer = [language](const LanguageTexts& a, std::size_t than) {
                const auto text = a.TryGet(language);
                return text && text->size() > than;
            };
            if (std::string(what) == "note") {
                std::size_t best = 0;
                std::size_t length = 0;
                for (std::size_t i = 0; i < p.Tutorial().WindowCount(); ++i) {
                    const LanguageTexts& texts =
                        state.GameTexts().TextsOf(p.Note(i).Owner().Get<TextKey>()->Key());
                    if (longer(texts, length)) {
                        length = texts.TryGet(language)->size();
                        best = i;
                    }
                }
                TutorialMessageBoard::CallTutorialWindowClose();
                TutorialMessageBoard::CallTutorialWindow(static_cast<int>(best));
            } else if (std::string(what) == "mission") {
                p.OpenMission(0);
                std::string name;
                for (const auto& [key, texts] : state.GameTexts().Text()) {
                    if (key.rfind("MP Type ", 0) == 0 && longer(texts, name.size())) {
                        name = *texts.TryGet(language);
                    }
                }
                TutorialMessageBoard::CallTutorialWindowClose();
                TutorialMessageBoard::CallTutorialWindow(TutorialMessageBoard::LIFT_ALL_MASKS);
                p.MissionWindow().Owner().Require<Label>("Mask/Window/Title").SetText(name);
                ReadingTextMono::RefitUnder(p.MissionWindow().Owner());
            } else {
                Character* longest = nullptr;
                std::size_t length = 0;
                for (Character* character : state.Characters()) {
                    if (longer(character->CharacterData().Description(), length)) {
                        length = character->CharacterData().Description().TryGet(language)->size();
                        longest = character;
                    }
                }
                p.OpenCharacter(longest);
                TutorialMessageBoard::CallTutorialWindowClose();
            }
            p.g.Run(2.0);
            UiLayout::Apply(p.g.root);
            SoftwareCanvas canvas(1080, 1920, BUILT);
            canvas.Draw(p.g.root);
            const std::string file = "reading_large_" + std::string(what) + "_" + code + ".png";
            EXPECT_EQ(canvas.SavePng(out / file), "");
        }
    }
}

} // namespace
} // namespace turf::testing
