// quorvale-present-floor: what the window alone costs, for comparison with
// the game's own figures (scripts/bench.sh). Linked with the game's
// libraries but using none of the game: it opens an 800x600 window the way
// the game's window backend does, shows one picture, then makes the presents
// of a step the way the game does, each to the same rectangles, one display
// refresh apart, copying a picture that never changes into them.
//
// A step of the benchmark's kind presents, in the window: nothing at the
// click's press (the refresh is kept, nothing is put), the old frame put
// back under the message (the last message's line and the continue mark),
// the 8 passes of the wipe's 50 strips, the 20 characters of the message
// typed one by one, and the continue mark drawn once the step has ended.

// Prints two numbers, in milliseconds of processor time: from the start of
// the process to the first picture shown, and per step.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
// The wipe: 50 bands of 16 pixels, a strip of 2 of each per pass.
constexpr int kWipePasses = 8;
constexpr int kWipeBands = 50;
constexpr int kWipeBand = 16;
constexpr int kWipeStrip = 2;
// The message: 20 characters typed from (89, 435), some 17 pixels apart,
// and the continue mark at (701, 456).
constexpr int kTyped = 20;
constexpr SDL_Rect kFirstCharacter{89, 435, 16, 15};
constexpr int kCharacterAdvance = 17;
constexpr SDL_Rect kPrompt{701, 456, 7, 6};
constexpr SDL_Rect kMessageLine{89, 435, 330, 15};

double cpu_ms() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void show(SDL_Window* window, SDL_Surface* target, const std::vector<Uint32>& picture,
          const std::vector<SDL_Rect>& areas) {
    // Row after row across all the rectangles, as the game copies a wipe's
    // strips.
    for (int y = 0; y < kHeight; ++y) {
        for (const SDL_Rect& area : areas) {
            if (y < area.y || y >= area.y + area.h) continue;
            Uint8* to = static_cast<Uint8*>(target->pixels) + y * target->pitch + area.x * 4;
            const Uint32* from = picture.data() + static_cast<std::size_t>(y) * kWidth + area.x;
            if (area.w == kWipeStrip) {
                std::memcpy(to, from, kWipeStrip * 4);
                continue;
            }
            std::memcpy(to, from, static_cast<std::size_t>(area.w) * 4);
        }
    }
    if (!areas.empty()) SDL_UpdateWindowSurfaceRects(window, areas.data(), static_cast<int>(areas.size()));
}

// The presents of one step, each a list of rectangles.
std::vector<std::vector<SDL_Rect>> step_presents() {
    std::vector<std::vector<SDL_Rect>> presents;
    presents.push_back({});
    presents.push_back({kMessageLine, kPrompt});
    for (int pass = 0; pass < kWipePasses; ++pass) {
        std::vector<SDL_Rect> strips;
        for (int band = 0; band < kWipeBands; ++band)
            strips.push_back(SDL_Rect{kWipeBand * band + kWipeStrip * pass, 0, kWipeStrip, kHeight});
        presents.push_back(strips);
    }
    for (int i = 0; i < kTyped; ++i) {
        SDL_Rect character = kFirstCharacter;
        character.x += i * kCharacterAdvance;
        presents.push_back({character});
    }
    presents.push_back({kPrompt});
    return presents;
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
    SDL_Window* window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight, 0);
    SDL_Surface* target = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!target || SDL_BYTESPERPIXEL(target->format->format) != 4 || target->w != kWidth || target->h != kHeight) {
        std::fprintf(stderr, "quorvale-present-floor: no 800x600 window of 32-bit pixels: %s\n", SDL_GetError());
        return 1;
    }
    const std::vector<Uint32> picture(static_cast<std::size_t>(kWidth) * kHeight, 0x203040);
    show(window, target, picture, {SDL_Rect{0, 0, kWidth, kHeight}});
    const double started = cpu_ms();

    const std::vector<std::vector<SDL_Rect>> presents = step_presents();
    const double before = cpu_ms();
    for (int s = 0; s < steps; ++s) {
        for (const std::vector<SDL_Rect>& areas : presents) {
            SDL_Delay(16);
            show(window, target, picture, areas);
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
