// Starting at a step: the steps that lead to it in its place are loaded
// without being shown, so that the pictures it keeps from them (a
// background, a character written only once) are there, as when the player
// reaches it.
#include "scenario/names.hpp"
#include "writer/writer.hpp"

namespace writer {

namespace {

// A step that lies before the target: its pictures matter, a fault in them
// does not (the writer is looking at a later step).
void load_quietly(game::GamePort& game, const TStep& step) {
    try {
        game.preload_step(step);
    } catch (const std::exception&) {
    }
}

// The last step an arrival script plays: its "end", or the 33rd.
int arrival_end(const TScript& arrive) {
    for (int i = 1; i <= kStepsPerScript; ++i)
        if (scenario::is_end(arrive[i].Flow)) return i;
    return kStepsPerScript;
}

}  // namespace

void Writer::jump_to(const game::StepPlace& target) {
    const int n = target.place;
    const TBasho& place = game_.stage().Basho[n];
    TProgress progress = game_.progress();
    TPlaceProgress& cursors = progress.Stages[progress.StageNo].Basho[n];
    const bool arrive = target.script == game::Script::Arrive;
    progress.BashoNo = n;
    if (arrive && target.step == 1) {
        // Entering the place shows its first step; the events have entries
        // of their own.
        game_.set_progress(progress);
        game_.enter(n);
        return;
    }
    cursors.ArriveNo = cursors.LookNo = cursors.TalkNo = 1;
    game_.set_progress(progress);
    game_.load_entry_background(place.Arrive[1]);
    const int arrival_steps = arrive ? target.step - 1 : arrival_end(place.Arrive);
    // Loading a step leaves the progress as it is.
    for (int i = 2; i <= arrival_steps; ++i) load_quietly(game_, place.Arrive[i]);
    if (arrive) {
        cursors.ArriveNo = target.step - 1;
        progress.PlayState = TPlayState::psArrive;
        game_.set_progress(progress);
        game_.set_commands_live(false);
        game_.play_arrival_step();
        return;
    }
    cursors.ArriveNo = arrival_steps;
    const bool look = target.script == game::Script::Look;
    const TScript& script = look ? place.Look : place.Talk;
    for (int i = 1; i < target.step; ++i) load_quietly(game_, script[i]);
    (look ? cursors.LookNo : cursors.TalkNo) = target.step;
    progress.PlayState = TPlayState::psCommand;
    game_.set_progress(progress);
    if (look)
        game_.play_look_step();
    else
        game_.play_talk_step();
}

}  // namespace writer
