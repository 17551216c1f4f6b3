#pragma once
// `--jump PLACE:SCRIPT:STEP`: start the game at a step instead of at place
// 1's entry, so that a writer sees the step being written without clicking
// through the story up to it.
#include <optional>
#include <string>
#include <string_view>

#include "platform/problems.hpp"
#include "scenario/loader.hpp"

namespace writer {

struct JumpTarget {
    int place = 1;  // 1..7
    scenario::ScriptKind script = scenario::ScriptKind::Arrive;
    int step = 1;  // 1..33
};

// "2:talk:3" (SCRIPT one of arrive, look, talk); a bad text is an error
// saying what --jump takes.
platform::Parsed<JumpTarget> parse_jump(std::string_view text);

// The script's name as --jump spells it: arrive, look or talk.
const char* script_word(scenario::ScriptKind kind);
// The script a target names, in `stage`.
const TScript& script_of(const TStage& stage, const JumpTarget& target);
// How many steps a script has as the file reads it: up to its "end", else 33.
int script_length(const TScript& script);
// Empty when the target's step lies within its script; else why not, naming
// the script's length. Only the scripts the file holds are measured: the
// others have no end of their own.
std::string past_script_end(const TStage& stage, const JumpTarget& target);

}  // namespace writer
