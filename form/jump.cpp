// Starting at a step: the steps that lead to it in its place are loaded
// without being shown, so that the pictures it keeps from them (a
// background, a character written only once) are there, as when the player
// reaches it.
#include "form/form.hpp"
#include "scenario/names.hpp"

namespace {

// A step that lies before the target: its pictures matter, a fault in them
// does not (the writer is looking at a later step).
void load_quietly(TForm1& form, const TStep& step) {
    try {
        form.Load_Step(step);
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

void TForm1::Jump_To(const JumpTarget& target) {
    const int n = target.place;
    const TBasho& place = Stages[progress.StageNo].Basho[n];
    TPlaceProgress& cursors = progress.Stages[progress.StageNo].Basho[n];
    const bool arrive = target.script == scenario::ScriptKind::Arrive;
    progress.BashoNo = n;
    if (arrive && target.step == 1) {
        // Entering the place shows its first step; the events have entries
        // of their own.
        progress.PlayState = TPlayState::psArrive;
        Panel1_Visible(false);
        if (n == 5)
            enter_all_clear_event();
        else if (n == 6)
            enter_after_quiz_event();
        else
            enter_place(n);
        return;
    }
    cursors.ArriveNo = cursors.LookNo = cursors.TalkNo = 1;
    const TStep& first = place.Arrive[1];
    frame.LastBackPath = DataDir + first.BackBMP;
    // Entry loads the first step's background alone.
    if (!first.BackBMP.empty()) {
        try {
            picture(BackBitmap).load_from_file(frame.LastBackPath);
        } catch (const std::exception&) {
        }
    }
    const int arrival_steps = arrive ? target.step - 1 : arrival_end(place.Arrive);
    for (int i = 2; i <= arrival_steps; ++i) load_quietly(*this, place.Arrive[i]);
    if (arrive) {
        cursors.ArriveNo = target.step - 1;
        progress.PlayState = TPlayState::psArrive;
        Panel1_Visible(false);
        Arrive_Step();
        return;
    }
    cursors.ArriveNo = arrival_steps;
    const bool look = target.script == scenario::ScriptKind::Look;
    const TScript& script = look ? place.Look : place.Talk;
    for (int i = 1; i < target.step; ++i) load_quietly(*this, script[i]);
    (look ? cursors.LookNo : cursors.TalkNo) = target.step;
    progress.PlayState = TPlayState::psCommand;
    if (look)
        BtnLookClick();
    else
        BtnTalkClick();
}
