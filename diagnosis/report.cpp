// The diagnosis as a whole: every check run over the folder, each cascade
// folded into its cause, and the report as the writer reads it.
#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>

#include "diagnosis/layout_checks.hpp"
#include "diagnosis/scan.hpp"
#include "platform/printable_text.hpp"
#include "platform/text/text.hpp"

namespace check {

int Report::errors() const {
    return static_cast<int>(
        std::count_if(items.begin(), items.end(), [](const Diagnostic& d) { return d.severity == Severity::Error; }));
}

int Report::warnings() const {
    return static_cast<int>(
        std::count_if(items.begin(), items.end(), [](const Diagnostic& d) { return d.severity == Severity::Warning; }));
}

namespace {

// Takes out of the report the diagnostics that `keep` rejects, and counts
// them into `cause`; those on the cause's own line say the same thing again
// unless `count_own_line`.
template <class Keep>
void fold_into(Report& report, Diagnostic& cause, bool count_own_line, Keep keep) {
    const auto follows = [&](const Diagnostic& d) { return &d != &cause && !keep(d); };
    for (const Diagnostic& d : report.items)
        if (follows(d) && (count_own_line || d.line != cause.line)) ++cause.follow_ons;
    std::vector<Diagnostic> kept;
    for (Diagnostic& d : report.items)
        if (!follows(d)) kept.push_back(std::move(d));
    report.items = std::move(kept);
}

// Once the layout is out of step, everything later is read as the wrong
// line, and each check reports an effect of the one cause.
void fold_out_of_step(const detail::ScenarioRead& read, Report& report) {
    const std::optional<detail::OutOfStep> out = detail::find_out_of_step(read);
    if (!out) return;
    detail::add_at(report, read, out->line_index, out->column, Severity::Error, out->message);
    const int from = out->line_index + 1;
    Diagnostic& cause = report.items.back();
    fold_into(report, cause, false, [&](const Diagnostic& d) { return d.file != read.file_name || d.line < from; });
}

// A character that reads as "?" makes its line look wrong to other checks
// (an odd number of bytes, a name cut short).
void fold_encoding(const detail::ScenarioRead& read, Report& report) {
    // Mojibake everywhere follows from a file that is not quite UTF-8.
    for (Diagnostic& d : report.items)
        if (std::string_view(d.message).starts_with(detail::kBrokenUtf8)) {
            fold_into(report, d, true,
                      [&](const Diagnostic& x) { return x.file != read.file_name || x.severity != Severity::Warning; });
            break;
        }
    for (const scenario::EncodingProblem& p : read.encoding_problems) {
        std::size_t at = report.items.size();
        for (std::size_t i = 0; i < report.items.size(); ++i)
            if (report.items[i].line == p.line && report.items[i].column == p.column &&
                report.items[i].message == p.message)
                at = i;
        if (at == report.items.size()) continue;
        Diagnostic& cause = report.items[at];
        const int line = p.line;
        fold_into(report, cause, true, [&](const Diagnostic& d) {
            return d.file != read.file_name || d.line != line || d.severity == Severity::Error;
        });
    }
}

}  // namespace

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
        check_encoding(read, report);
        check_text(read, report);
        check_pictures(read, report);
        fold_encoding(read, report);
        fold_out_of_step(read, report);
    }
    check_fixed_pictures(data_dir, report);
    check_story(data_dir, report);
    // The scenario's lines in order, then the fixed pictures.
    const std::string scenario_file = read.file_name;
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

const char* severity_word(Severity s) {
    switch (s) {
    case Severity::Error:
        return "error";
    case Severity::Warning:
        return "warning";
    case Severity::Note:
        break;
    }
    return "note";
}

constexpr std::size_t kShownSourceBytes = 512;

}  // namespace

std::string heading(const Diagnostic& d) {
    std::string text = platform::printable_text(d.file);
    if (d.line > 0) {
        text += ':' + std::to_string(d.line);
        if (d.column > 0) text += ':' + std::to_string(d.column);
    }
    text += std::string(": ") + severity_word(d.severity) + ": " + platform::printable_text(d.message);
    if (d.follow_ons > 0)
        text += " (and " + std::to_string(d.follow_ons) +
                (d.follow_ons == 1 ? " more that follows" : " more that follow") + " from it)";
    return text;
}

namespace {

void write_item(const Diagnostic& d, std::ostream& out) {
    out << heading(d) << '\n';
    if (!d.has_source) return;
    // A line of megabytes shows its start, and the caret only where it
    // points into that.
    const std::string_view shown = platform::whole_characters(std::string_view(d.source).substr(0, kShownSourceBytes));
    out << "    " << platform::escaped_text(platform::sjis_to_utf8(shown))
        << (shown.size() < d.source.size() ? "\xE2\x80\xA6" : "") << '\n';
    if (d.column <= 0 || static_cast<std::size_t>(d.column) > shown.size() + 1) return;
    // One blank per byte lines the caret up: a two-byte character is as wide
    // as two single-byte ones on a terminal.
    std::string pad;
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
