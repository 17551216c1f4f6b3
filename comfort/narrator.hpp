#pragma once
// What the game says aloud, moment by moment: the words of each moment as
// one utterance, handed to the speaker in the order the player meets them.
// It knows nothing of the window: the reading ring tells it what happened.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/sjis_text.hpp"
#include "platform/speech/speaker.hpp"

namespace comfort {

class Narrator {
public:
    // Null: speech is off and nothing is said.
    void set_speaker(platform::Speaker* speaker);
    bool on() const { return speaker_ != nullptr; }

    // The player goes on: what is still being said is cut short first.
    void going_on();
    // The game's texts come as Shift-JIS bytes.
    void line(platform::SjisView sjis);
    void place_entered(platform::SjisView name);
    void command_bar_live();
    // The place menu's highlight, at `position` of `count` (1-based).
    void menu_highlight(platform::SjisView name, int position, int count);
    // Anything else, already in UTF-8: a dialog, a menu, a description.
    void say(const std::string& utf8);
    // The window was brought up to date: what was said for it may be said
    // again for the next.
    void repainted() { said_.clear(); }

    // The words of the moments, for the page and the help.
    static const char* const kCommandBar;
    // Told when the speaker fails (the service went away); the narrator has
    // fallen silent by then.
    std::function<void(const std::string&)> on_failure;

private:
    void fail(const std::string& why);

    platform::Speaker* speaker_ = nullptr;
    // Said since the last repaint: one repaint never says a thing twice.
    std::set<std::string> said_;
};

}  // namespace comfort
