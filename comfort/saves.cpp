// Saving and resuming: the progress written after every step and place
// entry and when the game closes, offered back at the next start; the
// settings; the menu at the end.
#include <cstdio>

#include "comfort/comfort.hpp"
#include "platform/atomic_file.hpp"
#include "platform/data_folder.hpp"
#include "platform/printable_text.hpp"
#include "scenario/data_folder.hpp"
#include "scenario/scenario_file.hpp"
#include "scenario/story.hpp"

namespace comfort {

namespace {

// Far more than any save (its picture and its lines) or settings file of ours.
constexpr std::size_t kMaxFileBytes = 512 * 1024;

}  // namespace

// The stage is over once the after-quiz event has played to its end.
bool Comfort::finished() const { return play_begun_ && game_.finished(); }

void Comfort::settle() {
    // A setting is kept the moment it changes: a crash or a logout later
    // must not take it back.
    keep_settings();
    signs_->set_modes(skipping(), auto_, reading_ && reading_->speaking_now());
    if (open_ == Overlay::Resume || !play_begun_) return;
    if (line_new_) {
        // Auto-forward counts from the end of the typing.
        line_new_ = false;
        line_up_at_ = app_.now_ms();
    }
    if (finished() && !finished_) {
        // The story's last line: the mark tells that a click goes on, to
        // the menu at the end.
        finished_ = true;
        game_.show_prompt();
    }
    save_now();
    save_read_marks();
}

void Comfort::save_now(bool closing) {
    if (!play_begun_ || open_ == Overlay::Resume || scenario_.empty()) return;
    if (options_.folders && save_path_.empty()) return;
    // The step on the screen, to come back to it exactly (the picture, the
    // line, the backlog); the progress alone before the first step. Only
    // written when the step or the progress changed, not for the time. Its
    // picture, for the load screen, is made when the game closes, not at
    // every step.
    SaveData now = save_of_screen(false);
    now.time.clear();
    const std::string key = format_save(now);
    if (key == last_saved_ && !closing) return;
    const std::string text = format_save(save_of_screen(closing));
    try {
        if (options_.folders)
            platform::write_file_atomically(save_path_, text);
        else
            slots_.write(slot_file_name(scenario_, kAutoSlot), text);
    } catch (const std::exception&) {
        // Told once, not at every step; the game goes on unsaved and tries
        // again at the next step.
        if (save_failing_) return;
        save_failing_ = true;
        throw;
    }
    save_failing_ = false;
    last_saved_ = key;
}

void Comfort::load_settings() {
    if (!options_.folders) return;
    const std::filesystem::path path = options_.folders->settings / "settings.ini";
    try {
        const auto text = platform::read_small_file(path, kMaxFileBytes);
        if (!text) return;
        settings_found_ = true;
        const platform::Parsed<Settings> parsed = parse_settings(*text);
        settings_ = parsed.value;
        // A hand-edited line that does not read is told, not fatal.
        for (const platform::Problem& p : parsed.problems)
            std::fprintf(stderr, "quorvale: %s: %s\n", platform::printable_text(path.string()).c_str(),
                         platform::printable_text(platform::located("settings.ini", p)).c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quorvale: %s\n", platform::printable_text(e.what()).c_str());
    }
    settings_read_ = settings_;
}

void Comfort::keep_settings() {
    // Until the window has the size the settings give it, its size says
    // nothing of the player's choice.
    if (!options_.folders || !window_set_) return;
    try {
        write_settings(false);
        settings_failing_ = false;
    } catch (const std::exception&) {
        // Told once; the next change tries again.
        if (settings_failing_) return;
        settings_failing_ = true;
        throw;
    }
}

void Comfort::write_settings(bool closing) {
    if (!options_.folders) return;
    if (reading_) settings_.speech = reading_->speech_wanted();
    int w = 0, h = 0;
    if (app_.backend().window_size(w, h) && w > 0 && h > 0) {
        const bool own_size = w == game_.width() && h == game_.height();
        settings_.window_width = own_size ? 0 : w;
        settings_.window_height = own_size ? 0 : h;
    }
    // On the first quit the file is written even unchanged, so that the
    // player finds what can be set; before that, only a change writes it.
    if (settings_ == settings_read_ && (settings_found_ || !closing)) return;
    platform::write_file_atomically(options_.folders->settings / "settings.ini", format_settings(settings_));
    settings_read_ = settings_;
    settings_found_ = true;
}

void Comfort::after_show() {
    if (settings_.window_width > 0) {
        int most_w = platform::kMaxWindowSide, most_h = platform::kMaxWindowSide;
        const bool known = app_.backend().largest_display(most_w, most_h);
        if (settings_.window_width > most_w || settings_.window_height > most_h)
            std::fprintf(stderr,
                         "quorvale: settings.ini: the window size %d x %d is larger than %s (%d x %d): the window "
                         "is made at most that size\n",
                         settings_.window_width, settings_.window_height, known ? "the largest display" : "any screen",
                         most_w, most_h);
        app_.backend().set_window_size(settings_.window_width, settings_.window_height);
    }
    if (settings_.full_screen) app_.guarded([this] { app_.backend().set_kept_full_screen(true); });
    window_set_ = true;
    know_story();
    if (!options_.folders) return;
    // What a kill in the middle of a save left behind.
    platform::remove_leftover_temporaries(options_.folders->saves, "save-", ".txt");
    platform::remove_leftover_temporaries(options_.folders->settings, "settings.ini", "");
    offer_resume();
}

void Comfort::know_story() {
    std::string scene;
    try {
        // Found as the game finds it: "SCENE1.TXT" is the scenario too.
        scene = game_.data_folder()
                    .read_whole(std::string(scenario::kScenarioFile), scenario::kMaxScenarioBytes, "scenario file")
                    .value_or("");
    } catch (const std::exception&) {
        scene.clear();
    }
    scene_ = scenario_id(scene);
    // A story that names itself keeps its saves across its updates; one that
    // does not has them follow its scene1.txt, as it always did.
    std::string id;
    try {
        id = scenario::read_story(game_.data_folder()).value.id;
    } catch (const std::exception&) {
        id.clear();
    }
    scenario_ = id.empty() ? scene_ : story_key(id);
    story_language();
    slots_.open(options_.folders ? std::optional(options_.folders->saves) : std::nullopt);
    load_read_marks();
}

void Comfort::offer_resume() {
    save_path_ = options_.folders->saves / slot_file_name(scenario_, kAutoSlot);
    if (options_.new_game) return;
    std::optional<std::string> text;
    std::filesystem::path from = save_path_;
    SaveData save;
    try {
        text = platform::read_small_file(from, kMaxFileBytes);
        if (!text) {
            // A save kept under the folder's path before saves followed the story.
            from = options_.folders->saves / folder_save_file_name(game_.data_folder().root());
            text = platform::read_small_file(from, kMaxFileBytes);
        }
    } catch (const std::exception& e) {
        // The message names the file already.
        set_aside(from, e.what(), "unreadable");
        return;
    }
    if (!text) return;
    try {
        save = parse_save(*text, scenario_, game_.data_folder().root());
    } catch (const SaveRefused& e) {
        set_aside(from, from.string() + ": " + e.what(), fault_word(e.fault));
        return;
    }
    if (save.finished) return;
    // The start-up entry waits for the player's choice.
    game_.hold_start();
    resume_ = save;
    // Never hidden, but marked: it goes on where the new version can.
    std::vector<platform::Sjis> choices = resume_menu_.choices();
    choices[0] = platform::to_sjis(other_version(save) ? "つづきから（以前の版）" : "つづきから");
    resume_menu_.set_choices(choices, game_.width() / 2, game_.height() / 2 + ResumeMenu::kDrop);
    // What the player goes back to.
    ResumeMenu::Card card;
    if (game_.title_kept()) card.title = game_.texts().caption;
    if (save.thumbnail.width > 0) card.picture = picture_of(save.thumbnail);
    const int place = save.shown.place;
    card.place = place >= 1 && place <= 4 ? game_.texts().places[static_cast<std::size_t>(place - 1)]
                                          : platform::to_sjis("イベント");
    card.time = other_version(save) ? platform::to_sjis("以前の版のセーブ") : date_of(save.time);
    resume_menu_.set_card(std::move(card));
    last_saved_.clear();
    open(Overlay::Resume);
}

// A save the game cannot use is never written over: it is kept beside the
// saves under a name that says why, for the player (or a newer version of
// the game) to take back; the new game saves under the usual name.
void Comfort::set_aside(const std::filesystem::path& save, const std::string& problem, const char* why) {
    namespace fs = std::filesystem;
    const fs::path folder = save.parent_path();
    const std::string stem = save.filename().string() + "." + why;
    fs::path aside = folder / stem;
    std::error_code ec;
    for (int n = 2; fs::symlink_status(aside, ec).type() != fs::file_type::not_found && n < 1000; ++n)
        aside = folder / (stem + "-" + std::to_string(n));
    fs::rename(save, aside, ec);
    if (ec) {
        // Kept where it is, then, and the game is not saved over it.
        if (save == save_path_) save_path_.clear();
        app_.report_error(problem + "; it could not be moved aside (" + ec.message() +
                          "), so it stays as it is and this game is not saved");
        return;
    }
    app_.report_error(problem + "; it is kept as " + aside.string() + ", and a new game starts");
}

void Comfort::resume(int choice) {
    // Another slot, or the settings first: the menu comes back after them.
    if (choice == 2) {
        open_slots(Overlay::Load);
        return;
    }
    if (choice == 3) {
        open_settings();
        return;
    }
    close_overlay();
    if (choice == 1) {
        // A new game: the start-up entry as the original makes it.
        game_.release_start();
        return;
    }
    // The step it was saved at, exactly; a save of an earlier version
    // enters its place as the place menu would.
    play_save(resume_);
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
    set_skip(false);
    rollback_.history().clear();
    backlog_.clear();
    game_.new_game();
}

}  // namespace comfort
