// The real window: its creation, showing, presenting at the display's pace,
// the caption, the cursor and the error box.
#include "platform/window/sdl_backend.hpp"
#include "platform/text_bytes.hpp"

#include <cstdlib>
#include <string_view>

#include "platform/error.hpp"
#include "platform/text/text.hpp"
#include "platform/window/sdl_backend_internal.hpp"

namespace platform {
namespace sdl {

namespace {

// Presents that come back at once although each followed the one before
// closely. A renderer that truly waits for the refresh never does this; one
// that queues a frame or two may, for a couple of presents.
constexpr int kUnpacedLimit = 6;

// Video drivers with a window system tell when the window gains the keyboard;
// the others (no window system at all) never will.
bool focus_is_reported() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    const std::string_view name(driver);
    return name != "offscreen" && name != "dummy" && name != "evdev";
}

// Where there is no display, SDL falls back to a driver that draws nowhere:
// the game would run unseen for ever. Such a driver is taken only when it
// was asked for by name (tests, automated runs).
std::string no_display() {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (asked && *asked) return {};
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string_view name(driver ? driver : "");
    if (name != "offscreen" && name != "dummy") return {};
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const bool none_named = (!x || !*x) && (!wayland || !*wayland);
    return std::string("no display: ") +
           (none_named ? "neither DISPLAY nor WAYLAND_DISPLAY is set, so there is no screen to open the window on"
                       : "the display named by DISPLAY or WAYLAND_DISPLAY cannot be reached") +
           " (SDL could only offer its '" + std::string(name) +
           "' video driver, which shows nothing; set SDL_VIDEODRIVER to use it all the same)";
}

}  // namespace

std::string sdl_error() {
    const char* e = SDL_GetError();
    return (e && *e) ? e : "unknown SDL error";
}

SdlBackend::SdlBackend() {
    allow_screen_saver();
    skip_compose_table();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw Error("cannot open a window: " + sdl_error());
    if (const std::string why = no_display(); !why.empty()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw Error(why);
    }
    try {
        window_ = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kModeWidth, kModeHeight,
                                   SDL_WINDOW_HIDDEN);
        if (!window_) throw Error("cannot open a window: " + sdl_error());
        renderer_ = make_renderer(window_);
        if (!renderer_) throw Error("cannot open a window: " + sdl_error());
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(renderer_, &info) == 0) vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        // The software renderer never waits for the refresh: the presents
        // are paced here from the first one.
        keeps_picture_ = renderer_keeps_picture(renderer_);
        if (keeps_picture_) vsync_ = false;
        make_texture(kModeWidth, kModeHeight);
    } catch (...) {
        destroy_window();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw;
    }
    arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    SDL_AddEventWatch(&SdlBackend::watch_window, this);
}

SdlBackend::~SdlBackend() {
    SDL_DelEventWatch(&SdlBackend::watch_window, this);
    destroy_window();
    if (arrow_) SDL_FreeCursor(arrow_);
    if (hand_) SDL_FreeCursor(hand_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // SDL keeps some helpers (its desktop bus connection) until SDL_Quit;
    // release them once nothing of SDL is in use any more.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

void SdlBackend::make_texture(int w, int h) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    // Where the presents go straight into the window (present_in_window),
    // the texture is made when the renderer first needs it, if ever: it is
    // a whole picture of memory to fault in at start-up.
    if (!keeps_picture_) create_texture(w, h);
    texture_w_ = w;
    texture_h_ = h;
    full_upload_ = true;
    // The picture keeps its proportions whatever the window's size, centred
    // on black: the full-screen fallback relies on it, and mouse positions
    // come back in picture coordinates.
    SDL_RenderSetLogicalSize(renderer_, w, h);
    SDL_RenderSetIntegerScale(renderer_, SDL_FALSE);
    choose_scale_mode();
}

void SdlBackend::show_window(const Form& form) {
    if (!window_) return;
    const int w = form.client_width > 0 ? form.client_width : kModeWidth;
    const int h = form.client_height > 0 ? form.client_height : kModeHeight;
    SDL_SetWindowTitle(window_, to_utf8(form.caption).c_str());
    if (mode_ == Mode::Window) {
        SDL_SetWindowSize(window_, w, h);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    if (w != texture_w_ || h != texture_h_) make_texture(w, h);
    // Showing the window on an X server without a window manager also gives
    // it the keyboard (SDL does that itself, since no one else will).
    // The player may make the window any size; the picture keeps its
    // proportions in it (make_texture).
    SDL_SetWindowResizable(window_, SDL_TRUE);
    SDL_SetWindowMinimumSize(window_, kModeWidth / 4, kModeHeight / 4);
    SDL_ShowWindow(window_);
    // A program starts in front with the keyboard, as it did where the game
    // comes from.
    SDL_RaiseWindow(window_);
    shown_ = true;
    // The game's start-up timer counts only while the window has the
    // keyboard: until the focus event comes, the application is not active.
    if (auto* app = dynamic_cast<Application*>(form.application)) {
        const bool focused = (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
        app->set_active(focused || !focus_is_reported());
    }
}

void SdlBackend::destroy_window() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    shown_ = false;
}

std::uint64_t SdlBackend::refresh_period() const {
    SDL_DisplayMode mode{};
    int rate = 60;
    const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : -1;
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
        rate = mode.refresh_rate;
    }
    return SDL_GetPerformanceFrequency() / static_cast<std::uint64_t>(rate);
}

// Presents that put only what differs from the window's memory rely on the
// window system still showing that memory; these events say it may not. The
// watch sees them as they are queued, before any present that follows, and
// whoever handles them later need not know.
int SdlBackend::watch_window(void* backend, SDL_Event* ev) {
    if (ev->type != SDL_WINDOWEVENT) return 1;
    switch (ev->window.event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
        static_cast<SdlBackend*>(backend)->window_stale_ = true;
        break;
    default:
        break;
    }
    return 1;
}

// Each present of a wipe or of the typing is one refresh of the display, so
// that the player sees every stage. The renderer normally waits for the
// refresh itself; where it cannot, or says it does but comes back at once,
// presents are spaced by one refresh period here, sleeping in between. A
// present of the window's memory where nothing changed still takes its
// refresh, so that the stages after it come at the same pace.
void SdlBackend::present_paced(From from, std::span<const SDL_Rect> window_parts) {
    const std::uint64_t period = refresh_period();
    const std::uint64_t now = SDL_GetPerformanceCounter();
    std::uint64_t slot = now;
    if (!vsync_ && last_present_ != 0 && now < last_present_ + period) {
        slot = last_present_ + period;
        const std::uint64_t freq = SDL_GetPerformanceFrequency();
        SDL_Delay(static_cast<Uint32>(((slot - now) * 1000 + freq - 1) / freq));
    }
    const bool follows_closely = last_present_ != 0 && now - last_present_ < period / 4;
    if (from == From::Renderer) {
        SDL_RenderPresent(renderer_);
    } else if (!window_parts.empty()) {
        SDL_UpdateWindowSurfaceRects(window_, window_parts.data(), static_cast<int>(window_parts.size()));
    }
    if (!vsync_) {
        // The next slot counts from this one, not from when the sleep ended,
        // so that oversleeping does not slow the pace down.
        last_present_ = slot;
        return;
    }
    const std::uint64_t done = SDL_GetPerformanceCounter();
    unpaced_presents_ = follows_closely && done - last_present_ < period / 4 ? unpaced_presents_ + 1 : 0;
    if (unpaced_presents_ >= kUnpacedLimit) vsync_ = false;
    last_present_ = done;
}

void SdlBackend::present(const Surface& client, const Rect& changed) {
    if (!shown_ || !renderer_ || client.empty()) return;
    if (client.width() != texture_w_ || client.height() != texture_h_) make_texture(client.width(), client.height());
    const Rect part = full_upload_ ? client.rect() : changed.intersect(client.rect());
    if (present_in_window(client, {&part, 1})) return;
    if (!texture_) {
        create_texture(texture_w_, texture_h_);
        full_upload_ = true;
        choose_scale_mode();
    }
    if (texture_behind_) full_upload_ = true;
    texture_behind_ = false;
    const bool whole = full_upload_;
    const Rect upload = full_upload_ ? client.rect() : changed.intersect(client.rect());
    const SDL_Rect area{upload.left, upload.top, upload.width(), upload.height()};
    if (!upload.empty()) {
        const int pitch = client.width() * static_cast<int>(sizeof(std::uint32_t));
        if (SDL_UpdateTexture(texture_, &area, client.scanline(upload.top) + upload.left, pitch) == 0) {
            full_upload_ = false;
        }
    }
    int out_w = 0, out_h = 0;
    if (keeps_picture_ && !whole && SDL_GetRendererOutputSize(renderer_, &out_w, &out_h) == 0 && out_w == texture_w_ &&
        out_h == texture_h_) {
        // Shown at its own size over a window that still holds the last
        // picture: only the changed part needs copying.
        if (!upload.empty()) SDL_RenderCopy(renderer_, texture_, &area, &area);
    } else {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    }
    // The renderer draws into the window's memory too, scaled or not: what
    // it holds now is known only to the renderer.
    if (keeps_picture_) window_stale_ = true;
    present_paced(From::Renderer);
}

void SdlBackend::present_parts(const Surface& client, std::span<const Rect> parts) {
    if (!shown_ || !renderer_ || client.empty()) return;
    // Part by part only straight into the window; anything else (a new size,
    // a picture to upload whole, the renderer's texture) goes as one.
    const bool same_size = client.width() == texture_w_ && client.height() == texture_h_;
    if (same_size && !full_upload_ && present_in_window(client, parts)) return;
    Rect all;
    for (const Rect& part : parts) all = all.united(part);
    present(client, all);
}

void SdlBackend::set_caption(const std::string& utf8) {
    if (window_) SDL_SetWindowTitle(window_, utf8.c_str());
}

void SdlBackend::set_cursor(CursorKind cursor) {
    SDL_Cursor* c = cursor == CursorKind::Hand ? hand_ : arrow_;
    if (c) SDL_SetCursor(c);
}

void SdlBackend::show_error(const std::string&, const std::string&) {
    // Only where the dialog in the window is turned off (automated runs,
    // which must never wait on one): the report has already been printed.
}

// Before the window shows, the application keeps a report for the dialog it
// draws once the window is there: an error of the game's creation (a scenario
// that does not read, a missing picture) is shown then, not only printed.
bool SdlBackend::draws_error_dialogs() const {
    const char* off = std::getenv("QUORVALE_NO_MESSAGE_BOX");
    return !(off && *off);
}

}  // namespace sdl

std::unique_ptr<Backend> make_sdl_backend() { return std::make_unique<sdl::SdlBackend>(); }

}  // namespace platform
