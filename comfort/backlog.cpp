/*
 * Keeps the newest lines beside a running count, so that later ones can be taken back.
 */
#include "comfort/backlog.hpp"

#include <algorithm>

namespace comfort {

void Backlog::add(platform::Sjis line) {
    if (line.empty()) return;
    lines_.push_back(std::move(line));
    ++added_;
    if (lines_.size() > kKept) lines_.pop_front();
}

void Backlog::drop_after(std::size_t count) {
    while (added_ > count && !lines_.empty()) {
        lines_.pop_back();
        --added_;
    }
    // With 250 added and 200 kept, drop_after(30) runs out of lines at 50; this makes it 30.
    added_ = std::min(added_, count);
}

void Backlog::set_lines(std::deque<platform::Sjis> lines) {
    lines_ = std::move(lines);
    while (lines_.size() > kKept) lines_.pop_front();
    added_ = lines_.size();
}

}  // namespace comfort
