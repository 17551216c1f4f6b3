// story.ini: what the game will make of it, and texts too wide for where
// they are shown.
#include <cstdint>
#include <cstdio>
#include <exception>

#include "diagnosis/scan.hpp"
#include "platform/text/text.hpp"
#include "render/layout.hpp"
#include "scenario/data_folder.hpp"
#include "scenario/scenario_file.hpp"
#include "scenario/story.hpp"

namespace check::detail {

namespace {

// Where the texts are shown: a place menu line in a bold gothic as high as
// the line; the quiz button in the form's 12 px gothic.
constexpr int kMenuLineWidth = render::layout::kMenuLabelWidth;
constexpr int kQuizButtonWidth = render::layout::kQuizButton.width();

platform::Font menu_font() {
    platform::Font font;
    font.height_px = render::layout::kMenuLabelHeight;
    font.bold = true;
    return font;
}

platform::Font button_font() { return platform::Font(); }

void add_story(Report& report, int line, Severity severity, std::string message) {
    Diagnostic d;
    d.file = scenario::kStoryFileName;
    d.line = line;
    d.severity = severity;
    d.message = std::move(message);
    report.items.push_back(std::move(d));
}

void check_width(Report& report, const std::string& what, const platform::Sjis& shown, const platform::Font& font,
                 int room) {
    try {
        const int width = platform::text_width(shown, font);
        if (width > room)
            add_story(report, 0, Severity::Warning,
                      what + " " + quote_sjis(shown.bytes()) + " is " + std::to_string(width) +
                          " px wide, wider than the " + std::to_string(room) +
                          " px it is shown in; the rest is cut off");
    } catch (const std::exception&) {
        // Without the fonts nothing can be measured; the scenario's own
        // check of the messages says so already.
    }
}

}  // namespace

void check_story(const std::string& data_dir, Report& report) {
    const scenario::Story story = scenario::read_story(platform::DataFolder(with_separator(data_dir)));
    if (!story.value.found) return;
    for (const platform::Problem& n : story.problems)
        add_story(report, n.line, n.error ? Severity::Error : Severity::Warning, n.message);
    for (std::size_t i = 0; i < story.value.texts.places.size(); ++i) {
        if (!story.value.texts.places[i]) continue;
        check_width(report, "the label place" + std::to_string(i + 1),
                    platform::ascii_sjis(" ") + *story.value.texts.places[i], menu_font(), kMenuLineWidth);
    }
    if (story.value.texts.quiz)
        check_width(report, "the quiz text", *story.value.texts.quiz, button_font(), kQuizButtonWidth);
}

}  // namespace check::detail

namespace check {

// A story without an id keys its players' saves by scene1.txt's bytes, which
// the first mended typo changes.
std::string story_id_advice(const std::string& data_dir) {
    const platform::DataFolder folder(detail::with_separator(data_dir));
    std::string scene;
    try {
        if (!scenario::read_story(folder).value.id.empty()) return {};
        scene = folder.read_whole(std::string(scenario::kScenarioFile), scenario::kMaxScenarioBytes, "scenario file")
                    .value_or("");
    } catch (const std::exception&) {
        return {};
    }
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : scene) hash = (hash ^ c) * 1099511628211ull;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return std::string("the story has no id: before you release it, give it one under [story] (id = story-") + hex +
           "), so that its players' saves and read marks outlive your updates";
}

}  // namespace check
