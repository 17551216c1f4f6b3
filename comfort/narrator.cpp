// The words of each moment and the one rule they share: nothing twice for
// one repaint, and nothing but whole texts.
#include "comfort/narrator.hpp"

#include <string_view>

#include "platform/text/text.hpp"

namespace comfort {

const char* const Narrator::kCommandBar = "見る、話す、移動";

void Narrator::set_speaker(platform::Speaker* speaker) {
    speaker_ = speaker;
    said_.clear();
}

void Narrator::going_on() {
    said_.clear();
    if (!speaker_ || !speaker_->speaking()) return;
    try {
        speaker_->cancel();
    } catch (const std::exception& e) {
        fail(e.what());
    }
}

void Narrator::fail(const std::string& why) {
    speaker_ = nullptr;
    if (on_failure) on_failure(why);
}

namespace {

// Blanks at the ends (the menu's labels are indented with spaces) are
// nothing to say; a text of blanks alone is not worth a breath.
std::string trimmed(const std::string& utf8) {
    static const std::string kIdeographicSpace = "\xE3\x80\x80";
    std::size_t first = 0, last = utf8.size();
    for (bool more = true; more;) {
        more = false;
        if (first < last && std::string_view(" \t\r\n").find(utf8[first]) != std::string_view::npos) {
            ++first;
            more = true;
        } else if (utf8.compare(first, 3, kIdeographicSpace) == 0 && last - first >= 3) {
            first += 3;
            more = true;
        }
    }
    for (bool more = true; more;) {
        more = false;
        if (last > first && std::string_view(" \t\r\n").find(utf8[last - 1]) != std::string_view::npos) {
            --last;
            more = true;
        } else if (last - first >= 3 && utf8.compare(last - 3, 3, kIdeographicSpace) == 0) {
            last -= 3;
            more = true;
        }
    }
    return utf8.substr(first, last - first);
}

}  // namespace

void Narrator::say(const std::string& utf8) {
    if (!speaker_) return;
    const std::string text = trimmed(utf8);
    if (text.empty() || !said_.insert(text).second) return;
    try {
        speaker_->say(text);
    } catch (const std::exception& e) {
        fail(e.what());
    }
}

void Narrator::line(platform::SjisView sjis) { say(platform::to_utf8(sjis)); }

void Narrator::place_entered(platform::SjisView name) { say(platform::to_utf8(name)); }

void Narrator::command_bar_live() { say(kCommandBar); }

void Narrator::menu_highlight(platform::SjisView name, int position, int count) {
    say(platform::to_utf8(name) + "、" + std::to_string(position) + " / " + std::to_string(count));
}

}  // namespace comfort
