// The text of --jump read into the step it names.
#include <charconv>

#include "writer/jump.hpp"

namespace writer {

namespace {

bool read_number(std::string_view text, int low, int high, int& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && value >= low && value <= high;
}

}  // namespace

std::optional<JumpTarget> parse_jump(std::string_view text, std::string& problem) {
    problem = "--jump takes PLACE:SCRIPT:STEP (PLACE 1 to 7, SCRIPT arrive, look or talk, STEP 1 to 33), not \"" +
              std::string(text) + "\"";
    const std::size_t first = text.find(':');
    const std::size_t second = first == std::string_view::npos ? first : text.find(':', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    JumpTarget target;
    const std::string_view script = text.substr(first + 1, second - first - 1);
    if (script == "arrive")
        target.script = scenario::ScriptKind::Arrive;
    else if (script == "look")
        target.script = scenario::ScriptKind::Look;
    else if (script == "talk")
        target.script = scenario::ScriptKind::Talk;
    else
        return std::nullopt;
    if (!read_number(text.substr(0, first), 1, 7, target.place) ||
        !read_number(text.substr(second + 1), 1, 33, target.step))
        return std::nullopt;
    problem.clear();
    return target;
}

}  // namespace writer
