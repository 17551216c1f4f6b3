// What the player hears, and when: each moment of the game told to the
// narrator as it happens, speech turned on and off, the speakers made.
#include "form/reading.hpp"

#include <algorithm>

#include "platform/error.hpp"
#include "platform/speech/speech_service.hpp"
#include "platform/text/text.hpp"
#include "platform/window/clipboard_speaker.hpp"
#include "scenario/names.hpp"
#include "scenario/story.hpp"

namespace game {

using platform::InputEvent;
using platform::InputKind;

namespace {

// Japanese, whatever the system's own language.
constexpr const char* kLanguage = "ja";

platform::Label* place_label(TForm1& form, int n) {
    platform::Label* labels[] = {&form.Basho1, &form.Basho2, &form.Basho3, &form.Basho4};
    return n >= 1 && n <= 4 ? labels[n - 1] : nullptr;
}

}  // namespace

Reading::SpeakerMaker Reading::system_speakers(platform::Application& app) {
    return [&app](SpeechMode mode) -> std::unique_ptr<platform::Speaker> {
        if (mode == SpeechMode::Clipboard) return std::make_unique<platform::ClipboardSpeaker>(app.backend());
        return platform::open_speech_service("quorvale", kLanguage);
    };
}

Reading::Reading(platform::Application& app, TForm1& form, SpeakerMaker make_speaker)
    : app_(app), form_(form), make_speaker_(std::move(make_speaker)) {
    next_filter_ = app_.input_filter;
    app_.input_filter = [this](const InputEvent& e) { return filter(e); };
    next_after_ = app_.after_handlers;
    app_.after_handlers = [this] {
        if (next_after_) next_after_();
        settle();
    };
    next_line_ = form_.on_line_shown;
    form_.on_line_shown = [this](const std::string& line) {
        if (next_line_) next_line_(line);
        line_shown(line);
    };
    app_.error_reported = [this](const std::string& message) { narrator_.say(message); };
    // A service that goes away is told once, like one that is not there;
    // the next V tries it anew.
    narrator_.on_failure = [this](const std::string& why) {
        speakers_.erase(mode_);
        tell_missing(why);
    };
    for (int n = 1; n <= 4; ++n) {
        platform::Label& label = *place_label(form_, n);
        label.on_click = [this, n, click = label.on_click] {
            entering_ = n;
            if (click) click();
            entering_ = 0;
        };
    }
    form_.DXTimer1.on_timer = [this, tick = form_.DXTimer1.on_timer] {
        entering_ = 1;
        if (tick) tick();
        entering_ = 0;
    };
}

Reading::~Reading() {
    app_.input_filter = next_filter_;
    app_.after_handlers = next_after_;
    app_.error_reported = nullptr;
    form_.on_line_shown = next_line_;
}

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
    if (!speaker) {
        try {
            speaker = make_speaker_ ? make_speaker_(mode_) : nullptr;
        } catch (const std::exception& e) {
            tell_missing(e.what());
        }
    }
    narrator_.set_speaker(speaker.get());
}

// Told once: the game plays on, silent, as it would without speech.
void Reading::tell_missing(const std::string& why) {
    if (told_missing_) return;
    told_missing_ = true;
    app_.report_error(why);
}

void Reading::read_descriptions() { descriptions_ = scenario::read_story(form_.DataDir).pictures; }

bool Reading::filter(const InputEvent& e) {
    if (e.kind == InputKind::Key && e.key == kSpeechKey && !e.alt) {
        toggle_speech();
        return true;
    }
    // The player acts: what is still being said gives way to what comes.
    if (e.kind == InputKind::Click || e.kind == InputKind::RightClick || e.kind == InputKind::Key ||
        e.kind == InputKind::Wheel)
        narrator_.going_on();
    return next_filter_ ? next_filter_(e) : false;
}

void Reading::line_shown(const std::string& sjis) {
    if (entering_ != 0 && form_.progress.BashoNo == entering_)
        if (platform::Label* label = place_label(form_, entering_)) narrator_.place_entered(label->caption);
    say_new_pictures();
    narrator_.line(sjis);
}

// The pictures of the step now shown; a description is said when its
// picture comes on the screen, not again while it stays.
void Reading::say_new_pictures() {
    const TStep* step = form_.shown_step;
    if (!step) return;
    std::vector<std::string> now;
    const bool entering = entering_ != 0;
    // A step without a background keeps the last one on the screen.
    if (step->BackBMP.empty() && !pictures_.empty()) now.push_back(pictures_.front());
    // A place's entry shows its background alone.
    const std::string* names[] = {&step->BackBMP, &step->Chara1BMP, &step->Chara2BMP, &step->Win1BMP, &step->Win2BMP};
    for (const std::string* name : names) {
        if (entering && name != &step->BackBMP) break;
        if (scenario::names_picture(*name)) now.push_back(scenario::picture_key(*name));
    }
    for (const std::string& key : now) {
        if (std::find(pictures_.begin(), pictures_.end(), key) != pictures_.end()) continue;
        if (const auto it = descriptions_.find(key); it != descriptions_.end()) narrator_.say(it->second);
    }
    pictures_ = std::move(now);
}

void Reading::settle() {
    const bool live = form_.progress.CmdVisible && !form_.Panel2.showing();
    if (live && !commands_live_) narrator_.command_bar_live();
    commands_live_ = live;

    int highlighted = -1, position = 0, count = 0;
    if (form_.Panel2.showing()) {
        for (int n = 1; n <= 4; ++n) {
            const platform::Label& label = *place_label(form_, n);
            if (!label.showing()) continue;
            ++count;
            if ((label.background() & 0xFFFFFF) == 0xFF0000) {
                highlighted = n;
                position = count;
            }
        }
    }
    if (highlighted > 0 && highlighted != highlighted_)
        narrator_.menu_highlight(place_label(form_, highlighted)->caption, position, count);
    highlighted_ = highlighted;

    const bool quiz = form_.PanelQuiz.showing();
    if (quiz && !quiz_shown_) narrator_.line(form_.Button1.caption);
    quiz_shown_ = quiz;
    narrator_.repainted();
}

}  // namespace game
