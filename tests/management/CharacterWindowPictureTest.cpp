// The character window's picture on the planning screen with a real picture loader: a press on a
// portrait over the mission window starts reading the character's picture, so that a long press opens
// the window without waiting for it; a tap lets it go again, and the window keeps it until it closes.
#include "management/MPCalendarEntryMono.h"
#include "management/MPCharacterInfoManagerMono.h"
#include "management/MPCharacterMono.h"
#include "management/MPCharactersManagerMono.h"
#include "platform/assets/AssetLoader.h"
#include "platform/ui/Picture.h"
#include "platform/ui/PointerListener.h"
#include "shell/support/WholeGame.h"

#include <SDL.h>
#include <filesystem>
#include <gtest/gtest.h>

namespace turf::testing {
namespace {

const std::filesystem::path BUILT_CONTENT = std::filesystem::path(TURF_BINARY_DIR) / "content";

// Makes textures of what the workers decoded, until none is left decoding.
void FinishDecoding(AssetLoader& assets) {
    for (int i = 0; i < 2000 && assets.DecodingCount() > 0; ++i) {
        assets.Update();
        SDL_Delay(1);
    }
}

TEST(CharacterWindowPicture, APressReadiesItATapLetsItGoAndTheWindowKeepsItUntilItCloses) {
    if (!std::filesystem::exists(BUILT_CONTENT / "art" / "char" / "sal_info.png")) {
        GTEST_SKIP() << "the built pictures are missing: build turf_content first";
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 108, 192, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    {
        AssetLoader assets(renderer, BUILT_CONTENT);
        WholeGame g("en", std::filesystem::path(TURF_SOURCE_DIR) / "content", {}, {}, &assets);
        // A generated week, its first mission's window open.
        g.State().SetGameDay(0);
        g.SwitchTo("MPIntro");
        g.Tap("MPIntro", "ContinueButton");
        g.Run(3.0);
        Node& screen = g.Screen("MPMain");
        MPCalendarEntryMono* entry = nullptr;
        for (MPCalendarEntryMono* candidate : screen.GetAllInChildren<MPCalendarEntryMono>()) {
            if (candidate->GetMission() && candidate->Owner().ActiveInHierarchy()) {
                entry = candidate;
                break;
            }
        }
        ASSERT_NE(entry, nullptr);
        entry->Owner().Get<Button>()->Tap();
        g.Run(1.0);
        auto& window = screen.Require<MPCharacterInfoManagerMono>("CharacterInfo");
        MPCharacterMono& portrait = *screen.Require<MPCharactersManagerMono>("CharactersBar").Portraits().front();
        auto& pointer = *portrait.Owner().Get<PointerListener>();
        const std::string picture = portrait.GetCharacter()->PortraitInfo();
        ASSERT_FALSE(assets.IsLoaded(picture));

        // A tap: read while the finger is down, let go as it lifts without a window.
        pointer.Pressed.Raise({0, 0});
        FinishDecoding(assets);
        EXPECT_TRUE(assets.IsLoaded(picture)) << "the press starts reading the picture";
        pointer.Released.Raise({0, 0});
        g.Run(1.0);
        EXPECT_FALSE(window.IsEnabled());
        EXPECT_FALSE(assets.IsLoaded(picture)) << "a tap opens no window and keeps nothing";

        // A long press: the window opens as the finger lifts, on the picture read meanwhile.
        pointer.Pressed.Raise({0, 0});
        g.Run(MPCharacterMono::HOLD_DURATION / 1000.0 + 0.1);
        FinishDecoding(assets);
        pointer.Released.Raise({0, 0});
        EXPECT_TRUE(window.IsEnabled());
        const std::size_t reads = assets.FileLoads();
        g.Run(1.0);
        EXPECT_TRUE(assets.IsLoaded(picture));
        EXPECT_EQ(window.CharPortrait().Sprite(), picture);
        window.CloseButton().Tap();
        g.Run(1.5);
        EXPECT_FALSE(window.IsEnabled());
        EXPECT_FALSE(assets.IsLoaded(picture)) << "the closed window holds its picture no longer";
        EXPECT_EQ(assets.FileLoads(), reads) << "the window read nothing more";
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

} // namespace
} // namespace turf::testing
