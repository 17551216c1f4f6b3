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
    // How many lines were ever added: a count that lines dropped for room
    // do not lower, to tell how many came since a moment.
    std::size_t added() const { return added_; }
    // Takes the newest lines off until only those added up to `count` are
    // left (as many as are still kept).
    void drop_after(std::size_t count);
    void set_lines(std::deque<std::string> lines);
    const std::deque<std::string>& lines() const { return lines_; }

private:
    std::deque<std::string> lines_;
    std::size_t added_ = 0;
};

}  // namespace comfort
