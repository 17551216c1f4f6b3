#include "comfort/actions.hpp"

#include "comfort/reading.hpp"
#include "platform/window/keys.hpp"

namespace comfort {

namespace keys = platform::keys;

std::vector<GameKey> keys_for_the_game() {
    using Alt = GameKey::Alt;
    std::vector<GameKey> out = {
        // The original's own: Esc quits (or opens the menu), F4 its full screen.
        {keys::kEscape, Alt::Without},
        {keys::kF4, Alt::Either},
        // The full screen that keeps the game; the help; the quick save and load.
        {keys::kF11, Alt::Either},
        {keys::kEnter, Alt::With},
        {keys::kF1, Alt::Either},
        {keys::kF6, Alt::Without},
        {keys::kF9, Alt::Without},
        // Going on, the menus and the screens over the game.
        {keys::kEnter, Alt::Without},
        {keys::kSpace, Alt::Without},
        {keys::kBackspace, Alt::Without},
        {keys::kPageUp, Alt::Without},
        {keys::kPageDown, Alt::Without},
        {keys::kLeft, Alt::Without},
        {keys::kUp, Alt::Without},
        {keys::kRight, Alt::Without},
        {keys::kDown, Alt::Without},
        // The player menu, skip, auto, the hidden panel, reading aloud.
        {'M', Alt::Without},
        {'S', Alt::Without},
        {'A', Alt::Without},
        {'H', Alt::Without},
        {kSpeechKey, Alt::Without},
        // Skipping while it is held.
        {keys::kControl, Alt::Without},
    };
    // The three commands, on the main keys and the number pad.
    for (int i = 0; i < 3; ++i) {
        out.push_back({'1' + i, Alt::Without});
        out.push_back({keys::kNumpad0 + 1 + i, Alt::Without});
    }
    return out;
}

}  // namespace comfort
