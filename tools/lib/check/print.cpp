// `quorvale-check --print`: the scenario as the game reads it, so that a
// writer sees what each column gave.
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "diagnosis/scan.hpp"
#include "platform/data_folder.hpp"
#include "platform/printable_text.hpp"
#include "platform/text/text.hpp"
#include "scenario/loader.hpp"

namespace check {

namespace {

using detail::names_picture;
using detail::ScenarioRead;
using detail::StepAt;

// A cell keeps its Shift-JIS bytes for measuring (a byte is one terminal
// column, a two-byte character two) and is written as UTF-8.
struct Cell {
    std::string sjis;
    bool right = false;
};

// A name of megabytes takes a column of its start.
Cell text_cell(const std::string& sjis) {
    if (sjis.empty()) return {"-"};
    if (sjis.size() <= platform::kShownNameBytes) return {"\"" + sjis + "\""};
    const std::string_view start =
        platform::whole_characters(std::string_view(sjis).substr(0, platform::kShownNameBytes));
    return {"\"" + std::string(start) + "\x81\x63\""};  // … in Shift-JIS
}
// How the game takes a name of a step.
enum class Taken {
    ByTest,     // a picture when characters 6 to 9 are ".bmp"
    AsWritten,  // loaded whatever it is (a place's first background)
    Never,      // not shown at all (the rest of a place's first step)
};

// * marks a name the game does not load as a picture, ! one it refuses to
// load because it leads out of the data folder.
Cell name_cell(const ScenarioRead& read, const std::string& sjis, Taken taken) {
    Cell c = text_cell(sjis);
    if (sjis.empty()) return c;
    const bool loaded = taken == Taken::AsWritten || (taken == Taken::ByTest && names_picture(sjis));
    if (!loaded)
        c.sjis += "*";
    else if (!platform::why_outside(read.data_dir, sjis).empty())
        c.sjis += "!";
    return c;
}
Cell number_cell(int n) { return {std::to_string(n), true}; }

void write_table(const std::vector<std::vector<Cell>>& rows, std::ostream& out) {
    std::vector<std::size_t> widths;
    for (const auto& row : rows)
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (widths.size() <= i) widths.push_back(0);
            widths[i] = std::max(widths[i], row[i].sjis.size());
        }
    for (const auto& row : rows) {
        std::string line = " ";
        for (std::size_t i = 0; i < row.size(); ++i) {
            const std::string pad(widths[i] - row[i].sjis.size(), ' ');
            const std::string text = platform::escaped_text(platform::sjis_to_utf8(row[i].sjis));
            const bool last = i + 1 == row.size();
            line += " " + (row[i].right ? pad + text : text + (last ? "" : pad));
        }
        out << line << '\n';
    }
}

std::string capitalized(std::string text) {
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

void print_script(const ScenarioRead& read, int script, std::ostream& out) {
    std::vector<const StepAt*> steps;
    const int line_count = static_cast<int>(read.lines.size());
    for (const StepAt& at : read.steps)
        if (at.script == script && at.first_line < line_count) steps.push_back(&at);
    const std::string title = capitalized(detail::script_title(script));
    out << '\n';
    if (steps.empty()) {
        out << title << ": not read, the file ends before it\n";
        return;
    }
    const int last_line = std::min(steps.back()->first_line + 5, line_count);
    out << title << ", lines " << steps.front()->first_line + 1 << " to " << last_line << '\n';
    std::vector<std::vector<Cell>> rows{{{"step", true},
                                         {"line", true},
                                         {"background"},
                                         {"character 1"},
                                         {"x", true},
                                         {"character 2"},
                                         {"x", true},
                                         {"window 1"},
                                         {"x", true},
                                         {"y", true},
                                         {"window 2"},
                                         {"x", true},
                                         {"y", true},
                                         {"flow"},
                                         {"message"}}};
    for (const StepAt* at : steps) {
        const TStep& s = detail::step_of(read, *at);
        // Entering a place loads its first background as written, and the
        // after-quiz event its first character too; nothing else of that step.
        const bool entry = detail::is_entry_step(*at);
        const Taken back = entry ? Taken::AsWritten : Taken::ByTest;
        const Taken chara1 = !entry                                                        ? Taken::ByTest
                             : scenario::kFileScripts[at->script].place == kAfterQuizPlace ? Taken::AsWritten
                                                                                           : Taken::Never;
        const Taken rest = entry ? Taken::Never : Taken::ByTest;
        rows.push_back({number_cell(at->slot), number_cell(at->first_line + 1), name_cell(read, s.BackBMP, back),
                        name_cell(read, s.Chara1BMP, chara1), number_cell(s.Chara1X),
                        name_cell(read, s.Chara2BMP, rest), number_cell(s.Chara2X), name_cell(read, s.Win1BMP, rest),
                        number_cell(s.Win1X), number_cell(s.Win1Y), name_cell(read, s.Win2BMP, rest),
                        number_cell(s.Win2X), number_cell(s.Win2Y), text_cell(s.Flow), text_cell(s.Msg.bytes())});
    }
    write_table(rows, out);
    if (steps.back()->first_line + 5 > line_count)
        out << "  (step " << steps.back()->slot << " is cut short by the end of the file)\n";
}

}  // namespace

int print_scenario(const std::string& data_dir, std::ostream& out) {
    const ScenarioRead read = detail::read_scenario(data_dir);
    if (!read.found) {
        out << "There is no " << detail::kScenarioName << " in the data folder: the game starts with every step "
            << "empty.\n";
        return 1;
    }
    if (!read.open_error.empty()) {
        out << read.file_name << " cannot be read: " << read.open_error << '\n';
        return 1;
    }
    out << read.file_name << " as the game reads it (" << read.lines.size() << " lines). Names are quoted so "
        << "that blanks show; - is empty; * marks a name the game does not take as a picture in a step it "
        << "plays (characters 6 to 9 are not \".bmp\", or a place's first step, which shows only its "
        << "background); ! marks a name the game refuses because it leads out of the data folder.\n";
    for (int script = 0; script < static_cast<int>(std::size(scenario::kFileScripts)); ++script)
        print_script(read, script, out);
    if (read.ended_early) {
        const StepAt& at = read.steps.back();
        out << "\nThe file ends at line " << read.lines.size() << ", before step " << at.slot << " of "
            << detail::script_title(at.script) << " (line " << at.first_line + 1
            << ") is complete: the game reports an error when it starts and plays on with the steps "
            << "read before it.\n";
        return 1;
    }
    return 0;
}

}  // namespace check
