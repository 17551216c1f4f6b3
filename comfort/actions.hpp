#pragma once
// The keys the game answers, its own and its comforts': what a window around
// it (the browser's page) must leave to it rather than act on itself.
#include <vector>

namespace comfort {

struct GameKey {
    enum class Alt { Without, With, Either };
    int key = 0;  // virtual-key code
    Alt alt = Alt::Without;
};

std::vector<GameKey> keys_for_the_game();

}  // namespace comfort
