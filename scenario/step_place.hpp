#pragma once
// Where a step lies in the stage: its place, which of the place's scripts,
// and its number in that script. The scenario's reader names the scripts it
// fills with it; the game, the saves, `--jump`, the moments and the marks of
// the lines read all speak of a step in these words, spelt here once.
#include <compare>
#include <optional>
#include <string_view>

#include "scenario/model.hpp"

namespace scenario {

// The three scripts a place holds, as the file lists them. The stage's
// events (places 5 and 6) have only their arrival script.
enum class Script { Arrive, Look, Talk };

struct StepPlace {
    int place = 0;  // 1..7; 0: no step
    Script script = Script::Arrive;
    int step = 0;  // 1..33

    friend bool operator==(const StepPlace&, const StepPlace&) = default;
    friend auto operator<=>(const StepPlace&, const StepPlace&) = default;
};

// The script's name as the writer types it after --jump and the inspector
// shows it: arrive, look or talk.
const char* script_word(Script script);
std::optional<Script> script_from_word(std::string_view word);

// An event place's arrival script is its event: a save names it "event"
// and the marks of the lines read count it apart from the arrivals.
bool is_event(const StepPlace& at);
// The script's word as a save writes it: arrive, look, talk or event.
const char* shown_word(const StepPlace& at);
// Reads a save's word back (event: the arrival script), or none.
std::optional<Script> script_from_shown_word(std::string_view word);
// The number of the script's word among arrive, look, talk, event.
int shown_word_index(const StepPlace& at);

// The script a place holds for `script`.
const TScript& script_of(const TStage& stage, int place, Script script);
TScript& script_of(TStage& stage, int place, Script script);

// Where `step` lies in `stage`, found by its address; place 0 when it is
// none of the stage's steps.
StepPlace place_of(const TStage& stage, const TStep* step);

}  // namespace scenario
