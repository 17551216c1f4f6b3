#pragma once
// The lines the player has been shown, for reading again: the last ones
// only, oldest first.
#include <cstddef>
#include <deque>
#include <string>

namespace comfort {

class Backlog {
public:
    static constexpr std::size_t kKept = 200;

    // A line as shown (Shift-JIS); an empty one shows nothing and is not kept.
    void add(std::string line);
    void clear() { lines_.clear(); }
    const std::deque<std::string>& lines() const { return lines_; }

private:
    std::deque<std::string> lines_;
};

}  // namespace comfort
