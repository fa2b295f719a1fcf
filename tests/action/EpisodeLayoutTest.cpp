// The episode screen's layout on the shipped content: every scene text and every choice label of the
// story fits its box, uncut, in every language and at every portrait height, at the normal text size
// and at the large one (shrunk where it must be); and a scene with four choices drawn for a look in
// the longest languages, at both sizes.
#include "action/APChoiceMono.h"
#include "action/APChoicesManagerMono.h"
#include "action/APMainManagerMono.h"
#include "game/ReadingComfort.h"
#include "shell/TextFit.h"
#include "shell/support/WholeGame.h"

#include "platform/render/SoftwareCanvas.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/TextLayout.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"
#include "platform/ui/UiLayout.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace turf::testing {
namespace {

const std::filesystem::path BUILT = std::filesystem::path(TURF_BINARY_DIR) / "content";

// The game at a portrait height, on its episode screen.
struct TallGame {
    WholeGame g;
    explicit TallGame(float height) {
        g.root.Rect().SetSizeDelta({1080.0f, height});
        g.root.Rect().SetAnchoredPosition({540.0f, height / 2});
    }
    APMainManagerMono& Screen() { return *g.Screen("APMain").Get<APMainManagerMono>(); }
    APChoicesManagerMono& Choices() { return *g.Screen("APMain").Find<APChoicesManagerMono>("Choices"); }
};

// The height the label's text takes in its box, and the box's height, in design units.
std::pair<float, float> Fit(Label& label, FontLibrary& fonts, const std::string& text) {
    label.SetText(text);
    const Rect box = label.Owner().Rect().WorldRect();
    const TextLayout laid = TextLayouter::Layout(label, fonts, box.width, box.height, 1.0f);
    return {laid.height, box.height};
}

TEST(EpisodeLayout, EverySceneTextAndChoiceLabelFitsUncutInEveryLanguageAndHeight) {
    if (!std::filesystem::exists(BUILT / "fonts")) {
        GTEST_SKIP() << "the built fonts are missing: build turf_content first";
    }
    FontLibrary fonts(BUILT / "fonts");
    const TextMeasure measure = [&fonts](const Label& label, float width) {
        return TextLayouter::Layout(label, fonts, width, 1.0e6f, 1.0f).height;
    };
    for (float height : {1920.0f, 2340.0f, 2688.0f}) {
        TallGame t(height);
        t.g.SwitchTo("APMain");
        UiLayout::Apply(t.g.root);
        Label& sceneText = t.Screen().SceneText();
        APChoiceMono& button = *t.Choices().Choices()[0];
        t.g.Screen("APMain").Require("ChoiceRow0").SetActive(true);
        button.Owner().SetActive(true);
        const float sceneSize = sceneText.FontSize();
        const float choiceSize = button.TextLabel().FontSize();
        const float large = ReadingComfort::LARGE_TEXT_SCALE;
        float tallestScene = 0.0f;
        float tallestChoice = 0.0f;
        int texts = 0;
        int shrunk = 0;
        float smallest = large;
        // At the normal size as authored; at the large size, as the screen fits it.
        auto check = [&](Label& label, float authored, const std::string& text, float& tallest,
                         const std::string& where) {
            ++texts;
            label.SetFontSize(authored);
            const auto [used, room] = Fit(label, fonts, text);
            tallest = std::max(tallest, used / room);
            EXPECT_LE(used, room) << where << " at height " << height;
            const float fitted = TextFit::FitFontSize(label, authored * large, authored, measure);
            const auto [usedLarge, roomLarge] = Fit(label, fonts, text);
            EXPECT_LE(usedLarge, roomLarge) << where << " in large text at height " << height;
            shrunk += fitted < authored * large ? 1 : 0;
            smallest = std::min(smallest, fitted / authored);
            label.SetFontSize(authored);
        };
        for (NarrativeEpisode* episode : t.g.State().EpisodesList()) {
            for (const NarrativeScene& scene : episode->Scenes()) {
                for (const auto& [language, text] : scene.Texts()) {
                    sceneText.SetText(text);
                    check(sceneText, sceneSize, text, tallestScene,
                          "chapter " + std::to_string(episode->Chapter()) + " episode " +
                              std::to_string(episode->Episode()) + " scene " + std::to_string(scene.SceneID()) +
                              " in " + std::string(EnumName(language)));
                }
                for (const NarrativeSceneChoice& choice : scene.Choices()) {
                    // With its icons, as the player sees it.
                    button.SetupChoice(choice, Statistics(20, 20, 20, 20, 20, 20), PlayerResources(999, 999, 999),
                                       Language::EN, 0.0, ScrambleMode::None);
                    UiLayout::Apply(t.g.root);
                    for (const auto& [language, text] : choice.Texts()) {
                        button.TextLabel().SetText(text);
                        check(button.TextLabel(), choiceSize, text, tallestChoice, "\"" + text + "\"");
                    }
                }
            }
        }
        std::cout << "[ layout   ] height " << height << ": the longest scene text takes "
                  << static_cast<int>(tallestScene * 100) << "% of its box, the longest choice label "
                  << static_cast<int>(tallestChoice * 100) << "%; in large text " << shrunk << " of " << texts
                  << " texts are shrunk to fit, the smallest to " << static_cast<int>(smallest * 100)
                  << "% of the normal size\n";
    }
}

// Chapter 2 episode 3 scene 3 with a party of Vera, Doc and Lou: a choice that costs Money, one asking
// for Oratory (Doc has it), one asking for Combat (nobody has it: grey) and one free. Drawn in English,
// French and German into <build>/screens/ for a look, on 1080x1920 and on the taller screens, which
// show the design surface letterboxed.
TEST(EpisodeLayout, AFourChoiceSceneIsDrawnInTheLongestLanguages) {
    if (!std::filesystem::exists(BUILT / "fonts")) {
        GTEST_SKIP() << "the built content is missing: build turf_content first";
    }
    const auto out = std::filesystem::path(TURF_BINARY_DIR) / "screens";
    std::filesystem::create_directories(out);
    for (int height : {1920, 2340, 2688}) {
        for (Language language : {Language::EN, Language::FR, Language::DE}) {
            // A canvas per game: the labels keep the fonts of the canvas that drew them.
            TallGame t(1920.0f);
            GameManagerMono& state = t.g.State();
            CharactersContainer& all = state.AllCharacters();
            state.SetCurrentEpisode(state.AllEpisodes().FindEpisode(2, 3));
            state.SetEpisodeSelectedCharacters({all.FindByName("Vera"), all.FindByName("Doc"), all.FindByName("Lou")});
            state.SetLanguage(language);
            t.g.SwitchTo("APMain");
            const NarrativeScene* scene = state.CurrentEpisode()->FindScene(3);
            ASSERT_NE(scene, nullptr);
            t.Screen().SetupScene(*scene);
            t.g.Run(5.0);
            // The test game has no picture loader: show the scene's picture as the episode's load would.
            t.Screen().ScenePicture().SetSprite(scene->PictureName());
            t.Screen().ScenePicture().SetOpacity(1.0f);
            const auto& buttons = t.Choices().Choices();
            EXPECT_TRUE(buttons[0]->ChoiceButton().Tappable()) << "Money 30 of 100";
            EXPECT_TRUE(buttons[1]->ChoiceButton().Tappable()) << "Doc's Oratory";
            EXPECT_FALSE(buttons[2]->ChoiceButton().Tappable()) << "nobody fights well enough";
            EXPECT_TRUE(buttons[3]->ChoiceButton().Tappable());
            UiLayout::Apply(t.g.root);
            SoftwareCanvas canvas(1080, height, BUILT);
            canvas.Draw(t.g.root);
            const std::string file = "episode_four_choices_" + std::string(EnumName(language)) + "_" +
                                     std::to_string(height) + ".png";
            EXPECT_EQ(canvas.SavePng(out / file), "");
        }
    }
}

} // namespace
} // namespace turf::testing
