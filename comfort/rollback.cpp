#include "comfort/rollback.hpp"

namespace comfort {

void Rollback::step_playing(const game::Moment& moment) {
    if (replaying_) return;
    history_.played({moment, backlog_.added()});
}

bool Rollback::back() {
    const Played* step = history_.back();
    if (step) play_again(*step);
    return step != nullptr;
}

bool Rollback::forward() {
    const Played* step = history_.forward();
    if (step) play_again(*step);
    return step != nullptr;
}

void Rollback::play_again(const Played& step) {
    // A step from before a quick load brings back the backlog it had.
    if (step.backlog) backlog_.restore(*step.backlog);
    backlog_.drop_after(step.backlog_before);
    replaying_ = true;
    try {
        game_.play_again(step.moment);
    } catch (...) {
        replaying_ = false;
        throw;
    }
    replaying_ = false;
}

}  // namespace comfort
