#pragma once
// The steps the player can roll back through: the last hundred moments,
// oldest first, and which of them is on the screen. Going on from a step
// rolled back to drops the ones after it.
#include <cstddef>
#include <deque>
#include <memory>

#include "comfort/backlog.hpp"
#include "game/moment.hpp"

namespace comfort {

struct Played {
    game::Moment moment;
    std::size_t backlog_before = 0;  // Backlog::added() before its line
    // Where a load was undoable: the backlog as it was at this step, put
    // back before backlog_before counts (the backlogs on either side of a
    // load share no count).
    std::shared_ptr<const Backlog::Kept> backlog;
};

class History {
public:
    // Steps back that are kept, beside the one on the screen.
    static constexpr std::size_t kSteps = 100;

    // A step is being played from the one on the screen.
    void played(Played step);
    void clear() { steps_.clear(), at_ = 0; }
    bool empty() const { return steps_.empty(); }
    // The step on the screen.
    const Played* current() const { return steps_.empty() ? nullptr : &steps_[at_]; }
    Played* current() { return steps_.empty() ? nullptr : &steps_[at_]; }
    std::size_t steps_back() const { return steps_.empty() ? 0 : at_; }
    std::size_t steps_forward() const { return steps_.empty() ? 0 : steps_.size() - 1 - at_; }
    // Moves to the step before / after; null when there is none.
    const Played* back();
    const Played* forward();

private:
    std::deque<Played> steps_;
    std::size_t at_ = 0;
};

}  // namespace comfort
