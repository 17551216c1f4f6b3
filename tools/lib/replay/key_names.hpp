#pragma once
// The names the `key` event takes, so that an events file says `key F5`
// rather than `key 116`.
#include <optional>
#include <string_view>

namespace replay {

struct KeyPress {
    int code = 0;  // Windows virtual-key code
    bool alt = false;
};

// A name (`Esc`, `Enter`, `Space`, `Backspace`, `Up`, `Down`, `Left`,
// `Right`, `PageUp`, `PageDown`, `Home`, `End`, `F1` … `F12`, any of them
// after `alt+`; letters in either case) or a decimal code. A number stays a
// code, so the digit keys are 49 to 57.
// Nothing when it is neither.
std::optional<KeyPress> parse_key(std::string_view word);

// The names, for the help text.
inline constexpr const char* kKeyNames =
    "Esc Enter Space Backspace Up Down Left Right PageUp PageDown Home End F1..F12 A..Z";

}  // namespace replay
