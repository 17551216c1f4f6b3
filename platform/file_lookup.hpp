#pragma once
// File names behave as on the system the data files were made on: a
// backslash is a folder separator, and a name that is absent with its exact
// case is looked up case-insensitively, folder by folder ("Back1.BMP" finds
// "back1.bmp"). This is how a player's original data folder plays unchanged.
#include <string>

namespace platform {

// The path of an existing file or folder that `path` names, or `path` with its
// backslashes turned into slashes when nothing matches.
std::string resolve_path(const std::string& path);

// The "data" folder beside the running program (its path without a trailing
// separator): where the game and its tools look when no folder is named.
std::string data_folder_beside_program(const char* argv0);

}  // namespace platform
