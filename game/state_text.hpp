#pragma once
// The game's state as text: the progress and a moment, each a run of named
// lines of words, so that whatever keeps them (a save file) keeps the game's
// own words and needs to know nothing of what they mean. Reading checks every
// value against what the game can hold; a value out of range, a line out of
// order or cut short is a StateFault saying which ("is damaged: ...").
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "game/moment.hpp"
#include "game/progress.hpp"
#include "platform/error.hpp"

namespace game {

// What is wrong with a state's text: "is cut short: ..." or "is damaged:
// ...", to follow the name of what holds it.
class StateFault : public platform::Error {
public:
    using platform::Error::Error;
};

// Whether a player can be in place `n`: the places of the menu and the two
// events the game plays after them; the fourth place and the seventh slot
// are never entered.
bool can_be_in(int place);

void write_progress(std::ostream& out, const TProgress& progress, const std::string& prefix);
TProgress read_progress(std::istream& in, const std::string& prefix);

// From its "moment" line to its "caption" line. File names inside
// `data_dir` are kept relative to it, so that a moment goes on with the
// story wherever it lies.
void write_moment(std::ostream& out, const Moment& moment, const std::string& data_dir);
Moment read_moment(std::istream& in, const std::string& data_dir);

// The lines themselves, for whatever keeps the state around its own lines.
namespace lines {

// The words of the next line after its key, which must be `key`, and be
// `words` in number.
std::vector<std::string> line_of(std::istream& in, const char* key, std::size_t words);
// A whole number from `low` to `high`; `what` names it in the fault.
int number(const std::string& word, int low, int high, const char* what);
bool flag(const std::string& word, const char* what);
// Bytes as one word: "b" and their BASE64; a path inside `data_dir` as "d"
// and the BASE64 of the rest.
std::string word_of(const std::string& bytes, const std::string& data_dir = {});
std::string bytes_of(const std::string& word, const std::string& data_dir, const char* what);
[[noreturn]] void damaged(const std::string& why);

}  // namespace lines

}  // namespace game
