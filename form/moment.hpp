#pragma once
// A moment of play, to go back to: what the game held just before a step was
// played, and which handler played it. Playing the same handler again from
// the same state puts up the same picture and line and leaves the same
// progress, so a moment stands for the step on the screen after it without
// keeping the screen's pixels.
#include <array>
#include <string>

#include "form/frame.hpp"
#include "form/hooks.hpp"
#include "form/progress.hpp"

namespace game {

struct Moment {
    StepKind kind = StepKind::Enter;
    int place = 1;                         // the place entered (Enter), else the current one
    TProgress progress;                    // before the step
    Frame frame;                           // before the step
    std::array<platform::Sjis, 7> labels;  // the inspector's labels
    platform::Sjis caption;                // the window's title before the step
    int debug_pos = 0;
};

// Which script a step on the screen belongs to.
enum class ScriptKind { Arrive, Look, Talk, Event };

struct StepPlace {
    int place = 0;  // 1..6; 0: no step is on the screen
    ScriptKind script = ScriptKind::Arrive;
    int step = 0;  // 1..33
};

inline const char* script_word(ScriptKind s) {
    switch (s) {
    case ScriptKind::Look:
        return "look";
    case ScriptKind::Talk:
        return "talk";
    case ScriptKind::Event:
        return "event";
    case ScriptKind::Arrive:
        break;
    }
    return "arrive";
}

}  // namespace game
