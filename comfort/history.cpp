// The steps to roll back through.
#include "comfort/history.hpp"

namespace comfort {

void History::played(Played step) {
    // With no steps held, at_ + 1 would lie past the end, so the first step skips the erase.
    if (!steps_.empty()) steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(at_) + 1, steps_.end());
    steps_.push_back(std::move(step));
    while (steps_.size() > kSteps + 1) steps_.pop_front();
    // Set after the trim, because dropping the oldest shifts the indexes: a 102nd step leaves 101,
    // and at_ becomes 100.
    at_ = steps_.size() - 1;
}

const Played* History::back() {
    if (steps_.empty() || at_ == 0) return nullptr;
    return &steps_[--at_];
}

const Played* History::forward() {
    if (steps_.empty() || at_ + 1 >= steps_.size()) return nullptr;
    return &steps_[++at_];
}

}  // namespace comfort
