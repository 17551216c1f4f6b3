#pragma once
// The story's translations checked against the story: for each language,
// the steps not translated yet, entries whose original line changed since
// (stale), entries for steps the story no longer has (orphans), lines too
// long for the message panel once wrapped, characters no font of the game
// can draw, and a file that does not read, each at its line and column.
#include <string>

#include "diagnosis/diagnosis.hpp"

namespace check {

// `verbose`: each step not translated gets its own finding; otherwise one
// finding per language counts them.
Report check_translations(const std::string& data_dir, bool verbose);

}  // namespace check
