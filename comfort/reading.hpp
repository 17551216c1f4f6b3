#pragma once
// Reading for everyone: the game's words spoken as the player meets them,
// through the speech service or the clipboard. It learns what happens from
// the game's hooks and the application's error report, and changes what no
// input does, apart from its own key.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "comfort/narrator.hpp"
#include "comfort/settings.hpp"
#include "game/roles.hpp"
#include "platform/speech/speaker.hpp"
#include "platform/widgets/timer.hpp"
#include "platform/window/application.hpp"

namespace comfort {

// The key that turns speech on and off.
inline constexpr int kSpeechKey = 'V';

class Reading {
public:
    // The line as the player sees it (UTF-8): its translation in the
    // language shown; none: the story's own line.
    std::function<std::string(platform::SjisView)> line_as_shown;
    // Makes the speaker of a mode when speech is first turned on in it;
    // throws platform::Error when there is none (told once, in the window).
    using SpeakerMaker = std::function<std::unique_ptr<platform::Speaker>(SpeechMode)>;

    Reading(platform::Application& app, game::Game& game, SpeakerMaker make_speaker);
    ~Reading();
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;

    void set_mode(SpeechMode mode);
    void set_speech(bool on);
    void toggle_speech() { set_speech(!wanted_); }
    // Whether the player asked for speech (kept in the settings), and
    // whether a speaker is there to speak.
    bool speech_wanted() const { return wanted_; }
    bool speaking_now() const { return narrator_.on(); }
    // How often a speaker at work is looked at for trouble.
    static constexpr int kWatchMs = 100;
    // Anything the game shows beside the form (a menu, a page), UTF-8.
    void say(const std::string& utf8) { narrator_.say(utf8); }
    // Drops what is being said and waits: lines the player never saw.
    void hush() { narrator_.going_on(); }

    // The game's makers: the speech service, the clipboard.
    static SpeakerMaker system_speakers(platform::Application& app);

private:
    bool filter(const platform::InputEvent& e);
    void line_shown(platform::SjisView line);
    void settle();
    void connect();
    void say_new_pictures();
    void read_descriptions();
    void tell_missing(const std::string& why);
    // A speaker that works on its own thread is looked at while it is busy:
    // one that has given up is dropped, and the player told.
    void watch();
    void look_for_trouble();

    platform::Application& app_;
    game::Game& game_;
    SpeakerMaker make_speaker_;
    Narrator narrator_;
    SpeechMode mode_ = SpeechMode::Service;
    bool wanted_ = false;
    std::map<SpeechMode, std::unique_ptr<platform::Speaker>> speakers_;
    bool told_missing_ = false;
    // The speech service did not answer: it is not asked again this session.
    bool service_gave_up_ = false;
    platform::Timer watch_;

    // The application's hooks this ring wraps; each calls the one before.
    std::vector<game::Listening> listening_;

    // What the player was told last, to say only what changed.
    int entering_ = 0;  // the place being entered, before its first line
    bool commands_live_ = false;
    bool menu_open_ = false;
    std::vector<std::string> pictures_;  // on the screen, by scenario::picture_key
    std::map<std::string, std::string> descriptions_;
};

}  // namespace comfort
