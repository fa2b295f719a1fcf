// The yardstick for start time and memory: a bare SDL2 window that opens a GL renderer, presents
// once, and (with an argument) stays up that many seconds.
#include <SDL.h>
#include <cstdlib>

int main(int argc, char** argv) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!renderer) {
        return 1;
    }
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    if (argc > 1) {
        SDL_Delay(static_cast<Uint32>(std::atof(argv[1]) * 1000.0));
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
