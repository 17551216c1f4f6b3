// Saving and resuming: the progress written after every step and place
// entry and when the game closes, offered back at the next start; the
// settings; the menu at the end.
#include <cstdio>

#include "comfort/comfort.hpp"
#include "platform/atomic_file.hpp"
#include "platform/data_folder.hpp"
#include "scenario/data_folder.hpp"
#include "scenario/scenario_file.hpp"

namespace comfort {

namespace {

// Far more than any save or settings file of ours.
constexpr std::size_t kMaxFileBytes = 64 * 1024;

}  // namespace

// The stage is over once the after-quiz event has played to its end.
bool Comfort::finished() const { return play_begun_ && game_.finished(); }

void Comfort::settle() {
    if (open_ == Overlay::Resume || !play_begun_) return;
    if (finished() && !finished_) {
        // The story's last line: the mark tells that a click goes on, to
        // the menu at the end.
        finished_ = true;
        game_.show_prompt();
    }
    save_now();
}

void Comfort::save_now() {
    if (!options_.folders || !play_begun_ || open_ == Overlay::Resume || save_path_.empty()) return;
    SaveData save{game_.progress(), finished_, scenario_};
    const std::string text = format_save(save);
    if (text == last_saved_) return;
    try {
        platform::write_file_atomically(save_path_, text);
    } catch (const std::exception&) {
        // Told once, not at every step; the game goes on unsaved and tries
        // again at the next step.
        if (save_failing_) return;
        save_failing_ = true;
        throw;
    }
    save_failing_ = false;
    last_saved_ = text;
}

void Comfort::load_settings() {
    if (!options_.folders) return;
    const std::filesystem::path path = options_.folders->settings / "settings.ini";
    try {
        const auto text = platform::read_small_file(path, kMaxFileBytes);
        if (!text) return;
        settings_found_ = true;
        std::vector<std::string> problems;
        settings_ = parse_settings(*text, problems);
        // A hand-edited line that does not read is told, not fatal.
        for (const std::string& p : problems) std::fprintf(stderr, "quorvale: %s: %s\n", path.c_str(), p.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quorvale: %s\n", e.what());
    }
    settings_read_ = settings_;
}

void Comfort::write_settings() {
    if (!options_.folders) return;
    settings_.speech = reading_->speech_wanted();
    int w = 0, h = 0;
    if (app_.backend().window_size(w, h) && w > 0 && h > 0) {
        const bool own_size = w == game_.width() && h == game_.height();
        settings_.window_width = own_size ? 0 : w;
        settings_.window_height = own_size ? 0 : h;
    }
    if (settings_found_ && settings_ == settings_read_) return;
    platform::write_file_atomically(options_.folders->settings / "settings.ini", format_settings(settings_));
    settings_read_ = settings_;
    settings_found_ = true;
}

void Comfort::after_show() {
    if (settings_.window_width > 0) app_.backend().set_window_size(settings_.window_width, settings_.window_height);
    if (settings_.full_screen) app_.guarded([this] { app_.backend().set_kept_full_screen(true); });
    if (!options_.folders) return;
    offer_resume();
}

void Comfort::offer_resume() {
    std::string scene;
    try {
        // Found as the game finds it: "SCENE1.TXT" is the scenario too.
        scene = game_.data_folder()
                    .read_whole(std::string(scenario::kScenarioFile), scenario::kMaxScenarioBytes, "scenario file")
                    .value_or("");
    } catch (const std::exception&) {
        scene.clear();
    }
    scenario_ = scenario_id(scene);
    save_path_ = options_.folders->saves / save_file_name(scene);
    if (options_.new_game) return;
    std::optional<std::string> text;
    SaveData save;
    try {
        text = platform::read_small_file(save_path_, kMaxFileBytes);
        if (!text) {
            // A save kept under the folder's path before saves followed the story.
            const std::filesystem::path old = options_.folders->saves / folder_save_file_name(game_.data_folder().root());
            text = platform::read_small_file(old, kMaxFileBytes);
        }
        if (!text) return;
        save = parse_save(*text, scenario_);
    } catch (const std::exception& e) {
        app_.report_error(save_path_.string() + ": " + e.what() + "; a new game starts");
        return;
    }
    if (save.finished) return;
    // The start-up entry waits for the player's choice.
    game_.hold_start();
    resume_progress_ = save.progress;
    last_saved_ = *text;
    open(Overlay::Resume);
}

void Comfort::resume(int choice) {
    close_overlay();
    if (choice == 1) {
        // A new game: the start-up entry as the original makes it.
        game_.release_start();
        return;
    }
    play_begun_ = true;
    // Entered as the place menu would enter it.
    game_.restore(resume_progress_);
}

void Comfort::end_choice(int choice) {
    close_overlay();
    if (choice == 1) {
        game_.quit();
        return;
    }
    restart();
}

// Back to the start values of a new game, then the start-up entry of
// place 1.
void Comfort::restart() {
    finished_ = false;
    backlog_.clear();
    game_.new_game();
}

}  // namespace comfort
