// The yardstick for start time and memory: a bare SDL2 window that opens a GL renderer, presents
// once, and (with an argument) stays up that many seconds. With "--resident WxH" it opens a window of
// that size, presents once and prints its own resident memory in kB: what any GL program holds there
// before drawing anything of its own (the figure programs print their memory above it).
#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    const bool resident = argc > 2 && std::strcmp(argv[1], "--resident") == 0;
    int width = 540;
    int height = 960;
    if (resident && std::sscanf(argv[2], "%dx%d", &width, &height) != 2) {
        std::fprintf(stderr, "bench_platform_bare_window: --resident wants a size such as 1080x1920, not \"%s\"\n",
                     argv[2]);
        return 2;
    }
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!renderer) {
        return 1;
    }
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    if (resident) {
        std::printf("%ld\n", ResidentKilobytes());
    } else if (argc > 1) {
        SDL_Delay(static_cast<Uint32>(std::atof(argv[1]) * 1000.0));
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
