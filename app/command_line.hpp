#pragma once
// The game's command line: `quorvale [--new] [--dev] [--jump
// PLACE:SCRIPT:STEP] [DATA_DIR | STORY.zip]`, or `quorvale --export-saves
// FILE` / `--import-saves FILE`.
#include <optional>
#include <string>
#include <vector>

#include "writer/jump.hpp"

namespace app {

struct GameOptions {
    std::string data_dir;   // empty: the folder beside the program
    bool new_game = false;  // an existing save is ignored
    bool dev = false;
    std::optional<game::StepPlace> jump;
    std::optional<std::string> lang;  // the story shown in its translation into this language
    bool help = false;
    bool version = false;
    std::string export_saves;  // write every save and setting to this file, and play nothing
    std::string import_saves;  // read them from this file, and play nothing
};

extern const char* const kGameUsage;

// The options of the command line; what is wrong with it is an error.
platform::Parsed<GameOptions> parse_game_options(const std::vector<std::string>& args);

}  // namespace app
