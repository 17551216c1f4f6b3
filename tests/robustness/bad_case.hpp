#pragma once
// The table of bad data folders: each case spoils a good folder and says
// what the player must be told.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/game_fixture.hpp"

namespace bad_data {

enum class When { StartUp, Look };

struct BadCase {
    const char* name;
    std::function<void(const std::string& dir)> spoil;
    When when;
    // Every message the player sees, each as the parts it must contain; the
    // first part is the file it names (in the data folder).
    std::vector<std::vector<std::string>> messages;
    // Empty: the game plays on as with a good folder (place 1 entered, the
    // commands come up after its arrival script). kNothingMoreSaid: there is
    // nothing to play, and clicks say nothing. Otherwise the message that a
    // further click on the picture gives.
    std::vector<std::string> click_then = {};
};

// A scenario that gave nothing leaves every step empty: the player has been
// told once, at start, and a click plays nothing and says nothing more (no
// message about the empty names of steps that were never read).
inline const std::vector<std::string> kNothingMoreSaid = {"(nothing more is said)"};

inline void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

// The small scenario, with place 1's first look step naming pictures of its
// own, so that a fault in them shows only when the player looks.
testing_support::ScenarioSpec robustness_scenario();

// The cases of folders made hostile on purpose: special files, links, names
// that leave the folder, pictures and messages far too large.
std::vector<BadCase> hostile_cases();

}  // namespace bad_data
