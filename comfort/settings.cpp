/*
 * Turns the settings text into a Settings value and back. Reading goes line by line: the current
 * section and the key pick a field, a small reader checks the value, and the field is written just
 * when the value is good. A line that does not read becomes a problem with its number, and the
 * field keeps what it had. Writing starts from the value alone, so a player's own comments and
 * unknown lines are gone after a rewrite. The keys and words of the two directions are spelled out
 * separately and have to be changed together.
 */
#include "comfort/settings.hpp"

#include <sstream>

#include "scenario/translation.hpp"

namespace comfort {
namespace {

// The carriage return is among the blanks, so a file with Windows line ends reads the same.
std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    // A text of nothing but blanks leaves here, since substr would throw on a start of npos.
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// Leaves out as it was on failure, so a bad value does not disturb the default.
bool read_size(const std::string& v, int& out) {
    std::size_t used = 0;
    int n = 0;
    try {
        // stoi stops at the first character it cannot use and throws when there is no number or it
        // does not fit an int. Comparing used with the length catches the rest: "800px" gives 800
        // with 3 of 5 characters used, and is refused.
        n = std::stoi(v, &used);
    } catch (...) {
        return false;
    }
    // From a quarter of the picture up to a size no screen has.
    if (used != v.size() || n < 100 || n > 16384) return false;
    out = n;
    return true;
}

// As read_size, with the caller's bounds, both of them allowed values.
bool read_number(const std::string& v, int low, int high, int& out) {
    std::size_t used = 0;
    int n = 0;
    try {
        n = std::stoi(v, &used);
    } catch (...) {
        return false;
    }
    if (used != v.size() || n < low || n > high) return false;
    out = n;
    return true;
}

// The two words are matched exactly: "True", "1" or "yes" is refused, and out stays as it was.
bool read_bool(const std::string& v, bool& out) {
    if (v != "true" && v != "false") return false;
    out = v == "true";
    return true;
}

const char* text_of(bool b) { return b ? "true" : "false"; }

// These words are the ones parse_settings takes for text.typing. Paced leaves the switch for the
// last return, so a value outside the enum is written as "paced" too.
const char* typing_word(Typing t) {
    switch (t) {
    case Typing::Fast:
        return "fast";
    case Typing::Instant:
        return "instant";
    case Typing::Paced:
        break;
    }
    return "paced";
}

}  // namespace

// Reading goes on to the end whatever the lines hold. When a key is given twice, the later good
// value wins.
platform::Parsed<Settings> parse_settings(const std::string& text) {
    platform::Parsed<Settings> parsed;
    Settings& s = parsed.value;
    const auto skipped = [&](int line_no, std::string message) {
        parsed.problems.push_back({line_no, false, std::move(message)});
    };
    std::istringstream in(text);
    std::string raw;
    std::string section;
    for (int line_no = 1; std::getline(in, raw); ++line_no) {
        const std::string line = trimmed(raw);
        // Empty lines leave here, so front() and back() below have a character to look at. A
        // comment needs a line of its own: in "typing = fast # quick" the value is "fast # quick",
        // which is refused.
        if (line.empty() || line[0] == '#' || line[0] == ';') continue;
        if (line.front() == '[' && line.back() == ']') {
            // The section's name is not checked here; a wrong one shows when its keys are reported
            // as unknown.
            section = trimmed(line.substr(1, line.size() - 2));
            continue;
        }
        // The first "=" splits the line; later ones stay in the value.
        const auto eq = line.find('=');
        if (eq == std::string::npos) {
            skipped(line_no, "\"" + line + "\" is not KEY = VALUE");
            continue;
        }
        // "width" under [window] becomes "window.width"; a key before the first section becomes
        // ".width", which no branch knows.
        const std::string key = section + "." + trimmed(line.substr(0, eq));
        const std::string value = trimmed(line.substr(eq + 1));
        bool ok = true;
        // Tested before the fixed keys, because the keys here are scenario ids: whatever the id,
        // just the tag is checked.
        if (section == "languages") {
            ok = scenario::valid_language_tag(value);
            if (ok) s.languages[trimmed(line.substr(0, eq))] = value;
        } else if (key == "text.typing") {
            ok = value == "paced" || value == "fast" || value == "instant";
            if (ok) s.typing = value == "instant" ? Typing::Instant : value == "fast" ? Typing::Fast : Typing::Paced;
        } else if (key == "text.interface") {
            ok = value == "story" || value == "ja" || value == "en";
            if (ok) s.interface_language = value == "story" ? "" : value;
        } else if (key == "text.auto_delay") {
            // Wider than the 500 to 5000 the settings screen steps through, so a delay written by
            // hand holds until it is changed there.
            ok = read_number(value, 200, 10000, s.auto_delay_ms);
        } else if (key == "text.skip_unread") {
            ok = read_bool(value, s.skip_unread);
        } else if (key == "window.width") {
            ok = read_size(value, s.window_width);
        } else if (key == "window.height") {
            ok = read_size(value, s.window_height);
        } else if (key == "window.full_screen") {
            ok = read_bool(value, s.full_screen);
        } else if (key == "reading.speech") {
            ok = value == "on" || value == "off";
            if (ok) s.speech = value == "on";
        } else if (key == "reading.speech_mode") {
            ok = value == "service" || value == "clipboard";
            if (ok) s.speech_mode = value == "clipboard" ? SpeechMode::Clipboard : SpeechMode::Service;
        } else if (key == "reading.high_contrast") {
            ok = read_bool(value, s.look.high_contrast);
        } else if (key == "reading.large_text") {
            ok = read_bool(value, s.look.large_text);
        } else if (key == "reading.wipe") {
            ok = read_bool(value, s.look.wipe);
        } else {
            skipped(line_no, "unknown setting " + key);
            continue;
        }
        if (!ok) skipped(line_no, "\"" + value + "\" is not a value of " + key);
    }
    // A size needs both sides.
    if ((s.window_width == 0) != (s.window_height == 0)) s.window_width = s.window_height = 0;
    return parsed;
}

std::string format_settings(const Settings& s) {
    std::ostringstream o;
    o << "# Quorvale's settings; the game rewrites this file when it closes.\n"
      << "[text]\n"
      << "# paced: typed at the display's pace, as the original; fast: three times as fast; instant: shown at once\n"
      << "typing = " << typing_word(s.typing) << "\n"
      << "# auto-forward (A) waits this many milliseconds after a line, and as long again for every 20 characters\n"
      << "auto_delay = " << s.auto_delay_ms << "\n"
      << "# true: skipping (S, or Ctrl held) passes lines not read yet too\n"
      << "skip_unread = " << text_of(s.skip_unread) << "\n";
    // With no language chosen the key is left out, and reading the file back leaves the field at
    // its default.
    if (!s.interface_language.empty())
        o << "# the words of the game's own screens: story (as the story's language), ja, en\n"
          << "interface = " << s.interface_language << "\n";
    o << "\n"
      << "[window]\n"
      << "# the window's size in pixels, as it was last left; without them, the picture's own 800 x 600\n";
    // Without a full size the two keys are written as comments, which parse_settings skips, so the
    // size stays 0 and the player still sees how to set it.
    if (s.window_width > 0 && s.window_height > 0)
        o << "width = " << s.window_width << "\nheight = " << s.window_height << "\n";
    else
        o << "# width = 800\n# height = 600\n";
    o << "# true: F11's full screen, which keeps the game, is on at start\n"
      << "full_screen = " << text_of(s.full_screen) << "\n\n"
      << "[reading]\n"
      << "# on: the game reads its words aloud (V turns it on and off)\n"
      << "speech = " << (s.speech ? "on" : "off") << "\n"
      << "# service: the system's speech service (speech-dispatcher); clipboard: each utterance is put on\n"
      << "# the clipboard, for the screen readers and braille displays that follow it\n"
      << "speech_mode = " << (s.speech_mode == SpeechMode::Clipboard ? "clipboard" : "service") << "\n"
      << "# an opaque message panel with outlined text\n"
      << "high_contrast = " << text_of(s.look.high_contrast) << "\n"
      << "# a larger message, on two lines where one is too short\n"
      << "large_text = " << text_of(s.look.large_text) << "\n"
      << "# false: each picture appears at once, without the blind\n"
      << "wipe = " << text_of(s.look.wipe) << "\n";
    if (!s.languages.empty()) {
        o << "\n[languages]\n"
          << "# the language each story is read in: its scenario's id = a language tag of its translations\n";
        // The map keeps the ids sorted, so equal settings give the same text.
        for (const auto& [story, tag] : s.languages) o << story << " = " << tag << "\n";
    }
    return o.str();
}

}  // namespace comfort
