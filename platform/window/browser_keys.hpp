#pragma once
// Keys as the browser names them (KeyboardEvent.code and .key) and the
// virtual-key codes of keys.hpp, both ways: the page passes the browser's
// names on and knows no number of the game's.
#include <string>
#include <string_view>
#include <vector>

namespace platform::keys {

// The virtual-key code of a key the browser reports: letters, digits and the
// number pad by their place on the keyboard (`code`), whatever the layout
// writes on them; the function and named keys by `key`. 0: a key the game has
// no use for.
int from_browser(std::string_view code, std::string_view key);

// The names under which the browser reports `virtual_key` (those
// from_browser takes to it); none for a code it never gives.
std::vector<std::string> browser_names(int virtual_key);

}  // namespace platform::keys
