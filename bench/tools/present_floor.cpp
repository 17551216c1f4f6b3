// quorvale-present-floor: what the window alone costs, for comparison with
// the game's own figures (scripts/bench.sh). Linked with the game's
// libraries but using none of the game: it opens an 800x600 window the way
// the game's window backend does, shows one picture, then shows the pictures
// of steps the way a step does (9 whole pictures for the wipe, 20 lines of
// typing, one display refresh apart), changing nothing in them.
//
// Prints two numbers, in milliseconds of processor time: from the start of
// the process to the first picture shown, and per step.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

double cpu_ms() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void show(SDL_Window* window, SDL_Surface* target, const std::vector<Uint32>& picture, const SDL_Rect& area) {
    for (int y = area.y; y < area.y + area.h; ++y) {
        std::memcpy(static_cast<Uint8*>(target->pixels) + y * target->pitch + area.x * 4,
                    picture.data() + static_cast<std::size_t>(y) * 800 + area.x, static_cast<std::size_t>(area.w) * 4);
    }
    SDL_UpdateWindowSurfaceRects(window, &area, 1);
}

}  // namespace

int main(int argc, char** argv) {
    const int steps = argc > 1 ? std::atoi(argv[1]) : 10;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // The game's backend spares the X input method its table of compose
    // sequences; left to read it, the floor would cost more than the game
    // does for the same window.
    setenv("XCOMPOSEFILE", "/dev/null", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "quorvale-present-floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 800, 600, 0);
    SDL_Surface* target = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!target || SDL_BYTESPERPIXEL(target->format->format) != 4 || target->w != 800 || target->h != 600) {
        std::fprintf(stderr, "quorvale-present-floor: no 800x600 window of 32-bit pixels: %s\n", SDL_GetError());
        return 1;
    }
    const std::vector<Uint32> picture(800 * 600, 0x203040);
    const SDL_Rect whole{0, 0, 800, 600};
    const SDL_Rect line{88, 435, 320, 16};
    show(window, target, picture, whole);
    const double started = cpu_ms();

    const double before = cpu_ms();
    for (int s = 0; s < steps; ++s) {
        for (int i = 0; i < 29; ++i) {
            SDL_Delay(16);
            show(window, target, picture, i < 9 ? whole : line);
            SDL_Event ev;
            while (SDL_PollEvent(&ev)) {
            }
        }
    }
    std::printf("%.1f %.2f\n", started, (cpu_ms() - before) / (steps > 0 ? steps : 1));
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
