#pragma once
// The checker's view of a data folder: the scenario read by the game's own
// reader, with the file line where every step starts, and the helpers the
// separate checks share.
#include <string>
#include <string_view>
#include <vector>

#include "diagnosis/diagnosis.hpp"
#include "scenario/columns.hpp"
#include "scenario/data_folder.hpp"
#include "scenario/encoding.hpp"
#include "scenario/model.hpp"
#include "scenario/names.hpp"

namespace check::detail {

inline constexpr std::string_view kScenarioName = scenario::kScenarioFile;
// How the error about a UTF-8 file spoilt by a stray byte begins.
inline constexpr std::string_view kBrokenUtf8 = "the file is written in UTF-8 but for the bytes here";

struct StepAt {
    int script = 0;      // index into scenario::kFileScripts
    int slot = 0;        // 1..33
    int first_line = 0;  // 0-based index of the step's first line
};

struct ScenarioRead {
    std::string data_dir;                  // ends in a separator
    std::string file_name{kScenarioName};  // as found in the folder
    bool found = false;
    std::string open_error;  // the file is there but cannot be read
    scenario::TextEncoding encoding = scenario::TextEncoding::ShiftJis;
    std::vector<scenario::EncodingProblem> encoding_problems;
    std::vector<std::string> lines;  // as Shift-JIS bytes, whatever the file was written in
    TStage stage;
    std::vector<StepAt> steps;  // in file order
    bool ended_early = false;   // the last of `steps` runs past the end
    std::string cut_short_by;   // why the text ends before the file does (a NUL)
};

std::string with_separator(const std::string& folder);
ScenarioRead read_scenario(const std::string& data_dir);

const TStep& step_of(const ScenarioRead& read, const StepAt& at);
bool is_arrival(int script);
// Shown on entering the place, with its own rules for what it loads.
bool is_entry_step(const StepAt& at);
// "place 2's talk script", "the all-clear event (place 5)".
std::string script_title(int script);

// The game's test for a picture name: characters 6 to 9 are ".bmp".
using scenario::names_picture;
// Shift-JIS bytes as UTF-8, inside double quotes.
std::string quote_sjis(std::string_view sjis);

// Where a field of a step stands: the reader's own table of columns.
using Field = scenario::StepColumn;
inline constexpr const Field& kBackField = scenario::columns::kBack;
inline constexpr const Field& kChara1Field = scenario::columns::kChara1;
inline constexpr const Field& kChara2Field = scenario::columns::kChara2;
inline constexpr const Field& kWin1Field = scenario::columns::kWin1;
inline constexpr const Field& kWin2Field = scenario::columns::kWin2;

// Adds a diagnostic about scene1.txt at a 0-based line index and a 1-based
// column (0: none), quoting the line when the file has it.
void add_at(Report& report, const ScenarioRead& read, int line_index, int column, Severity severity,
            std::string message);
// Adds a diagnostic about a whole file of the folder.
void add_file(Report& report, const std::string& file, Severity severity, std::string message);

void check_encoding(const ScenarioRead& read, Report& report);
void check_text(const ScenarioRead& read, Report& report);
void check_pictures(const ScenarioRead& read, Report& report);
void check_fixed_pictures(const std::string& data_dir, Report& report);
void check_story(const std::string& data_dir, Report& report);

}  // namespace check::detail
