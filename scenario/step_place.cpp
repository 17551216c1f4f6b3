/*
 * Converts between a step's position in the stage and the words that name its script, and finds
 * the script or the step itself. The word functions share one table, whose order ties them to the
 * Script enum. place_of goes the other way from script_of: it walks the scripts script_of hands
 * out until an address matches.
 */
#include "scenario/step_place.hpp"

namespace scenario {

namespace {

// The first three stand in the order of the Script enum, whose values index this table; "event"
// comes last because no Script value stands for it.
constexpr const char* kShownWords[] = {"arrive", "look", "talk", "event"};

}  // namespace

const char* script_word(Script script) { return kShownWords[static_cast<int>(script)]; }

// Tries the first three words, so "event" gives none here; script_from_shown_word takes it before
// calling this.
std::optional<Script> script_from_word(std::string_view word) {
    for (int i = 0; i < 3; ++i)
        if (word == kShownWords[i]) return static_cast<Script>(i);
    return std::nullopt;
}

// kCommandPlaces + 1 is 4, the last place of the menu, so arrivals at 5, 6 and also 7 count as
// events. Place 0, no step, does not.
bool is_event(const StepPlace& at) { return at.script == Script::Arrive && at.place > kCommandPlaces + 1; }

int shown_word_index(const StepPlace& at) { return is_event(at) ? 3 : static_cast<int>(at.script); }

const char* shown_word(const StepPlace& at) { return kShownWords[shown_word_index(at)]; }

// Both "arrive" and "event" come back as Script::Arrive; the place number has to be kept beside
// the word to tell them apart.
std::optional<Script> script_from_shown_word(std::string_view word) {
    if (word == kShownWords[3]) return Script::Arrive;
    return script_from_word(word);
}

// A place outside 1..7 raises platform::Error from Array1.
const TScript& script_of(const TStage& stage, int place, Script script) {
    const TBasho& b = stage.Basho[place];
    return script == Script::Look ? b.Look : script == Script::Talk ? b.Talk : b.Arrive;
}

TScript& script_of(TStage& stage, int place, Script script) {
    TBasho& b = stage.Basho[place];
    return script == Script::Look ? b.Look : script == Script::Talk ? b.Talk : b.Arrive;
}

StepPlace place_of(const TStage& stage, const TStep* step) {
    if (!step) return {};
    for (int b = 1; b <= kPlacesPerStage; ++b)
        for (Script script : {Script::Arrive, Script::Look, Script::Talk}) {
            // Steps are compared by address, not content: a copy of a step, or a step of another
            // TStage, is not found even when its fields are equal.
            const TScript& steps = script_of(stage, b, script);
            for (int i = 1; i <= kStepsPerScript; ++i)
                if (&steps[i] == step) return {b, script, i};
        }
    return {};
}

}  // namespace scenario
