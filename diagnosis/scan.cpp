/*
 * Reads the scenario of a data folder into one ScenarioRead and gives the checks shared helpers
 * for naming steps, quoting text and adding diagnostics. read_scenario comes first: it finds the
 * file, loads its bytes, splits them into lines and parses those into a stage, noting where each
 * step starts. Failures become fields of the result, which check_folder tests before it runs the
 * checks on the scenario's text. Those checks then report through add_at, which quotes the stored
 * lines.
 */
#include "diagnosis/scan.hpp"

#include <filesystem>

#include "platform/data_folder.hpp"
#include "platform/error.hpp"
#include "platform/file_lookup.hpp"
#include "platform/printable_text.hpp"
#include "platform/text/text.hpp"
#include "platform/text_bytes.hpp"
#include "scenario/encoding.hpp"
#include "scenario/loader.hpp"
#include "scenario/scenario_file.hpp"

namespace check::detail {

namespace fs = std::filesystem;

// An empty folder becomes "./", since a bare "/" would mean the root.
std::string with_separator(const std::string& folder) {
    if (folder.empty()) return "./";
    if (folder.back() == '/' || folder.back() == '\\') return folder;
    return folder + "/";
}

ScenarioRead read_scenario(const std::string& data_dir) {
    ScenarioRead read;
    read.data_dir = with_separator(data_dir);
    const platform::DataFolder folder(read.data_dir);
    // A link that goes round in a loop is there; only a name that leads
    // nowhere is no file.
    const platform::DataSource::Look look = folder.look(std::string(kScenarioName));
    // file_name keeps its default here, so the report still has a name to show.
    if (!look.there) return read;
    read.found = true;
    read.file_name = look.spelt;
    std::string bytes;
    try {
        // Read by the game's rules, under the name the folder spells it.
        const auto file = folder.open_if_there(read.file_name, read.file_name, "scenario file");
        // Thrown inside the try so that a file found by look but gone at opening ends up in
        // open_error, with found already true.
        if (!file) throw platform::Error(read.file_name + ": the file does not exist");
        bytes = scenario::read_scenario_bytes(*file, read.file_name);
    } catch (const platform::Error& e) {
        // The message names the file first; the report names it already.
        const std::string message = e.what();
        // "scene1.txt: the file does not exist" is kept as "the file does not exist".
        const std::string prefix = read.file_name + ": ";
        read.open_error = message.starts_with(prefix) ? message.substr(prefix.size()) : message;
        return read;
    }
    scenario::ScenarioLines text = scenario::scenario_lines(bytes);
    read.lines = std::move(text.lines);
    read.encoding = text.encoding;
    read.encoding_problems = std::move(text.problems);
    read.cut_short_by = scenario::why_text_ends_early(bytes);
    int line_no = scenario::kFirstScriptLine;
    try {
        scenario::read_scripts(read.lines, read.stage, line_no, read.file_name, [&](int script, int slot, int first) {
            read.steps.push_back({script, slot, first});
        });
    } catch (const platform::Error&) {
        // Steps recorded before the throw stay in the list, so checks can still use them.
        read.ended_early = true;
    }
    return read;
}

const TStep& step_of(const ScenarioRead& read, const StepAt& at) {
    TStage& stage = const_cast<TStage&>(read.stage);
    // Slots count from 1 and index the script directly, with no minus one. The result refers into
    // the stage, so `read` must outlive it.
    return scenario::script_of(stage, scenario::kFileScripts[at.script])[at.slot];
}

bool is_arrival(int script) { return scenario::kFileScripts[script].kind == scenario::Script::Arrive; }

bool is_entry_step(const StepAt& at) { return is_arrival(at.script) && at.slot == 1; }

std::string script_title(int script) {
    const scenario::ScriptSlot& slot = scenario::kFileScripts[script];
    if (slot.place == kAllClearPlace) return "the all-clear event (place 5)";
    if (slot.place == kAfterQuizPlace) return "the after-quiz event (place 6)";
    const char* kind = slot.kind == scenario::Script::Arrive ? "arrival"
                       : slot.kind == scenario::Script::Look ? "look"
                                                             : "talk";
    return "place " + std::to_string(slot.place) + "'s " + kind + " script";
}

std::string quote_sjis(std::string_view sjis) {
    // A name of megabytes is quoted by its start and end, as every message
    // shows it in the end.
    if (sjis.size() > platform::kShownNameBytes) {
        const std::string_view head = platform::whole_characters(sjis.substr(0, platform::kShownNameBytes / 2));
        // This cut can fall inside a two-byte character, so bytes are dropped until one tests as
        // single-byte. If none does, the tail ends up empty and the quote closes after the
        // ellipsis.
        std::string_view tail = sjis.substr(sjis.size() - platform::kShownNameBytes / 4);
        while (!tail.empty() && !platform::is_sjis_single_byte(static_cast<unsigned char>(tail.front())))
            tail.remove_prefix(1);
        return "\"" + platform::sjis_to_utf8(head) + "\xE2\x80\xA6" + platform::sjis_to_utf8(tail) + "\"";
    }
    return "\"" + platform::sjis_to_utf8(sjis) + "\"";
}

void add_at(Report& report, const ScenarioRead& read, int line_index, int column, Severity severity,
            std::string message) {
    Diagnostic d;
    d.file = read.file_name;
    d.line = line_index + 1;
    d.column = column;
    d.severity = severity;
    d.message = std::move(message);
    if (line_index >= 0 && static_cast<std::size_t>(line_index) < read.lines.size()) {
        d.has_source = true;
        d.source = read.lines[static_cast<std::size_t>(line_index)];
    }
    // Goes in last: fold_out_of_step takes items.back() as the cause right after this call.
    report.items.push_back(std::move(d));
}

void add_file(Report& report, const std::string& file, Severity severity, std::string message) {
    Diagnostic d;
    d.file = file;
    d.severity = severity;
    d.message = std::move(message);
    report.items.push_back(std::move(d));
}

}  // namespace check::detail
