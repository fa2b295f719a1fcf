/*
 * Checks the resources bar inside a built shell: its amounts and costs, its slide out of view, the
 * punching icons and the background. Changes to resource records reach the bar through an event
 * shared by all records, and screen switches make it reset and replay its animations. Time moves
 * only through the fixture's Run, so positions and scales can be checked at chosen moments.
 */
#include "hud/ResourcesManagerMono.h"
#include "platform/ui/Label.h"
#include "support/ShellFixture.h"

#include <gtest/gtest.h>

namespace turf::testing {
namespace {

std::vector<std::string> Texts(const std::vector<Label*>& labels) {
    std::vector<std::string> out;
    for (Label* label : labels) {
        out.push_back(label->Text());
    }
    return out;
}

using Strings = std::vector<std::string>;

TEST(ResourcesBar, AmountsFollowEveryChangeAndCostsShowNegatedUntilTheNext) {
    ShellFixture f;
    ResourcesManagerMono& bar = f.Bar();
    f.game.resources.UpdateResources(120, 15, 0);
    EXPECT_EQ(Texts(bar.AmountLabels()), (Strings{"120", "15", "0"}));

    bar.UpdateCostsDisplay(PlayerResources(30, 0, 5));
    // A cost is shown with its sign turned, so 30 reads "-30" and a gain given as -5 reads "5". A
    // zero cost is blank, whereas a zero amount is written as "0".
    EXPECT_EQ(Texts(bar.CostLabels()), (Strings{"-30", "", "-5"}));
    bar.UpdateCostsDisplay(PlayerResources(-5, 0, 0));
    EXPECT_EQ(Texts(bar.CostLabels()), (Strings{"5", "", ""}));

    // Any record's change, even a working total's, empties the costs.
    PlayerResources workingTotal(1, 1, 1);
    // This record is not the game's. Its change clears the costs, but the amounts are still read
    // from the game's own resources.
    workingTotal.AddResources(1, 0, 0);
    EXPECT_EQ(Texts(bar.CostLabels()), (Strings{"", "", ""}));
    EXPECT_EQ(Texts(bar.AmountLabels()), (Strings{"120", "15", "0"}));
}

TEST(ResourcesBar, SlidesThreeHundredUnitsUpOverASecondAndBackInstantlyOnSetup) {
    ShellFixture f;
    ResourcesManagerMono& bar = f.Bar();
    f.game.OnManagerChanged(f.shell->Switcher("APMain"));
    RectTransform& container = bar.ResourcesContainer().Rect();
    const Vec2 shown = bar.ResourcesContainerStartPos();

    bar.AnimateResourcesContainer(false);
    f.Run(0.5);
    // Halfway through, the wide range only demands that the bar is moving, whatever the easing.
    // The next step passes the full second at 1.05 s.
    EXPECT_GT(container.AnchoredPosition().y, shown.y + 10.0f);
    EXPECT_LT(container.AnchoredPosition().y, shown.y + 290.0f);
    f.Run(0.55);
    EXPECT_NEAR(container.AnchoredPosition().y, shown.y + 300.0f, 0.01f);
    EXPECT_FLOAT_EQ(container.AnchoredPosition().x, shown.x);

    // A slide under way is taken over by the last call.
    bar.AnimateResourcesContainer(true);
    f.Run(0.3);
    // The slide back has run for 0.3 s when this call places the bar out of view at once. The
    // extra second would carry it back to the start if that slide were still running.
    bar.SetupResourcesContainer(false);
    f.Run(1.0);
    EXPECT_NEAR(container.AnchoredPosition().y, shown.y + 300.0f, 0.01f);
}

TEST(ResourcesBar, EveryShowingPutsTheBarBackAndPunchesTheIconsHalfASecondApart) {
    ShellFixture f;
    ResourcesManagerMono& bar = f.Bar();
    // Moves the bar away first, so that the coming screen switch has something to undo.
    bar.SetupResourcesContainer(false);
    f.game.OnManagerChanged(f.shell->Switcher("MPMain"));
    EXPECT_EQ(bar.ResourcesContainer().Rect().AnchoredPosition(), bar.ResourcesContainerStartPos());

    auto scaled = [&](std::size_t i) {
        return bar.IconBoxes()[i]->Rect().LocalScale() != Vec2(1.0f, 1.0f);
    };
    // Icon i starts at i * 0.5 s: at 0.1 s only the first is scaled, at 0.6 s only the second, at
    // 1.1 s the third, and by 1.6 s all rest at exactly 1.
    f.Run(0.1);
    EXPECT_TRUE(scaled(0));
    EXPECT_FALSE(scaled(1));
    f.Run(0.5); // 0.6 s
    EXPECT_FALSE(scaled(0));
    EXPECT_TRUE(scaled(1));
    EXPECT_FALSE(scaled(2));
    f.Run(0.5); // 1.1 s
    EXPECT_TRUE(scaled(2));
    f.Run(0.5);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(bar.IconBoxes()[i]->Rect().LocalScale(), Vec2(1.0f, 1.0f)) << i;
    }

    // Leaving for a screen without the bar and coming back replays them.
    f.game.OnManagerChanged(f.shell->Switcher("APTitle"));
    f.game.OnManagerChanged(f.shell->Switcher("MPRecap"));
    f.Run(0.1);
    EXPECT_TRUE(scaled(0));
}

TEST(ResourcesBar, TheBackgroundIsShownOnDemand) {
    ShellFixture f;
    ResourcesManagerMono& bar = f.Bar();
    Node& background = bar.Owner().Require("Background");
    EXPECT_FALSE(background.ActiveSelf());
    bar.EnableBackgroundImage(true);
    EXPECT_TRUE(background.ActiveSelf());
    bar.EnableBackgroundImage(false);
    EXPECT_FALSE(background.ActiveSelf());
}

} // namespace
} // namespace turf::testing
