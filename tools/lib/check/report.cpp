/*
 * Gathers the findings about a story's data folder into one Report and writes that Report as text.
 * check_folder reads the scenario once, hands this reading to the text and picture checks, adds
 * the fixed pictures and sorts the whole. write_report prints the items in the order it finds
 * them, so the order is settled before it is called.
 */
#include <algorithm>
#include <ostream>

#include "platform/text/text.hpp"
#include "tools/lib/check/scan.hpp"

namespace check {

int Report::errors() const {
    return static_cast<int>(
        std::count_if(items.begin(), items.end(), [](const Diagnostic& d) { return d.severity == Severity::Error; }));
}

// Whatever is not an Error counts as a warning, so a further severity would be counted here too.
int Report::warnings() const { return static_cast<int>(items.size()) - errors(); }

Report check_folder(const std::string& data_dir) {
    using namespace detail;
    Report report;
    const ScenarioRead read = read_scenario(data_dir);
    if (!read.found) {
        add_file(report, std::string(kScenarioName), Severity::Error,
                 "there is no scenario file in the data folder; the game would start with every step empty");
    } else if (!read.open_error.empty()) {
        add_file(report, read.file_name, Severity::Error, "the file cannot be read: " + read.open_error);
    } else {
        check_text(read, report);
        check_pictures(read, report);
    }
    check_fixed_pictures(data_dir, report);
    // The scenario's lines in order, then the fixed pictures.
    const std::string scenario_file = read.file_name;
    // The sort is stable: items on the same line and column keep the order in which the checks
    // added them.
    std::stable_sort(report.items.begin(), report.items.end(), [&](const Diagnostic& a, const Diagnostic& b) {
        const bool a_fixed = a.file != scenario_file;
        const bool b_fixed = b.file != scenario_file;
        if (a_fixed != b_fixed) return b_fixed;
        if (a.line != b.line) return a.line < b.line;
        return a.column < b.column;
    });
    return report;
}

namespace {

void write_item(const Diagnostic& d, std::ostream& out) {
    out << d.file;
    if (d.line > 0) {
        out << ':' << d.line;
        if (d.column > 0) out << ':' << d.column;
    }
    out << ": " << (d.severity == Severity::Error ? "error" : "warning") << ": " << d.message << '\n';
    if (!d.has_source) return;
    out << "    " << platform::sjis_to_utf8(d.source) << '\n';
    if (d.column <= 0) return;
    // One blank per byte lines the caret up: a two-byte character is as wide
    // as two single-byte ones on a terminal.
    std::string pad;
    // Columns count bytes from 1, so column 4 gets three blanks. A tab in the source is repeated
    // as a tab, which keeps the caret in place whatever the tab width.
    for (std::size_t i = 0; i + 1 < static_cast<std::size_t>(d.column); ++i)
        pad += i < d.source.size() && d.source[i] == '\t' ? '\t' : ' ';
    out << "    " << pad << "^\n";
}

std::string counted(int n, const char* word) { return std::to_string(n) + " " + word + (n == 1 ? "" : "s"); }

}  // namespace

void write_report(const Report& report, std::ostream& out) {
    for (const Diagnostic& d : report.items) write_item(d, out);
    out << counted(report.errors(), "error") << ", " << counted(report.warnings(), "warning") << '\n';
}

}  // namespace check
