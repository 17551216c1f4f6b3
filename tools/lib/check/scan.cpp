#include "tools/lib/check/scan.hpp"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/error.hpp"
#include "platform/file_lookup.hpp"
#include "platform/text/text.hpp"
#include "scenario/loader.hpp"

namespace check::detail {

namespace fs = std::filesystem;

std::string with_separator(const std::string& folder) {
    if (folder.empty()) return "./";
    if (folder.back() == '/' || folder.back() == '\\') return folder;
    return folder + "/";
}

ScenarioRead read_scenario(const std::string& data_dir) {
    ScenarioRead read;
    read.data_dir = with_separator(data_dir);
    const std::string path = platform::resolve_path(read.data_dir + std::string(kScenarioName));
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) return read;
    read.found = true;
    read.file_name = fs::path(path).filename().string();
    if (fs::is_directory(status)) {
        read.open_error = "it is a folder, not a file";
        return read;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        read.open_error = std::strerror(errno);
        return read;
    }
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        read.open_error = std::strerror(errno);
        return read;
    }
    read.lines = scenario::split_lines(bytes);
    int line_no = scenario::kFirstScriptLine;
    try {
        scenario::read_scripts(read.lines, read.stage, line_no, read.file_name, [&](int script, int slot, int first) {
            read.steps.push_back({script, slot, first});
        });
    } catch (const platform::Error&) {
        read.ended_early = true;
    }
    return read;
}

const TStep& step_of(const ScenarioRead& read, const StepAt& at) {
    TStage& stage = const_cast<TStage&>(read.stage);
    return scenario::script_of(stage, scenario::kFileScripts[at.script])[at.slot];
}

bool is_arrival(int script) { return scenario::kFileScripts[script].kind == scenario::ScriptKind::Arrive; }

bool is_entry_step(const StepAt& at) { return is_arrival(at.script) && at.slot == 1; }

std::string script_title(int script) {
    const scenario::ScriptSlot& slot = scenario::kFileScripts[script];
    if (slot.place == 5) return "the all-clear event (place 5)";
    if (slot.place == 6) return "the after-quiz event (place 6)";
    const char* kind = slot.kind == scenario::ScriptKind::Arrive ? "arrival"
                       : slot.kind == scenario::ScriptKind::Look ? "look"
                                                                 : "talk";
    return "place " + std::to_string(slot.place) + "'s " + kind + " script";
}

std::string quote_sjis(std::string_view sjis) { return "\"" + platform::sjis_to_utf8(sjis) + "\""; }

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
