#pragma once
// The player's progress through the stage: everything the game remembers as
// it is played, apart from what is on the screen. One value that the form
// owns, so that it can be looked at, compared, saved and restored whole.
#include "scenario/model.hpp"

// What a click on the picture means.
enum class TPlayState : int { psArrive = 0, psLook = 1, psTalk = 2, psQuiz = 3, psCommand = 4 };

// Where each of a place's scripts has got to (1-based step cursors).
struct TPlaceProgress {
    int ArriveNo = 0;
    int LookNo = 0;
    int TalkNo = 0;
    bool TalkDone = false;
};

struct TStageProgress {
    Array1<TPlaceProgress, kPlacesPerStage> Basho;
    bool AllClear = false;
};

struct TProgress {
    int StageNo = 0;
    int BashoNo = 0;
    TPlayState PlayState = TPlayState::psArrive;
    bool QuizPending = false;  // the all-clear event has ended: the next click opens the quiz
    bool CmdVisible = false;   // the command bar is live
    Array1<TStageProgress, kStageCount> Stages;

    // The current place's cursors.
    TPlaceProgress& place() { return Stages[StageNo].Basho[BashoNo]; }
};

// A new game: stage 1, place 1 about to be entered, the first step of each
// of the three places' scripts next.
inline TProgress starting_progress() {
    TProgress p;
    p.StageNo = 1;
    p.BashoNo = 1;
    for (int b = 1; b <= kCommandPlaces; ++b) p.Stages[1].Basho[b] = {1, 1, 1, false};
    p.PlayState = TPlayState::psArrive;
    return p;
}
