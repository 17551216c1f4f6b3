// What the player hears, and when: each moment of the game told to the
// narrator as it happens, speech turned on and off, the speakers made.
#include "comfort/reading.hpp"

#include <algorithm>

#include "platform/error.hpp"
#include "platform/speech/speech_service.hpp"
#include "platform/window/clipboard_speaker.hpp"
#include "scenario/names.hpp"
#include "scenario/story.hpp"

namespace comfort {

using platform::InputEvent;
using platform::InputKind;

namespace {

// Japanese, whatever the system's own language.
constexpr const char* kLanguage = "ja";

}  // namespace

Reading::SpeakerMaker Reading::system_speakers(platform::Application& app) {
    return [&app](SpeechMode mode) -> std::unique_ptr<platform::Speaker> {
        if (mode == SpeechMode::Clipboard) return std::make_unique<platform::ClipboardSpeaker>(app.backend());
        return platform::start_speech_service("quorvale", kLanguage);
    };
}

Reading::Reading(platform::Application& app, game::Game& game, SpeakerMaker make_speaker)
    : app_(app), game_(game), make_speaker_(std::move(make_speaker)) {
    // The comforts make it before they listen to the input themselves: its
    // key and the player going on are seen first.
    listening_.push_back(app_.input_filter.listen([this](const InputEvent& e) { return filter(e); }));
    listening_.push_back(app_.after_handlers.listen([this] { settle(); }));
    listening_.push_back(app_.error_reported.listen([this](const std::string& message) { narrator_.say(message); }));
    // A service that goes away is told once, like one that is not there;
    // the next V tries it anew.
    narrator_.on_failure = [this](const std::string& why) {
        speakers_.erase(mode_);
        tell_missing(why);
    };
    watch_.interval_ms = kWatchMs;
    watch_.on_timer = [this] { look_for_trouble(); };
    app_.add_timer(watch_);
    game::GameHooks& hooks = game_.hooks();
    listening_.push_back(hooks.place_entered.listen([this](int place) { entering_ = place; }));
    listening_.push_back(
        hooks.line_shown.listen([this](const game::StepPlace&, platform::SjisView line) { line_shown(line); }));
    listening_.push_back(hooks.menu_highlight_moved.listen([this](int index, platform::SjisView caption) {
        narrator_.menu_highlight(caption, index + 1, game_.menu_size());
    }));
    listening_.push_back(hooks.quiz_shown.listen([this] { narrator_.line(game_.texts().quiz); }));
    // The place menu opening says where it can take the player, before any
    // place is highlighted.
    listening_.push_back(hooks.place_menu_opening.listen([this] {
        const auto places = game_.texts().places;
        std::string said = "移動：";
        const int shown = std::min<int>(game_.menu_size(), static_cast<int>(places.size()));
        for (int i = 0; i < shown; ++i) {
            std::string place = platform::to_utf8(places[static_cast<std::size_t>(i)]);
            place.erase(0, place.find_first_not_of(' '));
            said += (i ? "、" : "") + place;
        }
        narrator_.say(said);
    }));
}

Reading::~Reading() { app_.remove_timer(watch_); }

void Reading::set_mode(SpeechMode mode) {
    if (mode == mode_) return;
    mode_ = mode;
    if (wanted_) connect();
}

void Reading::set_speech(bool on) {
    if (!on && narrator_.on()) narrator_.going_on();
    wanted_ = on;
    if (!on) {
        narrator_.set_speaker(nullptr);
        return;
    }
    read_descriptions();
    connect();
}

void Reading::connect() {
    std::unique_ptr<platform::Speaker>& speaker = speakers_[mode_];
    if (!speaker && !(mode_ == SpeechMode::Service && service_gave_up_)) {
        try {
            speaker = make_speaker_ ? make_speaker_(mode_) : nullptr;
        } catch (const std::exception& e) {
            tell_missing(e.what());
        }
    }
    narrator_.set_speaker(speaker.get());
    watch();
}

void Reading::watch() {
    const auto it = speakers_.find(mode_);
    const bool busy = it != speakers_.end() && it->second && it->second->busy();
    if (busy != watch_.enabled()) watch_.set_enabled(busy, app_.now_ms());
}

void Reading::look_for_trouble() {
    const auto it = speakers_.find(mode_);
    if (it != speakers_.end() && it->second) {
        const std::string why = it->second->trouble();
        if (!why.empty()) {
            // Dropped without waiting for it; the game plays on silent.
            if (narrator_.on()) narrator_.set_speaker(nullptr);
            speakers_.erase(it);
            if (mode_ == SpeechMode::Service) service_gave_up_ = true;
            tell_missing(why);
        }
    }
    watch();
}

// Told once: the game plays on, silent, as it would without speech.
void Reading::tell_missing(const std::string& why) {
    if (told_missing_) return;
    told_missing_ = true;
    app_.report_error(why);
}

void Reading::read_descriptions() { descriptions_ = scenario::read_story(game_.data_folder()).value.pictures; }

bool Reading::filter(const InputEvent& e) {
    if (e.kind == InputKind::Key && e.key == kSpeechKey && !e.alt) {
        toggle_speech();
        return true;
    }
    // The player acts: what is still being said gives way to what comes.
    if (e.kind == InputKind::Click || e.kind == InputKind::RightClick || e.kind == InputKind::Key ||
        e.kind == InputKind::Wheel)
        narrator_.going_on();
    return false;
}

void Reading::line_shown(platform::SjisView line) {
    // The place's name before its first line; the stage's events have none.
    if (entering_ >= 1 && entering_ <= 4) narrator_.place_entered(game_.texts().places[entering_ - 1]);
    say_new_pictures();
    entering_ = 0;
    if (line_as_shown)
        narrator_.say(line_as_shown(line));
    else
        narrator_.line(line);
}

// The pictures of the step now shown; a description is said when its
// picture comes on the screen, not again while it stays.
void Reading::say_new_pictures() {
    const TStep* step = game_.shown_step();
    if (!step) return;
    std::vector<std::string> now;
    // A step without a background keeps the last one on the screen.
    if (step->BackBMP.empty() && !pictures_.empty()) now.push_back(pictures_.front());
    // A place's entry shows its background alone (an event's, its first
    // character too, which is said with it).
    const std::string* names[] = {&step->BackBMP, &step->Chara1BMP, &step->Chara2BMP, &step->Win1BMP, &step->Win2BMP};
    for (const std::string* name : names) {
        if (entering_ >= 1 && entering_ <= 4 && name != &step->BackBMP) break;
        if (scenario::names_picture(*name)) now.push_back(scenario::picture_key(*name));
    }
    for (const std::string& key : now) {
        if (std::find(pictures_.begin(), pictures_.end(), key) != pictures_.end()) continue;
        if (const auto it = descriptions_.find(key); it != descriptions_.end()) narrator_.say(it->second);
    }
    pictures_ = std::move(now);
}

void Reading::settle() {
    // The command bar is told as it becomes live, not at every step that
    // keeps it so.
    const bool live = game_.commands_live();
    if (live && !commands_live_) narrator_.command_bar_live();
    commands_live_ = live;
    // A menu opened on a place already highlighted says it at once.
    const bool menu = game_.place_menu_open();
    const int at = game_.menu_highlight();
    if (menu && !menu_open_ && at >= 0)
        narrator_.menu_highlight(game_.texts().places[static_cast<std::size_t>(at)], at + 1, game_.menu_size());
    menu_open_ = menu;
    entering_ = 0;
    narrator_.repainted();
    look_for_trouble();
}

}  // namespace comfort
