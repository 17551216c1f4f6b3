// The game's verbs for the writer: starting at a chosen step, and playing
// the step on the screen again after its scenario was read anew. The steps
// that lead to a step in its place are loaded without being shown, so that
// the pictures it keeps from them (a background, a character written only
// once) are there, as when the player reaches it.
#include "form/form.hpp"
#include "scenario/names.hpp"

namespace game {

namespace {

// The last step an arrival script plays: its "end", or the 33rd.
int arrival_end(const TScript& arrive) {
    for (int i = 1; i <= kStepsPerScript; ++i)
        if (scenario::is_end(arrive[i].Flow)) return i;
    return kStepsPerScript;
}

}  // namespace

void GamePort::enter(int place) {
    form_.progress.PlayState = TPlayState::psArrive;
    form_.Panel1_Visible(false);
    if (place == kAllClearPlace)
        form_.enter_all_clear_event();
    else if (place == kAfterQuizPlace)
        form_.enter_after_quiz_event();
    else
        form_.enter_place(place);
}

void GamePort::load_entry_background(const TStep& first) {
    form_.frame.LastBackPath = form_.DataDir + first.BackBMP;
    // Entry loads the first step's background alone.
    if (first.BackBMP.empty()) return;
    try {
        form_.picture(form_.BackBitmap).load_from_file(form_.data_folder_, form_.frame.LastBackPath);
    } catch (const std::exception&) {
    }
}

void GamePort::load_quietly(const TStep& step) {
    // A step that lies before the target: its pictures matter, a fault in
    // them does not (the writer is looking at a later step).
    try {
        form_.Load_Step(step);
    } catch (const std::exception&) {
    }
}

void GamePort::start_at(const StepPlace& target) {
    const int n = target.place;
    const TBasho& place = stage().Basho[n];
    TProgress progress = form_.progress;
    TPlaceProgress& cursors = progress.Stages[progress.StageNo].Basho[n];
    const bool arrive = target.script == Script::Arrive;
    progress.BashoNo = n;
    if (arrive && target.step == 1) {
        // Entering the place shows its first step; the events have entries
        // of their own.
        form_.progress = progress;
        enter(n);
        return;
    }
    cursors.ArriveNo = cursors.LookNo = cursors.TalkNo = 1;
    form_.progress = progress;
    load_entry_background(place.Arrive[1]);
    const int arrival_steps = arrive ? target.step - 1 : arrival_end(place.Arrive);
    // Loading a step leaves the progress as it is.
    for (int i = 2; i <= arrival_steps; ++i) load_quietly(place.Arrive[i]);
    if (arrive) {
        cursors.ArriveNo = target.step - 1;
        progress.PlayState = TPlayState::psArrive;
        form_.progress = progress;
        form_.Panel1_Visible(false);
        form_.Arrive_Step();
        return;
    }
    cursors.ArriveNo = arrival_steps;
    const bool look = target.script == Script::Look;
    const TScript& script = look ? place.Look : place.Talk;
    for (int i = 1; i < target.step; ++i) load_quietly(script[i]);
    (look ? cursors.LookNo : cursors.TalkNo) = target.step;
    progress.PlayState = TPlayState::psCommand;
    form_.progress = progress;
    if (look)
        form_.BtnLookClick();
    else
        form_.BtnTalkClick();
}

void GamePort::resume_at(const TProgress& saved, const StepPlace& target, const std::function<void()>& before_play) {
    const int n = target.place;
    const TBasho& place = stage().Basho[n];
    TProgress progress = saved;
    TPlaceProgress& cursors = progress.Stages[progress.StageNo].Basho[n];
    progress.BashoNo = n;
    const bool arrive = target.script == Script::Arrive;
    if (arrive && target.step == 1) {
        form_.progress = progress;
        if (before_play) before_play();
        enter(n);
        return;
    }
    form_.progress = progress;
    load_entry_background(place.Arrive[1]);
    const int arrival = arrive ? target.step - 1 : arrival_end(place.Arrive);
    for (int i = 2; i <= arrival; ++i) load_quietly(place.Arrive[i]);
    if (arrive) {
        cursors.ArriveNo = target.step - 1;
        progress.PlayState = TPlayState::psArrive;
        form_.progress = progress;
        form_.Panel1_Visible(false);
        if (before_play) before_play();
        form_.Arrive_Step();
        return;
    }
    cursors.ArriveNo = arrival;
    const bool look = target.script == Script::Look;
    const TScript& script = look ? place.Look : place.Talk;
    for (int i = 1; i < target.step; ++i) load_quietly(script[i]);
    (look ? cursors.LookNo : cursors.TalkNo) = target.step;
    progress.PlayState = TPlayState::psCommand;
    form_.progress = progress;
    if (before_play) before_play();
    if (look)
        form_.BtnLookClick();
    else
        form_.BtnTalkClick();
}

void GamePort::replay_shown() {
    const StepPlace at = shown_step_place();
    if (at.place == 0 || form_.progress.PlayState == TPlayState::psQuiz || !form_.DXDraw1.initialized()) return;
    TProgress progress = form_.progress;
    progress.BashoNo = at.place;
    if (at.script == Script::Arrive && at.step == 1) {
        form_.progress = progress;
        start_at(at);
        return;
    }
    TPlaceProgress& cursors = progress.Stages[progress.StageNo].Basho[at.place];
    switch (at.script) {
    case Script::Arrive:
        cursors.ArriveNo = at.step - 1;
        progress.PlayState = TPlayState::psArrive;
        form_.progress = progress;
        form_.Arrive_Step();
        break;
    case Script::Look:
        cursors.LookNo = at.step;
        form_.progress = progress;
        form_.BtnLookClick();
        break;
    case Script::Talk:
        cursors.TalkNo = at.step;
        form_.progress = progress;
        form_.BtnTalkClick();
        break;
    }
}

}  // namespace game
