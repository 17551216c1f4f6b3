#include "platform/sdl_backend.hpp"

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/error.hpp"
#include "platform/text.hpp"

namespace platform {

namespace {

// The picture is 800x600; so is the one display mode the game accepts.
constexpr int kModeWidth = 800;
constexpr int kModeHeight = 600;

std::string sdl_error() {
    const char* e = SDL_GetError();
    return (e && *e) ? e : "unknown SDL error";
}

// The Windows virtual-key code of a key (0 when the game has no use for it).
int virtual_key(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return 112 + (key - SDLK_F1);
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return 97 + (key - SDLK_KP_1);
    switch (key) {
    case SDLK_ESCAPE: return 27;
    case SDLK_RETURN: case SDLK_KP_ENTER: return 13;
    case SDLK_SPACE: return 32;
    case SDLK_BACKSPACE: return 8;
    case SDLK_TAB: return 9;
    case SDLK_LEFT: return 37;
    case SDLK_UP: return 38;
    case SDLK_RIGHT: return 39;
    case SDLK_DOWN: return 40;
    case SDLK_PAGEUP: return 33;
    case SDLK_PAGEDOWN: return 34;
    case SDLK_END: return 35;
    case SDLK_HOME: return 36;
    case SDLK_INSERT: return 45;
    case SDLK_DELETE: return 46;
    case SDLK_KP_0: return 96;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return 16;
    case SDLK_LCTRL: case SDLK_RCTRL: return 17;
    case SDLK_LALT: case SDLK_RALT: return 18;
    default: return 0;
    }
}

bool valid_utf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t extra = 0;
        if (c < 0x80) extra = 0;
        else if (c >= 0xC2 && c <= 0xDF) extra = 1;
        else if ((c & 0xF0) == 0xE0) extra = 2;
        else if (c >= 0xF0 && c <= 0xF4) extra = 3;
        else return false;
        if (s.size() - i - 1 < extra) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        }
        i += extra + 1;
    }
    return true;
}

class SdlBackend final : public Backend {
public:
    SdlBackend();
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    std::uint64_t now_ms() override { return SDL_GetTicks64(); }
    void show_window(const Form& form) override;
    void destroy_window() override;
    void present(const Surface& client, const Rect& changed) override;
    void set_caption(const std::string& utf8) override;
    void set_full_screen(bool on) override;
    void set_cursor(CursorKind cursor) override;
    void show_error(const std::string& title, const std::string& message) override;
    void pump_events(Application& app, int timeout_ms) override;

private:
    enum class Mode { Window, DisplayMode, Desktop };
    struct Placement {
        int x = 0, y = 0, w = kModeWidth, h = kModeHeight;
        bool bordered = true;
    };

    void make_texture(int w, int h);
    bool switch_display_mode();
    bool cover_desktop();
    void restore_window();
    void handle(Application& app, const SDL_Event& ev);
    void pace_presents();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int texture_w_ = 0;
    int texture_h_ = 0;
    bool full_upload_ = true;
    bool vsync_ = false;
    std::uint64_t last_present_ms_ = 0;
    SDL_Cursor* arrow_ = nullptr;
    SDL_Cursor* hand_ = nullptr;
    bool shown_ = false;
    Mode mode_ = Mode::Window;
    Placement saved_;
    bool left_pressed_ = false;
    bool motion_pending_ = false;
    int motion_x_ = 0;
    int motion_y_ = 0;
};

SdlBackend::SdlBackend() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw Error("cannot open a window: " + sdl_error());
    try {
        // Smooth scaling for the full-screen fallback; at 1:1 it changes nothing.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        window_ = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kModeWidth, kModeHeight,
                                   SDL_WINDOW_HIDDEN);
        if (!window_) throw Error("cannot open a window: " + sdl_error());
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) throw Error("cannot open a window: " + sdl_error());
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(renderer_, &info) == 0) vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        make_texture(kModeWidth, kModeHeight);
    } catch (...) {
        destroy_window();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw;
    }
    arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
}

SdlBackend::~SdlBackend() {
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
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!texture_) throw Error("cannot open a window: " + sdl_error());
    texture_w_ = w;
    texture_h_ = h;
    full_upload_ = true;
    // The picture keeps its proportions whatever the window's size, centred
    // on black: the full-screen fallback relies on it, and mouse positions
    // come back in picture coordinates.
    SDL_RenderSetLogicalSize(renderer_, w, h);
    SDL_RenderSetIntegerScale(renderer_, SDL_FALSE);
}

void SdlBackend::show_window(const Form& form) {
    if (!window_) return;
    const int w = form.client_width > 0 ? form.client_width : kModeWidth;
    const int h = form.client_height > 0 ? form.client_height : kModeHeight;
    SDL_SetWindowTitle(window_, sjis_to_utf8(form.caption).c_str());
    if (mode_ == Mode::Window) {
        SDL_SetWindowSize(window_, w, h);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    if (w != texture_w_ || h != texture_h_) make_texture(w, h);
    SDL_ShowWindow(window_);
    // A program starts in front with the keyboard, as it did where the game
    // comes from.
    SDL_RaiseWindow(window_);
    shown_ = true;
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

void SdlBackend::pace_presents() {
    // Without a renderer that waits for the refresh, presents are spaced by
    // one refresh period so that a wipe still unfolds at the display's pace.
    if (vsync_) return;
    SDL_DisplayMode mode{};
    int rate = 60;
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) rate = mode.refresh_rate;
    const std::uint64_t period = static_cast<std::uint64_t>(1000 / rate);
    const std::uint64_t now = SDL_GetTicks64();
    if (now < last_present_ms_ + period) SDL_Delay(static_cast<Uint32>(last_present_ms_ + period - now));
    last_present_ms_ = SDL_GetTicks64();
}

void SdlBackend::present(const Surface& client, const Rect& changed) {
    if (!shown_ || !renderer_ || client.empty()) return;
    if (client.width() != texture_w_ || client.height() != texture_h_) make_texture(client.width(), client.height());
    const Rect upload = full_upload_ ? client.rect() : changed.intersect(client.rect());
    if (!upload.empty()) {
        const SDL_Rect area{upload.left, upload.top, upload.width(), upload.height()};
        const int pitch = client.width() * static_cast<int>(sizeof(std::uint32_t));
        if (SDL_UpdateTexture(texture_, &area, client.scanline(upload.top) + upload.left, pitch) == 0) {
            full_upload_ = false;
        }
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    pace_presents();
    SDL_RenderPresent(renderer_);
}

void SdlBackend::set_caption(const std::string& utf8) {
    if (window_) SDL_SetWindowTitle(window_, utf8.c_str());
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
        if (on) throw Error("the display cannot be switched to 800 x 600 at 32 bits per pixel: there is no window");
        return;
    }
    if (!on) {
        if (mode_ == Mode::Window) return;
        if (mode_ == Mode::DisplayMode && SDL_SetWindowFullscreen(window_, 0) != 0) {
            throw Error("the display cannot be switched back to the window: " + sdl_error());
        }
        mode_ = Mode::Window;
        restore_window();
        full_upload_ = true;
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
        throw Error("the display cannot be switched to 800 x 600 at 32 bits per pixel: " + why);
    }
    full_upload_ = true;
}

void SdlBackend::set_cursor(CursorKind cursor) {
    SDL_Cursor* c = cursor == CursorKind::Hand ? hand_ : arrow_;
    if (c) SDL_SetCursor(c);
}

void SdlBackend::show_error(const std::string& title, const std::string& message) {
    // Automated runs must never block on a dialog; the report has already
    // been printed.
    if (std::getenv("QUORVALE_NO_MESSAGE_BOX")) return;
    // A message may carry a file name from the scenario, in Shift-JIS.
    const std::string text = valid_utf8(message) ? message : sjis_to_utf8(message);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), shown_ ? window_ : nullptr);
}

void SdlBackend::handle(Application& app, const SDL_Event& ev) {
    // Motion is folded: only the last position of a run of moves counts, as
    // with the window messages the game was written for.
    if (ev.type == SDL_MOUSEMOTION) {
        motion_pending_ = true;
        motion_x_ = ev.motion.x;
        motion_y_ = ev.motion.y;
        return;
    }
    if (motion_pending_) {
        motion_pending_ = false;
        app.mouse_move(motion_x_, motion_y_);
    }
    switch (ev.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (ev.button.button == SDL_BUTTON_LEFT) left_pressed_ = true;
        break;
    case SDL_MOUSEBUTTONUP:
        // A click is a press and a release in the window, delivered on the
        // release; a release alone (after a drag from outside, or the
        // message box's button) is none.
        if (ev.button.button == SDL_BUTTON_LEFT && left_pressed_) {
            left_pressed_ = false;
            app.mouse_click(ev.button.x, ev.button.y);
        }
        break;
    case SDL_KEYDOWN:
        if (const int vk = virtual_key(ev.key.keysym.sym)) app.key_down(vk);
        break;
    case SDL_WINDOWEVENT:
        switch (ev.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: app.set_active(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            left_pressed_ = false;
            app.set_active(false);
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED: app.repaint(); break;
        case SDL_WINDOWEVENT_CLOSE: app.close_requested(); break;
        default: break;
        }
        break;
    case SDL_QUIT: app.close_requested(); break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        // The texture's content is lost: make it anew and upload everything.
        app.guarded([&] {
            if (renderer_) make_texture(texture_w_, texture_h_);
            app.repaint();
        });
        break;
    default: break;
    }
}

void SdlBackend::pump_events(Application& app, int timeout_ms) {
    SDL_Event ev;
    int got = 0;
    if (timeout_ms < 0) {
        got = SDL_WaitEvent(&ev);
        // Waiting failed: do not turn the loop into a busy one.
        if (!got) SDL_Delay(10);
    } else if (timeout_ms == 0) {
        got = SDL_PollEvent(&ev);
    } else {
        got = SDL_WaitEventTimeout(&ev, timeout_ms);
    }
    if (!got) return;
    do {
        handle(app, ev);
    } while (SDL_PollEvent(&ev));
    if (motion_pending_) {
        motion_pending_ = false;
        app.mouse_move(motion_x_, motion_y_);
    }
}

}  // namespace

std::unique_ptr<Backend> make_sdl_backend() { return std::make_unique<SdlBackend>(); }

}  // namespace platform
