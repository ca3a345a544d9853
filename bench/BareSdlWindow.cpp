// The yardstick for the window benchmark: the least an SDL2 program can do to show the game's window.
// It opens a 540x960 window with SDL's software renderer on the plain framebuffer (the hint the game
// sets too), clears it to the table's green, presents that one frame and then does nothing until
// SIGTERM or SIGINT.

#include <SDL.h>

#include <csignal>
#include <cstdio>

namespace {
volatile std::sig_atomic_t stop = 0;

void Stop(int) { stop = 1; }
}  // namespace

int main(int, char**) {
    std::signal(SIGTERM, Stop);
    std::signal(SIGINT, Stop);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // SDL turns SIGTERM into a quit event unless told not to; this program takes the signal itself.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_sdl_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Bare SDL2 window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "bare_sdl_window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_SetRenderDrawColor(renderer, 0x1f, 0x6b, 0x3a, 0xff);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    SDL_Event event;
    while (SDL_WaitEvent(&event) && event.type != SDL_QUIT) {
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
