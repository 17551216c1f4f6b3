#pragma once
// Going back through the steps played: every step is kept as the moment it
// started from, so that the player can roll back through the last hundred
// and on again, each played anew by the game from its moment, the backlog
// cut back to the lines before it. A step played again is not a new one.
#include "comfort/backlog.hpp"
#include "comfort/history.hpp"
#include "game/roles.hpp"

namespace comfort {

class Rollback {
public:
    Rollback(game::Story& game, Backlog& backlog) : game_(game), backlog_(backlog) {}

    // The game is about to play a step from `moment` (its step_playing).
    void step_playing(const game::Moment& moment);
    // The step before / after the one on the screen played again; false
    // when there is none.
    bool back();
    bool forward();
    // Plays `step` again as it was first played.
    void play_again(const Played& step);
    // A step is being played again (its typing takes no input of the player).
    bool replaying() const { return replaying_; }
    History& history() { return history_; }
    const History& history() const { return history_; }

private:
    game::Story& game_;
    Backlog& backlog_;
    History history_;
    bool replaying_ = false;
};

}  // namespace comfort
