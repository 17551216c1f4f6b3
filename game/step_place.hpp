#pragma once
// The game's words for where a step lies (place, script, step). They are
// defined with the scenario, whose reader names the scripts it fills in
// them; the game speaks them as its own.
#include "scenario/step_place.hpp"

namespace game {

using scenario::is_event;
using scenario::place_of;
using scenario::Script;
using scenario::script_from_shown_word;
using scenario::script_from_word;
using scenario::script_of;
using scenario::script_word;
using scenario::shown_word;
using scenario::shown_word_index;
using scenario::StepPlace;

}  // namespace game
