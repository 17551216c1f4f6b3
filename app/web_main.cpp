// The game in the browser: the same form, handlers and composer as
// app/main.cpp, on the web window backend. The page puts a data folder into
// the module's file system (MEMFS) and names it; the game plays it until the
// page asks for another folder (or the player presses Esc), then waits for the
// next one.
//
// Saves and settings: the page mounts the browser's storage (IDBFS) at
// /saves and names one folder in it per data folder, where the player's
// comforts keep the saves, the read marks and settings.ini; what the game
// writes there is kept for the next visit (the page writes it back to the
// browser's storage when the game waits for input, at most every few
// seconds, when the page is hidden and when the game ends). The page's
// export and import of them is the desktop's --export-saves and
// --import-saves, run here (quorvale_export_saves, quorvale_check_saves).
//
// Keys: the page passes on the browser's names of each key (the web
// backend makes the game's of them) and is told which are the game's, to
// leave them to it.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "comfort/actions.hpp"
#include "comfort/comfort.hpp"
#include "comfort/saves_transfer.hpp"
#include "form/form.hpp"
#include "platform/error.hpp"
#include "platform/listeners.hpp"
#include "platform/speech/speech_service.hpp"
#include "platform/user_folders.hpp"
#include "platform/window/browser_keys.hpp"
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
// The keys the game takes, as the browser names them, one a line ("Alt+"
// before those it takes with Alt), and the one that turns reading aloud on
// and off.
EM_JS(void, web_game_keys, (const char* names, const char* speech), {
    Module.quorvale.gameKeys(UTF8ToString(names), UTF8ToString(speech));
});
// The saves' text the page asks the module to read.
EM_JS(char*, web_saves_text, (), {
    return allocateUTF8(Module.quorvale.savesText());
});
// The answer to the page's question about saves: a value, or what is wrong.
EM_JS(void, web_saves_answer, (const char* value, const char* error), {
    Module.quorvale.savesAnswer(value ? UTF8ToString(value) : null, error ? UTF8ToString(error) : null);
});
// The saves' text to write into the folder before its story starts; empty:
// none.
EM_JS(char*, web_waiting_import, (), {
    return allocateUTF8(Module.quorvale.waitingImport());
});
EM_JS(void, web_saves_imported, (), {
    Module.quorvale.savesImported();
});
// clang-format on

namespace {

std::string take(char* s) {
    std::string out = s ? s : "";
    std::free(s);
    return out;
}

// What the page names an imported text in its messages.
constexpr const char* kImportShown = "the saves' text";

void tell_game_keys() {
    std::string names;
    for (const comfort::GameKey& key : comfort::keys_for_the_game()) {
        for (const std::string& name : platform::keys::browser_names(key.key)) {
            if (key.alt != comfort::GameKey::Alt::With) names += name + "\n";
            if (key.alt != comfort::GameKey::Alt::Without) names += "Alt+" + name + "\n";
        }
    }
    const std::vector<std::string> speech = platform::keys::browser_names(comfort::kSpeechKey);
    web_game_keys(names.c_str(), speech.empty() ? "" : speech.front().c_str());
}

// Saves imported on the page are written as their story starts, before the
// game reads them; the game writes its own as it closes, which would undo
// them were they written while it ran.
void import_waiting_saves() {
    const std::string text = take(web_waiting_import());
    if (text.empty()) return;
    try {
        comfort::import_saves_text(platform::user_folders_in(take(web_save_folder())), text, kImportShown);
    } catch (const std::exception& e) {
        web_fatal(e.what());
    }
    web_saves_imported();
}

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
    platform::Application app(std::move(backend));
    // The page asks the game to end when it plays another story.
    const platform::Listening stop = app.close_wanted.listen([] { return web_stop_requested() != 0; });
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
    const platform::Listening speech_told = app.after_handlers.listen([&comfort, &speech] {
        if (comfort.reading().speech_wanted() == speech) return;
        speech = !speech;
        web_speech_state(speech ? 1 : 0);
    });
    app.set_main_form(form);
    web_game_started();
    app.run();
}

}  // namespace

// The page's export and import of the story's saves, answered through
// web_saves_answer: the text, or the count of files the text holds.
extern "C" EMSCRIPTEN_KEEPALIVE void quorvale_export_saves() {
    try {
        const std::string folder = take(web_save_folder());
        if (folder.empty()) throw platform::Error("no story is playing");
        web_saves_answer(comfort::export_saves_text(platform::user_folders_in(folder)).c_str(), nullptr);
    } catch (const std::exception& e) {
        web_saves_answer(nullptr, e.what());
    }
}

extern "C" EMSCRIPTEN_KEEPALIVE void quorvale_check_saves() {
    try {
        const auto files = comfort::parse_player_files(take(web_saves_text()), kImportShown);
        web_saves_answer(std::to_string(files.size()).c_str(), nullptr);
    } catch (const std::exception& e) {
        web_saves_answer(nullptr, e.what());
    }
}

int main() {
    tell_game_keys();
    for (;;) {
        const std::string folder = take(web_next_folder());
        if (folder.empty()) break;
        import_waiting_saves();
        try {
            play(folder);
        } catch (const std::exception& e) {
            web_fatal(e.what());
        }
        web_game_ended();
    }
    return 0;
}
