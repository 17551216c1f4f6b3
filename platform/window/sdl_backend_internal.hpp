#pragma once
// The SDL backend's class, shared by its three files: the window and its
// presenting (sdl_backend.cpp), full screen and scaling
// (sdl_backend_screen.cpp), events and keys (sdl_backend_input.cpp).
#include <SDL.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display_mode.hpp"
#include "platform/window/application.hpp"

namespace platform::sdl {

std::string sdl_error();
// The Windows virtual-key code of a key (0 when the game has no use for it).
int virtual_key(SDL_Keycode key);
// The renderer for the window (sdl_backend_renderer.cpp): SDL's software one
// unless SDL_RENDER_DRIVER names another; null when none can be made.
SDL_Renderer* make_renderer(SDL_Window* window);
// Lets the screen saver come while the game runs, as it did for the game's
// window where it comes from, unless SDL_VIDEO_ALLOW_SCREENSAVER says
// otherwise (sdl_backend_renderer.cpp). Keeping it away costs SDL a
// connection to the desktop bus at start-up, or the start of a bus where
// there is none.
void allow_screen_saver();
// Spares the start-up the input method's table of compose sequences.
void skip_compose_table();
// Whether what the renderer last presented stays in the window, so that a
// present may copy only what changed (the software renderer draws straight
// into the window's memory).
bool renderer_keeps_picture(SDL_Renderer* renderer);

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
    void present_parts(const Surface& client, std::span<const Rect> parts) override;
    ShownPixels shown_pixels(int width, int height, bool whole) override;
    void present_shown(const Rect& changed) override;
    void set_caption(const std::string& utf8) override;
    void set_full_screen(bool on) override;
    void set_cursor(CursorKind cursor) override;
    void show_error(const std::string& title, const std::string& message) override;
    void pump_events(Application& app, int timeout_ms) override;
    bool draws_error_dialogs() const override;
    void set_kept_full_screen(bool on) override;
    bool kept_full_screen() const override { return kept_; }
    bool window_size(int& w, int& h) const override;
    void set_window_size(int w, int h) override;
    bool largest_display(int& w, int& h) const override;
    bool control_held() const override { return (SDL_GetModState() & KMOD_CTRL) != 0; }
    bool quit_waiting(bool escape_counts) override;
    void set_clipboard_text(const std::string& utf8) override { SDL_SetClipboardText(utf8.c_str()); }

private:
    enum class Mode { Window, DisplayMode, Desktop };
    struct Placement {
        int x = 0, y = 0, w = kModeWidth, h = kModeHeight;
        bool bordered = true;
    };

    void make_texture(int w, int h);
    // The texture itself, of texture_w_ x texture_h_ (sdl_backend_renderer.cpp).
    void create_texture(int w, int h);
    // Sharp pixels where the picture is shown at a whole multiple of its
    // size, smooth scaling otherwise.
    void choose_scale_mode();
    bool switch_display_mode();
    bool cover_desktop();
    void restore_window();
    void handle(Application& app, const SDL_Event& ev);
    bool queued(Uint32 type, bool (*matches)(const SDL_Event&));
    std::vector<SDL_Event> peeked_;  // queued()'s copy of the queue, kept for reuse
    void flush_motion(Application& app);
    // Presents at the display's pace: the renderer's picture, or only
    // `window_parts` of the window's own memory (present_in_window), where
    // no parts at all means that nothing changed: the pace is kept and the
    // window system is left alone.
    enum class From { Renderer, WindowMemory };
    void present_paced(From from, std::span<const SDL_Rect> window_parts = {});
    // The changed parts copied straight into the window's memory and shown,
    // where the software renderer shows the picture at its own size; false
    // (nothing done) elsewhere. In sdl_backend_renderer.cpp.
    bool present_in_window(const Surface& client, std::span<const Rect> parts);
    // Of `part`, what differs from the window's memory is copied there and
    // added to window_parts_, a rectangle for each run of changed rows.
    void copy_changes(const Surface& client, SDL_Surface* target, const Rect& part);
    SDL_Surface* window_memory(int width, int height);
    std::vector<SDL_Rect> window_parts_;  // present_in_window's, kept for reuse
    std::vector<SDL_Rect> asked_parts_;   // the same, before they are compared
    // Told of the window's events as they are queued (SDL_AddEventWatch).
    static int watch_window(void* backend, SDL_Event* ev);
    std::uint64_t refresh_period() const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int texture_w_ = 0;
    int texture_h_ = 0;
    bool full_upload_ = true;
    // The renderer's picture stays between presents (renderer_keeps_picture).
    bool keeps_picture_ = false;
    // Presents went straight into the window, past the renderer's texture.
    bool texture_behind_ = false;
    // The window system may have lost what the window showed (uncovered,
    // restored, resized): until the next present of the whole window, every
    // part asked for is put again, changed or not.
    bool window_stale_ = true;
    // The renderer waits for the display's refresh (or SDL stands in for it).
    bool vsync_ = false;
    // Presents that came back at once though they followed each other
    // closely: a renderer that only says it waits.
    int unpaced_presents_ = 0;
    std::uint64_t last_present_ = 0;  // performance counter
    SDL_Cursor* arrow_ = nullptr;
    SDL_Cursor* hand_ = nullptr;
    bool shown_ = false;
    Mode mode_ = Mode::Window;
    Placement saved_;
    // The player's own full screen (F11) is on: the window covers the
    // desktop whatever the game's full-screen switch asks.
    bool kept_ = false;
    bool motion_pending_ = false;
    int motion_x_ = 0;
    int motion_y_ = 0;
};

}  // namespace platform::sdl
