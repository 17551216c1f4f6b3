#pragma once
// Checks of single fields of a step.
#include <string_view>

#include "diagnosis/scan.hpp"

namespace check::detail {

struct NumberField {
    const char* label;
    int step_line;
    int from;
    int to;
};
inline constexpr NumberField kNumberFields[] = {
    {"character 1 x", 1, 11, 13},      {"character 2 x", 1, 25, 27},      {"picture window 1 x", 2, 11, 13},
    {"picture window 1 y", 2, 15, 17}, {"picture window 2 x", 2, 29, 31}, {"picture window 2 y", 2, 33, 35},
};

// A name the game will pass over although it looks like a picture name.
void check_name_field(Report& report, const ScenarioRead& read, int line_index, const Field& field,
                      std::string_view value);
// A number field whose text the game reads as 0 against the writer's intent.
void check_number_field(Report& report, const ScenarioRead& read, int line_index, const NumberField& field);

// The message: Shift-JIS, the typed length, the width on the panel (when
// the message font can be measured: can_measure_messages, which says so
// once when it cannot).
bool can_measure_messages(Report& report, const ScenarioRead& read);
void check_message(Report& report, const ScenarioRead& read, int line_index, bool typed, bool measure);
// A flow word that is nearly one the game acts on.
void check_flow(Report& report, const ScenarioRead& read, int line_index, bool arrival);

}  // namespace check::detail
