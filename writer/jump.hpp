#pragma once
// `--jump PLACE:SCRIPT:STEP`: start the game at a step instead of at place
// 1's entry, so that a writer sees the step being written without clicking
// through the story up to it.
#include <optional>
#include <string>
#include <string_view>

#include "game/step_place.hpp"
#include "platform/problems.hpp"
#include "scenario/loader.hpp"

namespace writer {

// "2:talk:3" (SCRIPT one of arrive, look, talk: PLACE 1 to 7, STEP 1 to 33);
// a bad text is an error saying what --jump takes.
platform::Parsed<game::StepPlace> parse_jump(std::string_view text);

// How many steps a script has as the file reads it: up to its "end", else 33.
int script_length(const TScript& script);
// Empty when the target's step lies within its script; else why not, naming
// the script's length. Only the scripts the file holds are measured: the
// others have no end of their own.
std::string past_script_end(const TStage& stage, const game::StepPlace& target);

}  // namespace writer
