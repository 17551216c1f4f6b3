#pragma once
// quorvale-check: the diagnosis of a data folder (diagnosis/) printed for
// the scenario writer, the scenario shown as the game reads it, and a
// starter story.
#include <iosfwd>
#include <string>
#include <vector>

#include "diagnosis/diagnosis.hpp"

namespace check {

// The scenario as the game reads it, one table per script. Returns 0 when the
// whole file was read, 1 when it is missing or ends too early.
int print_scenario(const std::string& data_dir, std::ostream& out);

// Writes a starter story into `dir` (a new or empty folder): the fixed
// pictures, placeholder backgrounds, a character with its own transparency,
// all eleven scripts and story.ini. Returns the exit status (0 written, 1
// a file could not be written, 2 the folder is taken).
int write_new_story(const std::string& dir, std::ostream& out, std::ostream& err);

// The command: `[--print] [DATA_DIR]`; returns the exit status (0 clean or
// warnings only, 1 errors, 2 a bad command line).
int run(const std::vector<std::string>& args, const std::string& default_data_dir, std::ostream& out,
        std::ostream& err);

}  // namespace check
