// The labelled inspector of --dev: where the step on screen sits (place,
// script, step and the line of scene1.txt it starts at) and each of its
// fields by name, in place of the original's raw, unnamed labels.
#include "scenario/data_folder.hpp"
#include "scenario/loader.hpp"
#include "writer/writer.hpp"

namespace writer {

namespace {

constexpr int kLeft = 804;
constexpr int kTop = 336;
constexpr int kRight = 996;
constexpr int kLineHeight = 15;

std::string picture_text(const std::string& name) { return name.empty() ? "none" : name; }

// The 1-based line of the file at which a step's five lines begin: every
// script before it is its steps and a separator.
int first_line_of(const TStage& stage, const game::StepPlace& target) {
    int line = scenario::kFirstScriptLine + 1;
    for (const scenario::ScriptSlot& slot : scenario::kFileScripts) {
        if (slot.place == target.place && slot.kind == target.script) return line + 5 * (target.step - 1);
        line += 5 * script_length(game::script_of(stage, slot.place, slot.kind)) + scenario::kLinesBetweenScripts;
    }
    return 0;
}

}  // namespace

void Writer::build_inspector() {
    game_.hide_original_inspector();
    for (int i = 0; i < kInspectorLines; ++i) {
        auto line = std::make_unique<platform::Label>("DevInspector" + std::to_string(i + 1));
        line->set_bounds(kLeft, kTop + kLineHeight * i, kRight - kLeft, kLineHeight - 1);
        line->auto_size = false;
        line->font = game_.label_font();
        line->parent_color = true;
        game_.add_on_top(*line);
        inspector_.push_back(std::move(line));
    }
    listening_.push_back(
        game_.hooks().line_shown.listen([this](const game::StepPlace& at, platform::SjisView) { show_inspector(at); }));
    show_inspector(game_.shown_step_place());
}

void Writer::show_inspector(const game::StepPlace& shown) {
    // Shift-JIS: ASCII words and the scenario's own bytes.
    std::vector<std::string> lines(kInspectorLines);
    const std::optional<game::StepPlace> at = shown.place > 0 ? std::optional<game::StepPlace>(shown) : std::nullopt;
    if (at) {
        const TStep& s = game::script_of(game_.stage(), at->place, at->script)[at->step];
        const int line = first_line_of(game_.stage(), *at);
        lines[0] = "place " + std::to_string(at->place) + ", " + game::script_word(at->script) + ", step " +
                   std::to_string(at->step) + (line > 0 ? ", line " + std::to_string(line) : "");
        lines[1] = "background: " + picture_text(s.BackBMP);
        lines[2] = "character 1: " + picture_text(s.Chara1BMP) + "  x " + std::to_string(s.Chara1X);
        lines[3] = "character 2: " + picture_text(s.Chara2BMP) + "  x " + std::to_string(s.Chara2X);
        lines[4] =
            "window 1: " + picture_text(s.Win1BMP) + "  at " + std::to_string(s.Win1X) + ", " + std::to_string(s.Win1Y);
        lines[5] =
            "window 2: " + picture_text(s.Win2BMP) + "  at " + std::to_string(s.Win2X) + ", " + std::to_string(s.Win2Y);
        lines[6] = "message: " + s.Msg.bytes();
        lines[7] = "flow: " + (s.Flow.empty() ? std::string("(empty)") : s.Flow);
    } else {
        lines[0] = "no step shown yet";
    }
    for (std::size_t i = 0; i < inspector_.size(); ++i) inspector_[i]->set_caption(platform::Sjis(lines[i]));
    app_.repaint({kLeft, kTop, kRight, kTop + kLineHeight * kInspectorLines});
}

const std::string& Writer::inspector_line(int index) const {
    return inspector_.at(std::size_t(index))->caption.bytes();
}

}  // namespace writer
