#pragma once
// The game's command line: `quorvale [--new] [--dev] [--jump
// PLACE:SCRIPT:STEP] [DATA_DIR]`.
#include <optional>
#include <string>
#include <vector>

#include "writer/jump.hpp"

namespace app {

struct GameOptions {
    std::string data_dir;   // empty: the folder beside the program
    bool new_game = false;  // an existing save is ignored
    bool dev = false;
    std::optional<writer::JumpTarget> jump;
    bool help = false;
};

extern const char* const kGameUsage;

// Returns an empty string or what is wrong with the command line.
std::string parse_game_options(const std::vector<std::string>& args, GameOptions& options);

}  // namespace app
