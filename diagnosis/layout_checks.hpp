#pragma once
// The layout going out of step: one line too many or too few, or a script
// that did not end where the writer meant it to. The reader then takes every
// later line for another, and each later check reports an effect; this finds
// the first place it happens and names the likely cause.
#include <optional>

#include "diagnosis/scan.hpp"

namespace check::detail {

struct OutOfStep {
    int line_index = 0;  // 0-based line where the error is reported: the cause
    int column = 0;
    std::string message;
};

std::optional<OutOfStep> find_out_of_step(const ScenarioRead& read);

// One edit is an insertion, a deletion, a change or two neighbours swapped.
int edit_distance(std::string_view a, std::string_view b);
// "end" or "next" when `word` is a slip of one of them, else empty.
std::string meant_flow_word(std::string_view word);

}  // namespace check::detail
