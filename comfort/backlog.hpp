#pragma once
// The lines the player has been shown, for reading again: the last ones
// only, oldest first.
#include <cstddef>
#include <deque>
#include <string>

#include "platform/sjis_text.hpp"

namespace comfort {

class Backlog {
public:
    static constexpr std::size_t kKept = 200;

    // A line as shown; an empty one shows nothing and is not kept.
    void add(platform::Sjis line);
    void clear() { lines_.clear(); }
    // How many lines were ever added: a count that lines dropped for room
    // do not lower, to tell how many came since a moment.
    std::size_t added() const { return added_; }
    // Takes the newest lines off until only those added up to `count` are
    // left (as many as are still kept).
    void drop_after(std::size_t count);
    void set_lines(std::deque<platform::Sjis> lines);
    // The whole of it, to be put back as it was (a load undone).
    struct Kept {
        std::deque<platform::Sjis> lines;
        std::size_t added = 0;
    };
    Kept kept() const { return {lines_, added_}; }
    void restore(Kept kept) {
        lines_ = std::move(kept.lines);
        added_ = kept.added;
    }
    const std::deque<platform::Sjis>& lines() const { return lines_; }

private:
    std::deque<platform::Sjis> lines_;
    std::size_t added_ = 0;
};

}  // namespace comfort
