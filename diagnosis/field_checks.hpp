#pragma once
// Checks of single fields of a step.
#include <string_view>

#include "diagnosis/scan.hpp"

namespace check::detail {

using NumberField = scenario::StepColumn;
inline constexpr const auto& kNumberFields = scenario::columns::kNumbers;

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
