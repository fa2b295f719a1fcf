// turf_contactsheet --index content/art/assets.json --art <built content>/art --font <font file>
//                   [--out <folder> [--episodes content/episodes]] [--scene-grid <path prefix>]
// With --out, composes the contact sheet of every picture of the asset index and, with --episodes, the story
// pages (each scene picture beside its text); with --scene-grid, the pages of every scene picture at a fifth
// of its size (<prefix>1.png, <prefix>2.png, ...). Exits non-zero when a picture is missing.
#include "ContactSheet.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

int main(int argc, char** argv) {
    std::string index, art, font, out, episodes, sceneGrid;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        std::string* target = nullptr;
        if (arg == "--index")
            target = &index;
        else if (arg == "--art")
            target = &art;
        else if (arg == "--font")
            target = &font;
        else if (arg == "--out")
            target = &out;
        else if (arg == "--episodes")
            target = &episodes;
        else if (arg == "--scene-grid")
            target = &sceneGrid;
        if (!target || i + 1 >= argc) {
            std::fprintf(stderr,
                         "turf_contactsheet: unknown or incomplete argument \"%s\"\n"
                         "usage: turf_contactsheet --index FILE --art DIR --font FILE [--out DIR [--episodes DIR]] "
                         "[--scene-grid PREFIX]\n",
                         arg.c_str());
            return 2;
        }
        *target = argv[++i];
    }
    if (index.empty() || art.empty() || font.empty() || (out.empty() && sceneGrid.empty()) ||
        (out.empty() && !episodes.empty())) {
        std::fprintf(stderr, "usage: turf_contactsheet --index FILE --art DIR --font FILE [--out DIR [--episodes DIR]] "
                             "[--scene-grid PREFIX]\n");
        return 2;
    }
    if (TTF_Init() != 0 || (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "turf_contactsheet: cannot start SDL_ttf or SDL_image: %s\n", SDL_GetError());
        return 1;
    }
    int status = 0;
    try {
        std::vector<std::string> missing;
        auto pictures = turf::ContactSheet::ReadIndex(index);
        if (!sceneGrid.empty()) {
            const auto scenes = turf::ContactSheet::ScenePictures(pictures);
            const auto gridPages = turf::ContactSheet::ComposeSceneGrid(scenes, art, font, sceneGrid, missing);
            for (const auto& page : gridPages)
                std::printf("%s\n", page.string().c_str());
            std::printf("%zu scene pictures on %zu pages\n", scenes.size(), gridPages.size());
        }
        if (!out.empty()) {
            // Calendar entries as they stand on the planning screen: one, two and three days long.
            const auto assembled = turf::ContactSheet::Assemblies(pictures, {150, 316, 482});
            pictures.insert(pictures.end(), assembled.begin(), assembled.end());
            const auto pages = turf::ContactSheet::Compose(pictures, art, font, out, missing);
            for (const auto& page : pages)
                std::printf("%s\n", page.string().c_str());
            std::printf("%zu pictures and %zu assembled entries on %zu pages\n",
                        pictures.size() - assembled.size(), assembled.size(), pages.size());
            if (!episodes.empty()) {
                // The story pages: each scene picture beside the first lines of its scene's text.
                const auto scenes = turf::ContactSheet::ReadSceneTexts(episodes);
                const auto storyPages = turf::ContactSheet::ComposeStory(scenes, art, font, out, missing);
                for (const auto& page : storyPages)
                    std::printf("%s\n", page.string().c_str());
                std::printf("%zu scene pictures beside their texts on %zu pages\n", scenes.size(), storyPages.size());
            }
        }
        for (const auto& name : missing)
            std::fprintf(stderr, "turf_contactsheet: missing picture %s\n", name.c_str());
        if (!missing.empty())
            status = 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "turf_contactsheet: %s\n", error.what());
        status = 1;
    }
    IMG_Quit();
    TTF_Quit();
    return status;
}
