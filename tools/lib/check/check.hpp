#pragma once
// quorvale-check: reads a data folder the way the game will and tells the
// scenario writer, line and column, what the game will trip over or quietly
// ignore.
#include <iosfwd>
#include <string>
#include <vector>

namespace check {

// A note tells how the file was read; it is neither an error nor a warning.
enum class Severity { Error, Warning, Note };

struct Diagnostic {
    std::string file;  // the file's name inside the data folder
    int line = 0;      // 1-based; 0 when the message is about the whole file
    int column = 0;    // 1-based byte column; 0 when no column helps
    Severity severity = Severity::Error;
    std::string message;  // UTF-8
    bool has_source = false;
    std::string source;  // the offending line, as its Shift-JIS bytes
    int follow_ons = 0;  // diagnostics left out because they follow from this one
};

struct Report {
    std::vector<Diagnostic> items;
    int errors() const;
    int warnings() const;
};

// Every check over the folder: the scenario file, the pictures it names and
// the fixed pictures. The folder name may end in a separator or not.
Report check_folder(const std::string& data_dir);

// `file:line:column: error: message`, the line and a caret under the column,
// for each item; then the count of errors and warnings.
void write_report(const Report& report, std::ostream& out);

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
