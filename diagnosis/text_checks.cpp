// The checks of the scenario's text: every field of every step read, and
// the shape of each script.
#include <string>

#include "diagnosis/field_checks.hpp"
#include "scenario/loader.hpp"

namespace check::detail {

namespace {

// Shared tail of both end-of-file errors in check_scripts. It starts with a semicolon because it
// continues their sentence, so it has to come last, right after the file's size.
constexpr const char* kWhatTheGameDoes =
    "; the game reports this as an error when it starts, then plays on with the steps read before it, "
    "the rest left empty";

// An empty field is blank too, since the search finds nothing in it. Only the ASCII space is
// skipped: a tab or a full-width space makes the field count as filled.
bool is_blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// Place entry shows the background and the message of an arrival script's
// first step, and in the after-quiz event character 1; the rest never
// appears, since the next click plays step 2.
void check_entry_fields(Report& report, const ScenarioRead& read, const StepAt& at) {
    const TStep& step = step_of(read, at);
    const bool after_quiz = scenario::kFileScripts[at.script].place == kAfterQuizPlace;
    // The rows refer to the step's own strings rather than copying them, so the table is good only
    // within this call. `shown` spares a field the warning: character 1 in the after-quiz event,
    // and no field at all in other places.
    const struct {
        const Field& field;
        const std::string& value;
        bool shown;
    } fields[] = {
        {kChara1Field, step.Chara1BMP, after_quiz},
        {kChara2Field, step.Chara2BMP, false},
        {kWin1Field, step.Win1BMP, false},
        {kWin2Field, step.Win2BMP, false},
    };
    for (const auto& f : fields) {
        if (f.shown || is_blank(f.value)) continue;
        add_at(report, read, at.first_line + f.field.step_line, f.field.from, Severity::Warning,
               std::string("the first step of ") + script_title(at.script) +
                   " is shown by entering the place, which draws only the background" +
                   (after_quiz ? ", character 1" : "") + " and the message: " + f.field.label + " " +
                   quote_sjis(f.value) + " never appears");
    }
}

// Checks one step by line offset: 0 holds the background, 1 the characters, 2 the Win fields, 3
// the message and 4 the flow. `measure` is only passed on to check_message.
void check_step(Report& report, const ScenarioRead& read, const StepAt& at, bool measure) {
    const int line_count = static_cast<int>(read.lines.size());
    // Lines count from 0 here, and the file may stop inside its last step. With 12 lines and a
    // step starting at 10, has(1) holds (11 < 12) but has(2) does not, so lines that do not exist
    // get no findings of their own; check_scripts reports the cut.
    const auto has = [&](int step_line) { return at.first_line + step_line < line_count; };
    const TStep& step = step_of(read, at);
    const bool entry = is_entry_step(at);
    const bool after_quiz_entry = entry && scenario::kFileScripts[at.script].place == kAfterQuizPlace;

    // Entry loads its background and the after-quiz character as written,
    // without the game's name test, and shows nothing else of the step.
    if (!entry) {
        if (has(0)) check_name_field(report, read, at.first_line, kBackField, step.BackBMP);
        if (has(1)) {
            check_name_field(report, read, at.first_line + 1, kChara1Field, step.Chara1BMP);
            check_name_field(report, read, at.first_line + 1, kChara2Field, step.Chara2BMP);
        }
        if (has(2)) {
            check_name_field(report, read, at.first_line + 2, kWin1Field, step.Win1BMP);
            check_name_field(report, read, at.first_line + 2, kWin2Field, step.Win2BMP);
        }
    }
    for (const NumberField& f : kNumberFields) {
        // The first number field is recognized by its address, so the loop has to take the fields
        // by reference; a copy would never match. An entry step outside the after-quiz event has
        // no number checked.
        const bool used = !entry || (after_quiz_entry && &f == &kNumberFields[0]);
        if (used && has(f.step_line)) check_number_field(report, read, at.first_line + f.step_line, f);
    }
    if (entry && has(1)) check_entry_fields(report, read, at);
    // Entering a place does show the message, so this check runs for entry steps as well, with the
    // flag telling check_message which kind it is.
    if (has(3)) check_message(report, read, at.first_line + 3, !entry, measure);
    if (has(4)) check_flow(report, read, at.first_line + 4, is_arrival(at.script));
}

// Looks at how the scripts end rather than at their fields: a file that stops too soon, and what
// stands in the last slot of a script.
void check_scripts(Report& report, const ScenarioRead& read) {
    const int line_count = static_cast<int>(read.lines.size());
    for (std::size_t k = 0; k < read.steps.size(); ++k) {
        const StepAt& at = read.steps[k];
        // Reading stops where the file runs out, so only the last step in the list can be the
        // incomplete one.
        const bool last_read = k + 1 == read.steps.size();
        if (last_read && read.ended_early) {
            const std::string which = "step " + std::to_string(at.slot) + " of " + script_title(at.script);
            const std::string size = "the file has only " + std::to_string(line_count) + " lines" +
                                     (read.cut_short_by.empty() ? "" : " (" + read.cut_short_by + ")");
            if (at.first_line < line_count) {
                add_at(report, read, at.first_line, 0, Severity::Error,
                       "the file ends inside " + which + ": a step takes five lines, " +
                           std::to_string(at.first_line + 1) + " to " + std::to_string(at.first_line + 5) + ", but " +
                           size + kWhatTheGameDoes);
            } else {
                add_at(report, read, at.first_line, 0, Severity::Error,
                       "the file ends before " + which + ", which was expected at line " +
                           std::to_string(at.first_line + 1) + ", but " + size + kWhatTheGameDoes);
            }
            return;
        }
        // Only a step in a script's last slot is judged below; a script whose steps stop earlier
        // gets no finding here.
        if (at.slot != kStepsPerScript) continue;
        const TStep& step = step_of(read, at);
        // The comparison is exact, so anything but a plain "end" in the last slot counts as
        // missing. The finding goes on the flow line, the fifth of the step.
        if (is_arrival(at.script) && step.Flow != "end") {
            add_at(report, read, at.first_line + 4, 1, Severity::Error,
                   script_title(at.script) +
                       " has no \"end\" in its 33 steps: the player can click on past its last step");
        } else if (!is_arrival(at.script)) {
            add_at(report, read, at.first_line, 0, Severity::Warning,
                   "step 33 of " + script_title(at.script) +
                       " is never played: a look or talk script starts over after its step 32");
        }
    }
}

}  // namespace

void check_text(const ScenarioRead& read, Report& report) {
    // Asked once, before the loop, and handed to each step. It gets the report as well, so this
    // call comes ahead of the findings on the steps.
    const bool measure = can_measure_messages(report, read);
    for (const StepAt& at : read.steps) {
        // Step 33 of a look or talk script is never played; check_scripts
        // says so, and nothing in it matters.
        if (is_arrival(at.script) || at.slot < kStepsPerScript) check_step(report, read, at, measure);
    }
    check_scripts(report, read);
}

}  // namespace check::detail
