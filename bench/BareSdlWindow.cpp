// The yardstick for the window benchmark: the least an SDL2 program can do to show the game's window.
// It opens a 540x960 window with SDL's software renderer on the plain framebuffer (the hint the game
// sets too), clears it to the table's green, presents that one frame and then sleeps on the event
// queue until SIGTERM or SIGINT or the window is closed.

#include <SDL.h>

#include <csignal>
#include <cstdio>

namespace {
volatile std::sig_atomic_t stopping = 0;

void Stop(int) { stopping = 1; }
}  // namespace

int main(int, char**) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The signals are taken here: SDL's own handling of them is not seen by a program that only waits.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    std::signal(SIGTERM, Stop);
    std::signal(SIGINT, Stop);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_sdl_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Bare SDL2 window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          540, 960, SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "bare_sdl_window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_SetRenderDrawColor(renderer, 0x1f, 0x6b, 0x3a, 0xff);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    // As the game's window does: sleep on the queue, at most a second (a signal does not end SDL's
    // wait for the display), then take what came.
    while (!stopping) {
        SDL_WaitEventTimeout(nullptr, 1000);
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT) stopping = 1;
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
