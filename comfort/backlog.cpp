#include "comfort/backlog.hpp"

namespace comfort {

void Backlog::add(std::string line) {
    if (line.empty()) return;
    lines_.push_back(std::move(line));
    if (lines_.size() > kKept) lines_.pop_front();
}

}  // namespace comfort
