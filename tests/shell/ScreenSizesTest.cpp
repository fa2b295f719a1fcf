/*
 * Measures the shell's buttons in world units, with a new ShellFixture for each of three root
 * heights. The order of steps counts: the root gets its size first, a screen is shown before
 * UiLayout::Apply lays out the tree, and the rectangles are read after that.
 */
#include "platform/ui/Button.h"
#include "platform/ui/UiLayout.h"
#include "shell/MainMenuManagerMono.h"
#include "support/ShellFixture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace turf::testing {
namespace {

// Every shell screen, at the design size and on taller phones: each button a finger can reach is at
// least 120 units on its short side and lies on the screen.
TEST(ScreenSizes, EveryButtonIsALargeEnoughTargetOnTheScreenAtEveryPortraitHeight) {
    for (float height : {1920.0f, 2340.0f, 2688.0f}) {
        ShellFixture f;
        f.root.Rect().SetSizeDelta({1080.0f, height});
        f.root.Rect().SetAnchoredPosition({540.0f, height / 2});
        // Opened by hand so that the window is active while the main menu's buttons are measured.
        f.shell->MainMenu().Owner().Require("ConfirmWindow").SetActive(true);
        std::vector<std::string> shown = f.shell->ScreenNames();
        // The options are an overlay, not a screen to switch to, so they join the list by hand and
        // are shown through their node instead of a switch.
        shown.push_back("OptionsMenu");
        for (const std::string& name : shown) {
            Node* screen = name == "OptionsMenu" ? &f.OptionsNode() : f.shell->Screen(name);
            if (name == "OptionsMenu") {
                f.OptionsNode().SetActive(true);
            } else {
                f.game.OnManagerChanged(f.shell->Switcher(name));
            }
            UiLayout::Apply(f.root);
            const Rect visible = f.root.Rect().WorldRect();
            for (Button* button : screen->GetAllInChildren<Button>()) {
                const Rect r = button->Owner().Rect().WorldRect();
                // The smaller side decides: a button of 300 by 100 fails with 100.
                EXPECT_GE(std::min(r.width, r.height), 120.0f)
                    << button->Owner().Path() << " at height " << height;
                // Half a unit of slack on each edge absorbs float rounding: on a screen 1080 wide,
                // a right edge 1080.4 from the left side still passes.
                EXPECT_TRUE(r.x >= visible.x - 0.5f && r.y >= visible.y - 0.5f &&
                            r.x + r.width <= visible.x + visible.width + 0.5f &&
                            r.y + r.height <= visible.y + visible.height + 0.5f)
                    << button->Owner().Path() << " leaves the screen at height " << height;
            }
            if (name == "OptionsMenu") {
                f.OptionsNode().SetActive(false);
            }
        }
    }
}

} // namespace
} // namespace turf::testing
