#pragma once
// The reader of "scene1.txt": fixed lines and columns, no keys or counts.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data_folder.hpp"
#include "scenario/columns.hpp"
#include "scenario/model.hpp"
#include "scenario/step_place.hpp"

namespace scenario {

// The file's bytes cut into lines: a line ends at CR LF, a lone CR or a lone
// LF; a NUL byte ends the text; a line end after the last line makes no
// further empty line.
std::vector<std::string> split_lines(std::string_view bytes);

// Columns from..to (1-based, inclusive) of a line: empty when the line ends
// before `from`, what the line has when it reaches only part of the field.
std::string cut_columns(std::string_view line, int from, int to);
// A field of a step's line by the table of columns.
std::string cut_field(std::string_view line, const StepColumn& column);

// A number field as the game reads it: leading blanks skipped, then an
// optional sign and decimal digits, or "$" and hexadecimal digits, to the end
// of the text; anything else gives 0.
int read_number(std::string_view text);

// Where each script of the file goes, in file order: (place, script).
struct ScriptSlot {
    int place;
    Script kind;
};
extern const ScriptSlot kFileScripts[11];

TScript& script_of(TStage& stage, const ScriptSlot& slot);

// Fills the scripts of `stage` from the lines, advancing `line_no` (the
// 0-based index of the next line to read; the caller starts it at 5). Asking
// for a line past the last raises platform::Error naming `file_name` and the
// 0-based index asked for; the steps read before stay.
void read_scripts(const std::vector<std::string>& lines, TStage& stage, int& line_no, const std::string& file_name);

// The separator between two scripts, in lines.
inline constexpr int kLinesBetweenScripts = 5;

// Told, before each step is read, which script (an index into kFileScripts)
// and step slot it fills and the 0-based index of its first line; a step
// whose lines run past the end of the file is told all the same.
using StepObserver = std::function<void(int script, int slot, int first_line)>;
void read_scripts(const std::vector<std::string>& lines, TStage& stage, int& line_no, const std::string& file_name,
                  const StepObserver& on_step);

// Reads the scenario file of `folder` into `stage`, from line index
// `line_no` on (the caller starts it at 5). No file there: returns false,
// nothing read. A file that cannot be read (not a regular file, outside the
// data folder, too large), or that ends too early, raises platform::Error
// naming its path in the folder.
bool load_scenario_file(const platform::DataFolder& folder, TStage& stage, int& line_no);

}  // namespace scenario
