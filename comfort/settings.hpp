#pragma once
// settings.ini: the player's choices that outlive a run (the typing speed,
// the window's size, the full screen). Hand-written files are welcome: a
// line it does not know is reported and skipped, a missing key keeps its
// default.
#include <map>
#include <string>
#include <vector>

#include "platform/problems.hpp"
#include "render/reading_look.hpp"

namespace comfort {

// How the game reads aloud: the system's speech service (speech-dispatcher),
// or the clipboard, for screen readers and braille displays that follow it.
enum class SpeechMode { Service, Clipboard };

// How fast a line is typed: at the display's pace (as the original), three
// characters a refresh, or the whole line at once.
enum class Typing { Paced, Fast, Instant };

struct Settings {
    Typing typing = Typing::Paced;
    int window_width = 0;  // 0: the game's own 800 x 600
    int window_height = 0;
    bool full_screen = false;  // the full screen of F11
    bool speech = false;       // the game's words read aloud (V)
    SpeechMode speech_mode = SpeechMode::Service;
    render::ReadingLook look;  // the message panel, its size, the wipe
    // Auto-forward waits this long after a line is typed, and as long
    // again for each twenty characters of it.
    int auto_delay_ms = 1500;
    bool skip_unread = false;  // skipping passes lines not read yet too
    // The language each story is read in, by its scenario's id (a story
    // not named: its own language).
    std::map<std::string, std::string> languages;
    // The language of the game's own screens: "" as the story's shown, or
    // "ja", "en".
    std::string interface_language;
    bool operator==(const Settings&) const = default;
};

// A line of the file that does not read is skipped and is a problem (a
// warning: the other lines still count).
platform::Parsed<Settings> parse_settings(const std::string& text);
std::string format_settings(const Settings& settings);

}  // namespace comfort
