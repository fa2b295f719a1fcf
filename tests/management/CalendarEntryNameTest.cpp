// A job's name on the calendar, in the narrowest entry (one day) and in every language: every word
// whole on its line ("MANAGEMEN / T" and "Combattiment / o" were seen), the name inside its box, made
// smaller only as far as it must be.
#include "core/Mission.h"
#include "core/MissionType.h"
#include "management/MPCalendarEntryMono.h"
#include "management/MPMissionInfoManagerMono.h"
#include "shell/TextFit.h"
#include "shell/support/WholeGame.h"

#include "platform/text/FontLibrary.h"
#include "platform/text/TextLayout.h"
#include "platform/ui/Label.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <vector>

namespace turf::testing {
namespace {

const std::filesystem::path BUILT = std::filesystem::path(TURF_BINARY_DIR) / "content";

TEST(MPCalendarEntryMono, EveryJobNameFitsAOneDayEntryWithItsWordsWholeInEveryLanguage) {
    if (!std::filesystem::exists(BUILT / "fonts")) {
        GTEST_SKIP() << "the built fonts are missing: build turf_content first";
    }
    FontLibrary fonts(BUILT / "fonts");
    const TextMeasure measure = [&fonts](const Label& label, float width) {
        return TextLayouter::Layout(label, fonts, width, 1.0e6f, 1.0f).height;
    };
    WholeGame g("en", std::filesystem::path(TURF_SOURCE_DIR) / "content", {}, measure);
    g.SwitchTo("MPIntro");
    g.Tap("MPIntro", "ContinueButton");
    g.Run(3.0);
    Node& screen = g.Screen("MPMain");
    MPCalendarEntryMono& entry = *screen.GetAllInChildren<MPCalendarEntryMono>(true).front();
    auto& info = screen.Require<MPMissionInfoManagerMono>("MissionInfo");
    Label& name = entry.NameLabel();

    // One one-day job of every category, and a training.
    std::vector<std::unique_ptr<MissionType>> types;
    std::vector<Mission> jobs;
    for (int category = 1; category <= static_cast<int>(TypeCategory::Recruit); ++category) {
        types.push_back(
            std::make_unique<MissionType>("Probe", static_cast<TypeCategory>(category), std::vector<Statistic>{},
                                          std::vector<TextWrapper>{}));
        jobs.emplace_back(PlayerResources{}, PlayerResources{}, PlayerResources{},
                          std::vector<const MissionType*>{types.back().get()}, 1, 1, 1, 1, 0, 0);
    }
    jobs.emplace_back(PlayerResources{}, PlayerResources{}, PlayerResources{}, std::vector<const MissionType*>{}, 1,
                      1, 1, 1, 0, 0, Day::None, true);

    Node probeNode("Probe");
    Label& probe = probeNode.Add<Label>();
    int shrunk = 0;
    float authored = 0.0f;
    for (Language language : LANGUAGES) {
        g.State().SetLanguage(language);
        for (Mission& job : jobs) {
            entry.CreateMissionEntry(job, 0, info);
            authored = std::max(authored, name.FontSize());
            const Rect box = name.Owner().Rect().LocalRect();
            const std::string where = std::string(EnumName(language)) + " \"" + name.PlainText() + "\"";
            ASSERT_FALSE(name.PlainText().empty()) << where;
            EXPECT_LE(measure(name, box.width), box.height) << where << " runs out of its box";
            probe.SetFace(name.Face());
            probe.SetFontSize(name.FontSize());
            std::istringstream words(name.PlainText());
            for (std::string word; words >> word;) {
                probe.SetText(word);
                EXPECT_LE(measure(probe, box.width), measure(probe, 1.0e6f) * 1.01f)
                    << where << ": \"" << word << "\" is cut at size " << name.FontSize();
            }
            shrunk += name.FontSize() < 34.0f ? 1 : 0;
        }
    }
    // The layout's size holds most names; the fit is for the long ones only.
    EXPECT_EQ(authored, 34.0f);
    EXPECT_LT(shrunk, static_cast<int>(jobs.size() * LANGUAGES.size()) / 2);
}

} // namespace
} // namespace turf::testing
