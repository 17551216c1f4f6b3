/*
 * Translates between the browser's names for keys and virtual-key codes, in both directions.
 * from_browser tries function keys, then letters, digits and the number pad by place, and last the
 * table of named keys; the first match wins. browser_names walks the same ranges and the same
 * table backwards, so a key added to one direction must also be reachable in the other.
 */
#include "platform/window/browser_keys.hpp"

#include <array>

#include "platform/window/keys.hpp"

namespace platform::keys {

namespace {

struct Named {
    std::string_view key;
    int code;
};

// KeyboardEvent.key of the keys that have a name of their own. Enter is
// the main one and the number pad's alike, as on the desktop.
constexpr std::array<Named, 18> kNamed = {{
    {"Escape", kEscape},
    {"Enter", kEnter},
    {" ", kSpace},
    {"Backspace", kBackspace},
    {"Tab", kTab},
    {"ArrowLeft", kLeft},
    {"ArrowUp", kUp},
    {"ArrowRight", kRight},
    {"ArrowDown", kDown},
    {"PageUp", kPageUp},
    {"PageDown", kPageDown},
    {"End", kEnd},
    {"Home", kHome},
    {"Insert", kInsert},
    {"Delete", kDelete},
    {"Shift", kShift},
    {"Control", kControl},
    {"Alt", kAlt},
}};

constexpr int kFunctionKeys = 12;

// The number after `prefix` in `name` when it is one decimal digit, else -1.
int digit_after(std::string_view name, std::string_view prefix) {
    // The exact length keeps longer names out: "Numpad7" gives 7, while "NumpadEnter" gives -1 and
    // is later found by its key, "Enter".
    if (name.size() != prefix.size() + 1 || !name.starts_with(prefix)) return -1;
    const char c = name.back();
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

}  // namespace

int from_browser(std::string_view code, std::string_view key) {
    // F1 to F12.
    if (key.size() >= 2 && key.size() <= 3 && key[0] == 'F') {
        int n = 0;
        // A character that is no digit makes n negative, and a digit after it cannot bring it back
        // above zero. "F12" goes 0, 1, 12 and gives kF1 + 11 = 123; "F01" would reach 1, so the
        // test of key[1] below refuses it.
        for (const char c : key.substr(1)) n = c >= '0' && c <= '9' ? n * 10 + (c - '0') : -1000;
        if (n >= 1 && n <= kFunctionKeys && key[1] != '0') return kF1 + n - 1;
    }
    if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z') return code[3];
    if (const int n = digit_after(code, "Digit"); n >= 0) return kDigit0 + n;
    // Tested before the named keys, so that Numpad4 stays kNumpad0 + 4 even when its key reads
    // "ArrowLeft".
    if (const int n = digit_after(code, "Numpad"); n >= 0) return kNumpad0 + n;
    for (const Named& named : kNamed)
        if (named.key == key) return named.code;
    return 0;
}

std::vector<std::string> browser_names(int virtual_key) {
    if (virtual_key >= kF1 && virtual_key < kF1 + kFunctionKeys) return {"F" + std::to_string(virtual_key - kF1 + 1)};
    if (virtual_key >= 'A' && virtual_key <= 'Z') return {std::string("Key") + static_cast<char>(virtual_key)};
    if (virtual_key >= kDigit0 && virtual_key <= kDigit0 + 9) return {"Digit" + std::to_string(virtual_key - kDigit0)};
    if (virtual_key >= kNumpad0 && virtual_key <= kNumpad0 + 9)
        return {"Numpad" + std::to_string(virtual_key - kNumpad0)};
    std::vector<std::string> names;
    for (const Named& named : kNamed)
        if (named.code == virtual_key) names.emplace_back(named.key);
    return names;
}

}  // namespace platform::keys
