// Which SDL renderer shows the picture.
//
// The picture is drawn by the processor and shown at its own size, so the
// renderer only has to put what changed into the window. SDL's software
// renderer does just that: it copies the changed part into the window's own
// memory, which the window system shows without a copy of ours. A GL renderer
// redraws the whole window at every present, and where the display has no
// graphics processor (a virtual display, a remote desktop, a machine without
// a driver) GL itself runs on the processor, at a hundred times the cost, and
// its driver takes a large part of the start-up and of the memory. A player
// who wants a GL renderer all the same names it in SDL_RENDER_DRIVER.
#include <cstring>

#include "platform/sdl_backend_internal.hpp"

namespace platform::sdl {

namespace {

int software_driver_index() {
    const int count = SDL_GetNumRenderDrivers();
    for (int i = 0; i < count; ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name && std::strcmp(info.name, "software") == 0) return i;
    }
    return -1;
}

}  // namespace

SDL_Renderer* make_renderer(SDL_Window* window) {
    if (!SDL_GetHint(SDL_HINT_RENDER_DRIVER)) {
        // The window's memory must be the window system's own image, not
        // one more GL texture that SDL would put behind it.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        const int software = software_driver_index();
        if (software >= 0) {
            if (SDL_Renderer* r = SDL_CreateRenderer(window, software, SDL_RENDERER_SOFTWARE)) return r;
        }
    }
    // SDL stands in for the vertical blank where the display gives none.
    if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC)) return r;
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

bool renderer_keeps_picture(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

}  // namespace platform::sdl
