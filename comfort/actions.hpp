#pragma once
// One table of the player's actions: what each is called, the keys that do
// it, its mouse and touch gesture, its line in the help, and its pad button.
// The key handling, the help page and the browser's page (which keys it
// leaves to the game instead of the browser) all read it, so that a key is
// added, moved or explained in one row.
#include <span>
#include <string>
#include <vector>

#include "platform/window/input_event.hpp"

namespace comfort {

enum class Action {
    Advance,
    Look,
    Talk,
    Move,
    PlaceMenu,
    Menu,
    QuickSave,
    QuickLoad,
    RollBack,
    RollForward,
    Skip,
    SkipHeld,
    Auto,
    HidePanel,
    Backlog,
    FullScreen,
    OriginalFullScreen,
    Close,
    Quit,
    Speech,
    Help,
};

struct Key {
    // Whether Alt held with it counts: Enter alone goes on, Alt+Enter is the
    // full screen; the other keys are theirs whatever Alt does.
    enum class Alt { Any, Without, With };
    int code = 0;  // a virtual-key code (platform/window/keys.hpp)
    Alt alt = Alt::Any;
};

struct ActionRow {
    Action action;
    const char* name;       // a word for it, for logs and tests
    std::vector<Key> keys;  // the keys that do it; the first is its own
    const char* mouse;      // its mouse gesture, in words; empty: none
    const char* touch;      // its touch gesture, in words; empty: none
    const char* help;       // its words in the help page (UTF-8); empty: told by the row before
    bool same_line;         // its help goes on the line of the row before
    const char* pad;        // its pad button; empty: none yet
};

// The rows, in the order the help lists them.
std::span<const ActionRow> actions();
const ActionRow& row_of(Action action);
// Whether `e` is a key press of one of the action's keys (Alt as the row says).
bool is_key_of(Action action, const platform::InputEvent& e);
// The help page's lines: each row's help, the rows without one joined to
// the line before.
std::vector<std::string> help_lines();
// A key the game itself handles, and whether with Alt held, without, or
// either way.
struct GameKey {
    enum class Alt { Without, With, Either };
    int key = 0;  // virtual-key code
    Alt alt = Alt::Without;
};
// The keys the game itself handles, each once, in the order of their codes:
// the keys that a page around the game must pass on instead of acting on them.
std::vector<GameKey> keys_for_the_game();

}  // namespace comfort
