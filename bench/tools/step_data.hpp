#pragma once
// The data folder of the step measurements: place 1's look script is 33
// steps of the heaviest kind the game plays (a new background, two characters
// with soft masks, two picture windows, a 40-byte message), all going on with
// "next", so that every click on the picture plays one more such step for as
// long as the clicks go on. The arrival script ends at once, so the commands
// are live after the first frame; a click on "look" (100, 530) starts.
#include <string>

namespace bench_data {

// Writes the folder (made if missing). Throws platform::Error when a file
// cannot be written.
void write_step_data(const std::string& dir);

}  // namespace bench_data
