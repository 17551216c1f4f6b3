// Full screen: the display switched to 800x600 at 32 bits where it can be,
// else the picture scaled onto the whole desktop; and back to the window
// exactly as it was.
#include <algorithm>

#include "platform/display_mode.hpp"
#include "platform/error.hpp"
#include "platform/window/sdl_backend_internal.hpp"

namespace platform::sdl {

void SdlBackend::choose_scale_mode() {
    if (!renderer_ || !texture_) return;
    int out_w = 0;
    int out_h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &out_w, &out_h) != 0) return;
    // The side that limits the scale decides whether it is a whole number.
    const bool width_limits = static_cast<long>(out_w) * texture_h_ <= static_cast<long>(out_h) * texture_w_;
    const bool whole = width_limits ? out_w % texture_w_ == 0 : out_h % texture_h_ == 0;
    SDL_SetTextureScaleMode(texture_, whole ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
}

bool SdlBackend::switch_display_mode() {
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0) return false;
    SDL_DisplayMode want{SDL_PIXELFORMAT_RGB888, kModeWidth, kModeHeight, 0, nullptr};
    SDL_DisplayMode got{};
    if (!SDL_GetClosestDisplayMode(display, &want, &got)) return false;
    // No other size and no other depth will do.
    if (got.w != kModeWidth || got.h != kModeHeight || SDL_BYTESPERPIXEL(got.format) != 4) return false;
    if (SDL_SetWindowDisplayMode(window_, &got) != 0) return false;
    return SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) == 0;
}

// Where the display cannot change its mode (a virtual or fixed display), the
// picture is shown scaled on the whole desktop instead. The window is made
// borderless and laid over the desktop by hand rather than through the window
// manager's full-screen state, which a bare X server never grants.
bool SdlBackend::cover_desktop() {
    const int display = SDL_GetWindowDisplayIndex(window_);
    SDL_Rect bounds{};
    if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0) return false;
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, bounds.x, bounds.y);
    SDL_SetWindowSize(window_, bounds.w, bounds.h);
    SDL_RaiseWindow(window_);
    return true;
}

void SdlBackend::restore_window() {
    SDL_SetWindowBordered(window_, saved_.bordered ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowSize(window_, saved_.w, saved_.h);
    SDL_SetWindowPosition(window_, saved_.x, saved_.y);
}

void SdlBackend::set_full_screen(bool on) {
    if (!window_) {
        if (on) throw Error(mode_refused() + ": there is no window");
        return;
    }
    if (!on) {
        // The player's full screen stays until the player leaves it.
        if (mode_ == Mode::Window || kept_) return;
        if (mode_ == Mode::DisplayMode && SDL_SetWindowFullscreen(window_, 0) != 0) {
            throw Error("the display cannot be switched back to the window: " + sdl_error());
        }
        mode_ = Mode::Window;
        restore_window();
        full_upload_ = true;
        choose_scale_mode();
        return;
    }
    if (mode_ != Mode::Window) return;
    SDL_GetWindowPosition(window_, &saved_.x, &saved_.y);
    SDL_GetWindowSize(window_, &saved_.w, &saved_.h);
    saved_.bordered = (SDL_GetWindowFlags(window_) & SDL_WINDOW_BORDERLESS) == 0;
    if (switch_display_mode()) {
        mode_ = Mode::DisplayMode;
    } else if (cover_desktop()) {
        mode_ = Mode::Desktop;
    } else {
        const std::string why = sdl_error();
        SDL_SetWindowFullscreen(window_, 0);
        restore_window();
        throw Error(mode_refused() + ": " + why);
    }
    full_upload_ = true;
    choose_scale_mode();
}

// The same covering of the desktop as the fallback above, asked for by the
// player: the display keeps its mode and the game its picture objects.
void SdlBackend::set_kept_full_screen(bool on) {
    if (!window_ || on == kept_) return;
    if (on) {
        if (mode_ == Mode::Window) {
            SDL_GetWindowPosition(window_, &saved_.x, &saved_.y);
            SDL_GetWindowSize(window_, &saved_.w, &saved_.h);
            saved_.bordered = (SDL_GetWindowFlags(window_) & SDL_WINDOW_BORDERLESS) == 0;
            if (!cover_desktop()) throw Error("the window cannot cover the screen: " + sdl_error());
            mode_ = Mode::Desktop;
        }
        kept_ = true;
    } else {
        kept_ = false;
        // Left as the game's own full screen where that is on.
        if (mode_ != Mode::Desktop) return;
        mode_ = Mode::Window;
        restore_window();
    }
    full_upload_ = true;
    choose_scale_mode();
}

bool SdlBackend::window_size(int& w, int& h) const {
    if (!window_) return false;
    if (mode_ != Mode::Window) {
        w = saved_.w;
        h = saved_.h;
        return true;
    }
    SDL_GetWindowSize(window_, &w, &h);
    return true;
}

bool SdlBackend::largest_display(int& w, int& h) const {
    const int displays = SDL_GetNumVideoDisplays();
    long long best_area = 0;
    for (int i = 0; i < displays; ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0) continue;
        const long long area = static_cast<long long>(bounds.w) * bounds.h;
        if (area <= best_area) continue;
        best_area = area;
        w = bounds.w;
        h = bounds.h;
    }
    return best_area > 0;
}

void SdlBackend::set_window_size(int w, int h) {
    if (!window_ || w <= 0 || h <= 0) return;
    // A window larger than any screen costs its memory for nothing.
    int most_w = kMaxWindowSide, most_h = kMaxWindowSide;
    largest_display(most_w, most_h);
    w = std::min(w, most_w);
    h = std::min(h, most_h);
    if (mode_ != Mode::Window) {
        saved_.w = w;
        saved_.h = h;
        return;
    }
    SDL_SetWindowSize(window_, w, h);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

}  // namespace platform::sdl
