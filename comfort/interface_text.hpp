#pragma once
// The words of the game's own screens (the menus, the settings, the help,
// the confirmations, the load and save screens, the menus at the start and
// the end) in each language the interface speaks, from one catalogue. The
// Japanese is the key: code writes it, and asks for it in the language shown.
#include <string>
#include <string_view>

namespace comfort {

enum class InterfaceLanguage { Japanese, English };

// The phrase in the language; a phrase the catalogue lacks stays as given.
// "{}" in a phrase stands for a number filled in by the caller.
std::string interface_text(std::string_view japanese, InterfaceLanguage language);

// The language of the interface for a story shown in `story_language` (none:
// its own, Japanese): Japanese for Japanese, English for any other.
InterfaceLanguage interface_for(const std::string* story_language);

}  // namespace comfort
