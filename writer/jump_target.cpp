// The text of --jump read into the step it names.
#include <charconv>

#include "scenario/names.hpp"
#include "writer/jump.hpp"

namespace writer {

namespace {

// The whole text has to be the number: "3x" leaves characters over, and "" or "+3" gives
// from_chars nothing to read. A number outside low to high is still written to value, so value
// counts only when this returns true.
bool read_number(std::string_view text, int low, int high, int& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && value >= low && value <= high;
}

}  // namespace

platform::Parsed<game::StepPlace> parse_jump(std::string_view text) {
    platform::Parsed<game::StepPlace> parsed;
    game::StepPlace& target = parsed.value;
    const auto refused = [&] {
        return parsed.refuse("--jump takes PLACE:SCRIPT:STEP (PLACE 1 to 7, SCRIPT arrive, look or talk, STEP 1 to "
                             "33), not \"" +
                             std::string(text) + "\"");
    };
    const std::size_t first = text.find(':');
    // Without a first colon, second takes its npos, since first + 1 would wrap round to 0; one
    // test then catches either colon missing.
    const std::size_t second = first == std::string_view::npos ? first : text.find(':', first + 1);
    if (second == std::string_view::npos) return refused();
    const std::string_view script = text.substr(first + 1, second - first - 1);
    const std::optional<game::Script> named = game::script_from_word(script);
    if (!named) return refused();
    target.script = *named;
    // A third colon stays in the step's text, where read_number refuses it.
    if (!read_number(text.substr(0, first), 1, 7, target.place) ||
        !read_number(text.substr(second + 1), 1, 33, target.step))
        return refused();
    return parsed;
}

int script_length(const TScript& script) {
    // The step holding the end counts too: an end in step 4 gives 4. step_at_line and
    // first_line_of multiply this length by five lines to find the next script, so both shift with
    // it.
    for (int i = 1; i <= kStepsPerScript; ++i)
        if (scenario::is_end(script[i].Flow)) return i;
    return kStepsPerScript;
}

std::string past_script_end(const TStage& stage, const game::StepPlace& target) {
    bool in_file = false;
    for (const scenario::ScriptSlot& slot : scenario::kFileScripts)
        in_file = in_file || (slot.place == target.place && slot.kind == target.script);
    if (!in_file) return "";
    const int length = script_length(game::script_of(stage, target.place, target.script));
    // With a length of 4, step 4 still passes and step 5 gets the message.
    if (target.step <= length) return "";
    const std::string word = game::script_word(target.script);
    return "--jump " + std::to_string(target.place) + ":" + word + ":" + std::to_string(target.step) + ": the " + word +
           " script of place " + std::to_string(target.place) + " has " + std::to_string(length) +
           (length == 1 ? " step" : " steps");
}

}  // namespace writer
