#include "tools/lib/replay/key_names.hpp"

#include <charconv>
#include <string>

#include "platform/text_bytes.hpp"
#include "platform/window/keys.hpp"

namespace replay {

namespace {

std::optional<int> named_code(const std::string& name) {
    namespace keys = platform::keys;
    static const struct {
        const char* name;
        int code;
    } kNames[] = {
        {"esc", keys::kEscape},          {"enter", keys::kEnter}, {"space", keys::kSpace},
        {"backspace", keys::kBackspace}, {"up", keys::kUp},       {"down", keys::kDown},
        {"left", keys::kLeft},           {"right", keys::kRight}, {"pageup", keys::kPageUp},
        {"pagedown", keys::kPageDown},   {"home", keys::kHome},   {"end", keys::kEnd},
    };
    for (const auto& k : kNames)
        if (name == k.name) return k.code;
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'f') {
        int n = 0;
        const auto [end, ec] = std::from_chars(name.data() + 1, name.data() + name.size(), n);
        if (ec == std::errc() && end == name.data() + name.size() && n >= 1 && n <= 12 && name[1] != '0')
            return keys::kF1 + n - 1;
    }
    // The digit keys 1 to 9 go by their names; longer numbers are codes.
    if (name.size() == 1 && name[0] >= '1' && name[0] <= '9') return keys::kDigit0 + (name[0] - '0');
    // A letter key by its letter (its code is the capital's).
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') return 'A' + (name[0] - 'a');
    return std::nullopt;
}

}  // namespace

std::optional<KeyPress> parse_key(std::string_view word) {
    KeyPress key;
    const std::string name = platform::ascii_lowercase(word);
    std::string_view rest = name;
    if (rest.starts_with("alt+")) {
        key.alt = true;
        rest.remove_prefix(4);
    }
    if (const std::optional<int> code = named_code(std::string(rest))) {
        key.code = *code;
        return key;
    }
    // Any other number is a virtual-key code, as it always was (27 Esc, 115
    // F4); the single digits 1 to 9 are the digit keys' names.
    if (key.alt || rest.empty()) return std::nullopt;
    int code = 0;
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), code);
    if (ec != std::errc() || end != rest.data() + rest.size()) return std::nullopt;
    key.code = code;
    return key;
}

}  // namespace replay
