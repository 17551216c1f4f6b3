#pragma once
// The diagnosis of a story: reads a data folder the way the game will and
// tells the scenario writer, line and column, what the game will trip over
// or quietly ignore, with the likely cause of a cascade and the name that
// was probably meant. quorvale-check prints it; --dev shows it beside the
// picture.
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
// For a story that does not name itself in story.ini, the advice to give it
// an id (one that follows from its scene1.txt, so the same story is always
// given the same); empty for a story that has one. Not a finding: a story
// plays the same without it.
std::string story_id_advice(const std::string& data_dir);

// `file:line:column: error: message (and N more that follow from it)`: the
// first line the report gives of a diagnostic, without its line end.
std::string heading(const Diagnostic& d);

// The heading, the line and a caret under the column, for each item; then
// the count of errors and warnings.
void write_report(const Report& report, std::ostream& out);

}  // namespace check
