/*
 * Reads the scenario with the game's own loader into a ScenarioRead, and gives the checks what
 * they need to speak about it: where a step lies, what its script is called, how a name is quoted
 * and how a finding is added to a Report. read_scenario comes first, since the other helpers work
 * on the lines, steps and stage it fills. It tells its outcomes apart by found, open_error and
 * ended_early, so callers look at these before they trust the rest.
 */
#include "tools/lib/check/scan.hpp"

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

std::string with_separator(const std::string& folder) {
    // An empty folder means the current one; adding only "/" to it would name the root of the file
    // system.
    if (folder.empty()) return "./";
    if (folder.back() == '/' || folder.back() == '\\') return folder;
    return folder + "/";
}

ScenarioRead read_scenario(const std::string& data_dir) {
    ScenarioRead read;
    read.data_dir = with_separator(data_dir);
    const std::string path = platform::resolve_path(read.data_dir + std::string(kScenarioName));
    std::error_code ec;
    // A link that goes round in a loop is there; only a name that leads
    // nowhere is no file.
    if (!fs::exists(fs::symlink_status(path, ec))) return read;
    read.found = true;
    read.file_name = fs::path(path).filename().string();
    std::string bytes;
    try {
        // These refusals come before the read, so a file that is not regular or lies outside the
        // data folder is never opened for its text. Each ends as open_error, with lines and steps
        // left empty.
        platform::refuse_unless_regular(path, read.file_name, "scenario file");
        const std::string outside = platform::why_outside(read.data_dir, read.file_name);
        if (!outside.empty()) throw platform::Error(read.file_name + ": not read: " + outside);
        bytes = scenario::read_scenario_bytes(path, read.file_name);
    } catch (const platform::Error& e) {
        // The message names the file first; the report names it already.
        const std::string message = e.what();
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
        // The callback notes where a step starts before the step is complete. When the loader
        // throws because the lines run out, steps.back() is therefore the step that was cut off,
        // and print_scenario names it from there.
        scenario::read_scripts(read.lines, read.stage, line_no, read.file_name, [&](int script, int slot, int first) {
            read.steps.push_back({script, slot, first});
        });
    } catch (const platform::Error&) {
        read.ended_early = true;
    }
    return read;
}

const TStep& step_of(const ScenarioRead& read, const StepAt& at) {
    // script_of is given a stage it may change; the const result keeps callers from doing so. The
    // step belongs to read, which must outlive the reference.
    TStage& stage = const_cast<TStage&>(read.stage);
    return scenario::script_of(stage, scenario::kFileScripts[at.script])[at.slot];
}

bool is_arrival(int script) { return scenario::kFileScripts[script].kind == scenario::ScriptKind::Arrive; }

bool is_entry_step(const StepAt& at) { return is_arrival(at.script) && at.slot == 1; }

std::string script_title(int script) {
    const scenario::ScriptSlot& slot = scenario::kFileScripts[script];
    // The two event places are named by their place before the kind is looked at; other scripts
    // read like "place 2's look script".
    if (slot.place == 5) return "the all-clear event (place 5)";
    if (slot.place == 6) return "the after-quiz event (place 6)";
    const char* kind = slot.kind == scenario::ScriptKind::Arrive ? "arrival"
                       : slot.kind == scenario::ScriptKind::Look ? "look"
                                                                 : "talk";
    return "place " + std::to_string(slot.place) + "'s " + kind + " script";
}

std::string quote_sjis(std::string_view sjis) {
    // A name of megabytes is quoted by its start and end, as every message
    // shows it in the end.
    if (sjis.size() > platform::kShownNameBytes) {
        const std::string_view head = platform::whole_characters(sjis.substr(0, platform::kShownNameBytes / 2));
        std::string_view tail = sjis.substr(sjis.size() - platform::kShownNameBytes / 4);
        // The cut may fall inside a two-byte character, so bytes are dropped until one that stands
        // alone. A tail without such a byte comes out empty.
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
