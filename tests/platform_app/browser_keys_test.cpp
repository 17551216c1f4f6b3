// The browser's names of keys and the game's key codes, both ways.
#include <gtest/gtest.h>

#include "platform/window/browser_keys.hpp"
#include "platform/window/keys.hpp"

namespace {

namespace keys = platform::keys;

TEST(BrowserKeys, TheBrowsersNamesBecomeTheGamesKeys) {
    struct Case {
        const char* code;
        const char* key;
        int expected;
    };
    const Case cases[] = {
        {"F1", "F1", keys::kF1},
        {"F12", "F12", keys::kF12},
        {"F13", "F13", 0},
        {"", "F0", 0},
        {"", "F01", 0},
        {"KeyS", "s", 'S'},
        {"KeyQ", "a", 'Q'},  // a French keyboard: the place counts, not the letter written on it
        {"KeyS", "S", 'S'},
        {"Digit1", "&", '1'},
        {"Numpad3", "PageDown", keys::kNumpad0 + 3},  // the number pad without Num Lock
        {"Space", " ", keys::kSpace},
        {"Enter", "Enter", keys::kEnter},
        {"NumpadEnter", "Enter", keys::kEnter},
        {"ArrowLeft", "ArrowLeft", keys::kLeft},
        {"ControlRight", "Control", keys::kControl},
        {"Escape", "Escape", keys::kEscape},
        {"", "Enter", keys::kEnter},  // a key without a place (a virtual keyboard's)
        {"KeyZZ", "", 0},
        {"Key", "", 0},
        {"MetaLeft", "Meta", 0},
        {"", "", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(keys::from_browser(c.code, c.key), c.expected) << "code " << c.code << ", key " << c.key;
}

}  // namespace
