/*
 * Cuts the scenario's text into lines, the lines into fields, and puts the fields into the steps
 * of a stage. load_scenario_file reads the bytes and gives them to read_scenario_text, which comes
 * back to split_lines and read_scripts here. The caller's line_no is the one reading position
 * throughout: it must stand at the first script's line beforehand and moves on with each line
 * taken. The stage is filled in place, so an error leaves in it whatever was read before.
 */
#include "scenario/loader.hpp"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <system_error>

#include "platform/data_folder.hpp"
#include "platform/error.hpp"
#include "scenario/data_folder.hpp"
#include "scenario/encoding.hpp"
#include "scenario/scenario_file.hpp"

namespace scenario {

std::vector<std::string> split_lines(std::string_view bytes) {
    const std::size_t nul = bytes.find('\0');
    if (nul != std::string_view::npos) bytes = bytes.substr(0, nul);
    std::vector<std::string> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        lines.emplace_back(bytes.substr(start, i - start));
        // A CR and LF pair is one line end. Counted as two it would add an empty line and shift
        // each later line of a step. Two pairs in a row still give an empty line, which keeps its
        // place in the count.
        i += (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ? 2 : 1;
        start = i;
    }
    // A line end after the last line closes it; it does not open another.
    if (start < bytes.size()) lines.emplace_back(bytes.substr(start));
    return lines;
}

std::string cut_columns(std::string_view line, int from, int to) {
    from = std::max(from, 1);
    // Past this test `from` lies within the line, so the unsigned subtraction below cannot wrap.
    if (to < from || static_cast<std::size_t>(from) > line.size()) return {};
    const std::size_t first = static_cast<std::size_t>(from - 1);
    // A line that stops before `to` gives what it has: columns 2 to 3 of "ABCDE" are "BC", columns
    // 4 to 9 are "DE".
    const std::size_t count = std::min(line.size(), static_cast<std::size_t>(to)) - first;
    return std::string(line.substr(first, count));
}

std::string cut_field(std::string_view line, const StepColumn& column) {
    if (column.to > 0) return cut_columns(line, column.from, column.to);
    // An open-ended column is not raised to 1 as in cut_columns, so its `from` must be at least 1.
    // From column 5, "001 a.bmp" gives "a.bmp".
    const std::size_t first = static_cast<std::size_t>(column.from - 1);
    return line.size() > first ? std::string(line.substr(first)) : std::string();
}

namespace {

int digit_value(char c, int base) {
    int v = -1;
    if (c >= '0' && c <= '9')
        v = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f')
        v = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F')
        v = c - 'A' + 10;
    return v;
}

}  // namespace

// A value that does not fit in 32 bits reads as 0, like any other text the
// game cannot take as a number.
int read_number(std::string_view text) {
    // Blanks are skipped only in front: " 12" reads as 12, but "12 " as 0, because the last blank
    // is no digit. A "$" means hexadecimal and excludes a sign, so "$1F" is 31 while "-$5" and
    // "$-5" are 0.
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    int base = 10;
    bool negative = false;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    // Reached with nothing left for an empty field, blanks alone, or a lone sign or "$".
    if (i == text.size()) return 0;
    // The negative side reaches one further, so -2147483648 can still be read. "$FFFFFFFF" is over
    // the limit and gives 0, not -1.
    const std::int64_t limit = negative ? std::int64_t{1} << 31 : (std::int64_t{1} << 31) - 1;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        const int d = digit_value(text[i], base);
        if (d < 0) return 0;
        value = value * base + d;
        // Tested after each digit, so the 64-bit value cannot overflow however long the text is.
        if (value > limit) return 0;
    }
    return static_cast<int>(negative ? -value : value);
}

// The order in which the scripts follow each other in the file. read_scripts goes through it by
// index and hands that index to the observer, so moving an entry sends the file's text to another
// place.
const ScriptSlot kFileScripts[11] = {
    {1, Script::Arrive},
    {1, Script::Look},
    {1, Script::Talk},
    {2, Script::Arrive},
    {2, Script::Look},
    {2, Script::Talk},
    {3, Script::Arrive},
    {3, Script::Look},
    {3, Script::Talk},
    {kAllClearPlace, Script::Arrive},
    {kAfterQuizPlace, Script::Arrive},
};

TScript& script_of(TStage& stage, const ScriptSlot& slot) { return script_of(stage, slot.place, slot.kind); }

namespace {

std::string scenario_too_short_message(const std::string& file_name, int index, std::size_t line_count) {
    return file_name + ": the scenario ends too early: line index " + std::to_string(index) +
           " was needed but the file has only " + std::to_string(line_count) +
           (line_count == 1 ? " line (line " : " lines (line ") + std::to_string(index + 1) + " of the file)";
}

// Hands out the lines one after another and keeps its position in the caller's own variable. It
// holds references only, so the lines, the number and the name must outlive it.
class LineReader {
public:
    LineReader(const std::vector<std::string>& lines, int& line_no, const std::string& file_name)
        : lines_(lines), line_no_(line_no), file_name_(file_name) {}

    // The next line; raises the error that names the index asked for when the
    // file has no such line.
    const std::string& take() {
        // Raised before the position moves, so line_no still names the missing line. The negative
        // case is tested first, because the cast would turn it into a huge index.
        if (line_no_ < 0 || static_cast<std::size_t>(line_no_) >= lines_.size())
            throw platform::Error(scenario_too_short_message(file_name_, line_no_, lines_.size()));
        return lines_[static_cast<std::size_t>(line_no_++)];
    }
    // May run past the end unnoticed; the next take() raises the error.
    void skip(int count) { line_no_ += count; }

private:
    const std::vector<std::string>& lines_;
    int& line_no_;
    const std::string& file_name_;
};

// Fields go into the step as soon as they are cut, so a file that ends in the
// middle of a step leaves the fields before the break in place.
void read_step(LineReader& reader, TStep& step) {
    namespace c = columns;
    // The order of the five takes must match the step_line values in the column table, which are
    // not looked at here.
    const std::string& first = reader.take();
    step.BackBMP = cut_field(first, c::kBack);

    const std::string& second = reader.take();
    step.Chara1BMP = cut_field(second, c::kChara1);
    step.Chara1X = read_number(cut_field(second, c::kChara1X));
    step.Chara2BMP = cut_field(second, c::kChara2);
    step.Chara2X = read_number(cut_field(second, c::kChara2X));

    const std::string& third = reader.take();
    step.Win1BMP = cut_field(third, c::kWin1);
    step.Win1X = read_number(cut_field(third, c::kWin1X));
    step.Win1Y = read_number(cut_field(third, c::kWin1Y));
    step.Win2BMP = cut_field(third, c::kWin2);
    step.Win2X = read_number(cut_field(third, c::kWin2X));
    step.Win2Y = read_number(cut_field(third, c::kWin2Y));

    // The message and the flow are whole lines, so nothing is cut from them.
    step.Msg = platform::Sjis(reader.take());
    step.Flow = reader.take();
}

}  // namespace

void read_scripts(const std::vector<std::string>& lines, TStage& stage, int& line_no, const std::string& file_name) {
    read_scripts(lines, stage, line_no, file_name, StepObserver());
}

void read_scripts(const std::vector<std::string>& lines, TStage& stage, int& line_no, const std::string& file_name,
                  const StepObserver& on_step) {
    LineReader reader(lines, line_no, file_name);
    for (std::size_t s = 0; s < std::size(kFileScripts); ++s) {
        TScript& script = script_of(stage, kFileScripts[s]);
        // Steps count from 1. Those after the "end" step are not touched and keep what the stage
        // held before.
        for (int slot = 1; slot <= kStepsPerScript; ++slot) {
            TStep& step = script[slot];
            // Called before the step is read, so line_no is still the index of its first line,
            // even for a step that then turns out to be cut short.
            if (on_step) on_step(static_cast<int>(s), slot, line_no);
            read_step(reader, step);
            // The whole line must be exactly "end"; with a blank behind it the script would go on
            // to the next step.
            if (step.Flow == "end") break;
        }
        // Nothing is skipped after the last script, so line_no ends just behind the last step
        // read.
        if (s + 1 < std::size(kFileScripts)) reader.skip(kLinesBetweenScripts);
    }
}

bool load_scenario_file(const platform::DataFolder& folder, TStage& stage, int& line_no) {
    const std::string name(kScenarioFile);
    const std::string path = folder.path(name);
    const std::unique_ptr<platform::DataFile> file = folder.open_if_there(name, path, "scenario file");
    // Only a file that is not there gives false; the stage and line_no are then unchanged.
    if (!file) return false;
    const std::string bytes = read_scenario_bytes(*file, path);
    try {
        read_scenario_text(std::string_view(bytes), stage, line_no, path);
    } catch (const platform::Error& e) {
        // The bytes are looked at again only after a failure. If they explain an early end, the
        // reason is added to the message; otherwise the first error goes on as it was.
        const std::string why = why_text_ends_early(bytes);
        if (why.empty()) throw;
        throw platform::Error(std::string(e.what()) + ": " + why);
    }
    return true;
}

}  // namespace scenario
