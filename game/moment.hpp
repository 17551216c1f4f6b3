#pragma once
// A moment of play, to go back to: what the game held just before a step was
// played, and which handler played it. Playing the same handler again from
// the same state puts up the same picture and line and leaves the same
// progress, so a moment stands for the step on the screen after it without
// keeping the screen's pixels.
#include <array>
#include <string>

#include "game/frame.hpp"
#include "game/progress.hpp"
#include "game/step_place.hpp"

namespace game {

// What a step about to be played is: the handler that plays it.
enum class StepKind { Arrive, Look, Talk, Enter };

struct Moment {
    StepKind kind = StepKind::Enter;
    int place = 1;                         // the place entered (Enter), else the current one
    TProgress progress;                    // before the step
    Frame frame;                           // before the step
    std::array<platform::Sjis, 7> labels;  // the inspector's labels
    platform::Sjis caption;                // the window's title before the step
    int debug_pos = 0;
};

}  // namespace game
