#pragma once
// settings.ini: the player's choices that outlive a run (the typing speed,
// the window's size, the full screen). Hand-written files are welcome: a
// line it does not know is reported and skipped, a missing key keeps its
// default.
#include <string>
#include <vector>

namespace comfort {

struct Settings {
    bool instant_typing = false;  // false: at the display's pace, as the original
    int window_width = 0;         // 0: the game's own 800 x 600
    int window_height = 0;
    bool full_screen = false;  // the full screen of F11
    bool operator==(const Settings&) const = default;
};

// `problems` gets one line for each line of the file that was skipped.
Settings parse_settings(const std::string& text, std::vector<std::string>& problems);
std::string format_settings(const Settings& settings);

}  // namespace comfort
