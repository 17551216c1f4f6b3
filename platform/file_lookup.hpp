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

// Where the game and its tools look when no folder is named (a path without
// a trailing separator): the "data" folder beside the running program where
// there is one (a build, or a player's own copy beside it), else the demo
// installed with the program, else "data" beside it again, so that the
// message names where a player's folder goes.
std::string data_folder_beside_program(const char* argv0);

// The same for the program at `program` (a full path, links resolved):
// `installed` is the installed demo's folder relative to the program's own
// folder ("../share/quorvale/data"), empty where nothing is installed.
std::string data_folder_for_program(const std::string& program, const std::string& installed);

}  // namespace platform
