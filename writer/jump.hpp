#pragma once
// `--jump PLACE:SCRIPT:STEP`: start the game at a step instead of at place
// 1's entry, so that a writer sees the step being written without clicking
// through the story up to it.
#include <optional>
#include <string>
#include <string_view>

#include "scenario/loader.hpp"

namespace writer {

struct JumpTarget {
    int place = 1;  // 1..7
    scenario::ScriptKind script = scenario::ScriptKind::Arrive;
    int step = 1;  // 1..33
};

// "2:talk:3" (SCRIPT one of arrive, look, talk); on a bad text, nothing,
// with `problem` saying what is wrong.
std::optional<JumpTarget> parse_jump(std::string_view text, std::string& problem);

}  // namespace writer
