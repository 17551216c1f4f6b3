// The game in the browser: the same form, handlers and composer as
// app/main.cpp, on the web window backend. The page puts a data folder into
// the module's file system (MEMFS) and names it; the game plays it until the
// page asks for another folder (or the player presses Esc), then waits for the
// next one.
//
// Saves and settings: the page mounts the browser's storage (IDBFS) at
// /saves and names one folder in it per data folder, where the player's
// comforts keep the save and settings.ini; what the game writes there is kept
// for the next visit (the page writes it back to the browser's storage when
// the game waits for input, at most every few seconds, when the page is
// hidden and when the game ends).
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <span>
#include <string>

#include "comfort/comfort.hpp"
#include "form/form.hpp"
#include "platform/error.hpp"
#include "platform/speech/speech_service.hpp"
#include "platform/user_folders.hpp"
#include "platform/window/sdl_backend.hpp"
#include "platform/window/web_backend.hpp"
#include "writer/writer.hpp"

// clang-format off
// The next data folder to play (a path in the module's file system, ending in
// "/"), once the page has put it there.
EM_ASYNC_JS(char*, web_next_folder, (), {
    const folder = await Module.quorvale.nextFolder();
    return allocateUTF8(folder);
});
EM_JS(char*, web_save_folder, (), {
    return allocateUTF8(Module.quorvale.saveFolder() || "");
});
EM_JS(int, web_backend_is_sdl, (), {
    return Module.quorvale.backend === "sdl" ? 1 : 0;
});
EM_JS(int, web_stop_requested, (), {
    return Module.quorvale.stopRequested() ? 1 : 0;
});
EM_JS(void, web_game_started, (), {
    Module.quorvale.gameStarted();
});
EM_JS(void, web_game_ended, (), {
    Module.quorvale.gameEnded();
});
EM_JS(void, web_fatal, (const char* message), {
    Module.quorvale.showError("Quorvale", UTF8ToString(message));
});
// Whether the game reads aloud, for the page's own switch.
EM_JS(void, web_speech_state, (int on), {
    Module.quorvale.speechState(on !== 0);
});
// clang-format on

namespace {

std::string take(char* s) {
    std::string out = s ? s : "";
    std::free(s);
    return out;
}

// The backend as the page sees it: any backend, whose event wait ends the
// game when the page asks for another folder. Every other call goes to the
// backend it wraps (tests/app/page_backend_test.cpp checks that none is
// left out).
class PageBackend final : public platform::Backend {
public:
    explicit PageBackend(std::unique_ptr<platform::Backend> inner) : inner_(std::move(inner)) {}
    std::uint64_t now_ms() override { return inner_->now_ms(); }
    void show_window(const platform::Form& form) override { inner_->show_window(form); }
    void destroy_window() override { inner_->destroy_window(); }
    void present(const platform::Surface& client, const platform::Rect& changed) override {
        inner_->present(client, changed);
    }
    void present_parts(const platform::Surface& client, std::span<const platform::Rect> parts) override {
        inner_->present_parts(client, parts);
    }
    ShownPixels shown_pixels(int width, int height, bool whole) override {
        return inner_->shown_pixels(width, height, whole);
    }
    void present_shown(const platform::Rect& changed) override { inner_->present_shown(changed); }
    void set_caption(const std::string& utf8) override { inner_->set_caption(utf8); }
    void set_full_screen(bool on) override { inner_->set_full_screen(on); }
    void set_cursor(platform::CursorKind cursor) override { inner_->set_cursor(cursor); }
    void show_error(const std::string& title, const std::string& message) override {
        inner_->show_error(title, message);
    }
    bool draws_error_dialogs() const override { return inner_->draws_error_dialogs(); }
    void error_drawn(const std::string& message) override { inner_->error_drawn(message); }
    void set_kept_full_screen(bool on) override { inner_->set_kept_full_screen(on); }
    bool kept_full_screen() const override { return inner_->kept_full_screen(); }
    bool window_size(int& w, int& h) const override { return inner_->window_size(w, h); }
    void set_window_size(int w, int h) override { inner_->set_window_size(w, h); }
    void pump_events(platform::Application& app, int timeout_ms) override {
        if (!web_stop_requested()) inner_->pump_events(app, timeout_ms);
        if (web_stop_requested()) app.close_requested();
    }
    bool quit_waiting(bool escape_counts) override { return inner_->quit_waiting(escape_counts); }
    void set_clipboard_text(const std::string& utf8) override { inner_->set_clipboard_text(utf8); }
    bool largest_display(int& w, int& h) const override { return inner_->largest_display(w, h); }
    bool control_held() const override { return inner_->control_held(); }

private:
    std::unique_ptr<platform::Backend> inner_;
};

void play(const std::string& data_dir) {
    const std::string saves = take(web_save_folder());
    std::unique_ptr<platform::Backend> backend;
    try {
        // SDL's own emscripten backend stays selectable (?backend=sdl) for
        // the cost measurements of scripts/web.sh bench.
        backend = web_backend_is_sdl() ? platform::make_sdl_backend() : platform::make_web_backend();
    } catch (const std::exception& e) {
        web_fatal(e.what());
        return;
    }
    platform::Application app(std::make_unique<PageBackend>(std::move(backend)));
    app.title = "Quorvale";
    TForm1 form(app, data_dir);
    comfort::ComfortOptions comfort_options;
    if (!saves.empty()) comfort_options.folders = platform::user_folders_in(saves);
    // A page cannot close its tab: Esc opens the game menu, whose quit ends
    // the game.
    comfort_options.escape_opens_menu = true;
    // Whichever way the player chose to be read to, the page reads: its
    // live region for screen readers, and the browser's voice on request.
    comfort_options.speakers = [](comfort::SpeechMode) { return platform::open_speech_service("quorvale", "ja"); };
    comfort::Comfort comfort(app, form.port(), std::move(comfort_options));
    writer::Writer writer(app, form.port(), {});
    // The page's switch follows speech as V, the settings or the page turn
    // it on and off; told at the start and whenever it changes.
    bool speech = comfort.reading().speech_wanted();
    web_speech_state(speech ? 1 : 0);
    app.after_handlers = [&comfort, &speech, next = app.after_handlers] {
        if (next) next();
        if (comfort.reading().speech_wanted() == speech) return;
        speech = !speech;
        web_speech_state(speech ? 1 : 0);
    };
    app.set_main_form(form);
    web_game_started();
    app.run();
}

}  // namespace

int main() {
    for (;;) {
        const std::string folder = take(web_next_folder());
        if (folder.empty()) break;
        try {
            play(folder);
        } catch (const std::exception& e) {
            web_fatal(e.what());
        }
        web_game_ended();
    }
    return 0;
}
