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
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/error.hpp"
#include "platform/window/sdl_backend_internal.hpp"

namespace platform::sdl {

namespace {

// The width of the blind wipe's strips (render/blind_wipe.hpp).
constexpr int kWipeStrip = 2;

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

void allow_screen_saver() { SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1"); }

void skip_compose_table() {
    // The game reads no typed text, only Esc and F4. The X input method that
    // SDL opens would otherwise read the locale's whole table of compose
    // sequences, thousands of lines in a UTF-8 locale, at every start. A
    // table the player names is kept.
    setenv("XCOMPOSEFILE", "/dev/null", 0);
}

void SdlBackend::create_texture(int w, int h) {
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!texture_) throw Error("cannot open a window: " + sdl_error());
}

bool renderer_keeps_picture(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// The window's memory, where the software renderer shows a picture of
// width x height at its own size in a format of ours; null elsewhere.
SDL_Surface* SdlBackend::window_memory(int width, int height) {
    if (!keeps_picture_) return nullptr;
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (!target || target->w != width || target->h != height || target->pitch % 4 != 0 ||
        (target->format->format != SDL_PIXELFORMAT_RGB888 && target->format->format != SDL_PIXELFORMAT_ARGB8888)) {
        return nullptr;
    }
    return target;
}

Backend::ShownPixels SdlBackend::shown_pixels(int width, int height, bool whole) {
    // Until the window has been given a whole picture, its memory holds
    // nothing that can be built on.
    if (!shown_ || !renderer_ || (full_upload_ && !whole)) return {};
    SDL_Surface* target = window_memory(width, height);
    if (!target || SDL_MUSTLOCK(target)) return {};
    return {static_cast<std::uint32_t*>(target->pixels), target->pitch / 4};
}

void SdlBackend::present_shown(const Rect& changed) {
    if (!shown_ || !renderer_ || changed.empty()) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (changed.left <= 0 && changed.top <= 0 && changed.right >= w && changed.bottom >= h) full_upload_ = false;
    texture_behind_ = true;
    const SDL_Rect area{changed.left, changed.top, changed.width(), changed.height()};
    if (area.x <= 0 && area.y <= 0 && area.w >= w && area.h >= h) window_stale_ = false;
    present_paced(From::WindowMemory, {&area, 1});
}

void SdlBackend::copy_changes(const Surface& client, SDL_Surface* target, const Rect& part) {
    const std::size_t width = static_cast<std::size_t>(part.width());
    int run_top = -1;
    int run_left = part.right;
    int run_right = part.left;
    const auto end_run = [&](int bottom) {
        if (run_top < 0) return;
        window_parts_.push_back(SDL_Rect{run_left, run_top, run_right - run_left, bottom - run_top});
        run_top = -1;
        run_left = part.right;
        run_right = part.left;
    };
    for (int y = part.top; y < part.bottom; ++y) {
        const std::uint32_t* from = client.scanline(y) + part.left;
        auto* to = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target->pixels) +
                                                    static_cast<std::ptrdiff_t>(y) * target->pitch) +
                   part.left;
        if (std::memcmp(from, to, width * sizeof(std::uint32_t)) == 0) {
            end_run(y);
            continue;
        }
        std::size_t left = 0;
        while (from[left] == to[left]) ++left;
        std::size_t right = width;
        while (from[right - 1] == to[right - 1]) --right;
        std::memcpy(to + left, from + left, (right - left) * sizeof(std::uint32_t));
        if (run_top < 0) run_top = y;
        run_left = std::min(run_left, part.left + static_cast<int>(left));
        run_right = std::max(run_right, part.left + static_cast<int>(right));
    }
    end_run(part.bottom);
}

bool SdlBackend::present_in_window(const Surface& client, std::span<const Rect> parts) {
    SDL_Surface* target = window_memory(client.width(), client.height());
    if (!target) return false;
    window_parts_.clear();
    for (const Rect& part : parts) {
        const Rect area = part.intersect(client.rect());
        if (!area.empty()) window_parts_.push_back(SDL_Rect{area.left, area.top, area.width(), area.height()});
    }
    if (window_parts_.empty()) return true;
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return false;
    const auto window_row = [target](int y) {
        return static_cast<std::uint8_t*>(target->pixels) + static_cast<std::ptrdiff_t>(y) * target->pitch;
    };
    const SDL_Rect& first = window_parts_.front();
    const bool same_rows = std::all_of(window_parts_.begin(), window_parts_.end(),
                                       [&](const SDL_Rect& r) { return r.y == first.y && r.h == first.h; });
    if (same_rows && window_parts_.size() > 1) {
        // The strips of a wipe: row after row across all of them, so that
        // the memory is gone through once, in order, not once per strip.
        for (int y = first.y; y < first.y + first.h; ++y) {
            std::uint8_t* row = window_row(y);
            const std::uint32_t* from = client.scanline(y);
            for (const SDL_Rect& area : window_parts_) {
                std::uint8_t* to = row + static_cast<std::ptrdiff_t>(area.x) * 4;
                // A wipe's strip is two pixels wide: one move of eight bytes,
                // where a call to memcpy for each of its 600 rows would cost
                // more than the copy itself.
                if (area.w == kWipeStrip) {
                    std::memcpy(to, from + area.x, kWipeStrip * sizeof(std::uint32_t));
                    continue;
                }
                std::memcpy(to, from + area.x, static_cast<std::size_t>(area.w) * sizeof(std::uint32_t));
            }
        }
    } else if (full_upload_ || window_stale_) {
        for (const SDL_Rect& area : window_parts_) {
            const std::size_t bytes = static_cast<std::size_t>(area.w) * sizeof(std::uint32_t);
            for (int y = area.y; y < area.y + area.h; ++y) {
                std::memcpy(window_row(y) + static_cast<std::ptrdiff_t>(area.x) * 4, client.scanline(y) + area.x,
                            bytes);
            }
        }
        const bool whole = std::any_of(window_parts_.begin(), window_parts_.end(), [&](const SDL_Rect& r) {
            return r.x == 0 && r.y == 0 && r.w == client.width() && r.h == client.height();
        });
        if (whole) window_stale_ = false;
    } else {
        // The window's memory holds what the window shows: only what differs
        // from it is copied and put. A whole picture that is asked for after
        // a step (in case something was drawn unseen) or to put the old
        // screen back before a wipe mostly equals what is shown, and a typed
        // character's line has only the character new. Reading both costs
        // less than writing one, and the window system copies the less.
        asked_parts_.swap(window_parts_);
        window_parts_.clear();
        for (const SDL_Rect& area : asked_parts_)
            copy_changes(client, target, Rect::of_size(area.x, area.y, area.w, area.h));
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    // The renderer's texture no longer holds what the window shows: should
    // the renderer show the picture again (scaled, after a mode switch), it
    // takes all of it.
    texture_behind_ = true;
    full_upload_ = false;
    present_paced(From::WindowMemory, window_parts_);
    return true;
}

}  // namespace platform::sdl
