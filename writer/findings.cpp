// --dev's list of what the checker finds in the story, above the inspector:
// the same words quorvale-check prints, each at its file, line and column,
// what the last save brought first. A click on a finding (or F7 for the first
// one listed) plays the step its line belongs to.
#include <algorithm>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "platform/text/text.hpp"
#include "platform/text/text_wrap.hpp"
#include "platform/text_bytes.hpp"
#include "platform/window/keys.hpp"
#include "scenario/data_folder.hpp"
#include "scenario/loader.hpp"
#include "writer/writer.hpp"

namespace writer {

namespace {

constexpr int kLeft = 804;
constexpr int kTop = 4;
constexpr int kRight = 996;
constexpr int kLineHeight = 15;
constexpr std::uint32_t kErrorColor = 0xC00000;
constexpr std::uint32_t kWarningColor = 0x805000;
constexpr std::uint32_t kCountColor = 0x000000;
constexpr int kF7 = platform::keys::kF1 + 6;

std::string counted(int n, const char* word) { return std::to_string(n) + " " + word + (n == 1 ? "" : "s"); }

}  // namespace

void Writer::build_findings() {
    if (!diagnose_) return;
    for (int i = 0; i < kFindingLines; ++i) {
        auto line = std::make_unique<platform::Label>("DevFinding" + std::to_string(i + 1));
        // No gap between the lines: the list covers what the original kept
        // beyond its 800 pixels.
        line->set_bounds(kLeft, kTop + kLineHeight * i, kRight - kLeft, kLineHeight);
        line->auto_size = false;
        line->font = game_.label_font();
        line->parent_color = true;
        game_.add_on_top(*line);
        finding_lines_.push_back(std::move(line));
    }
    diagnosis_timer_.interval_ms = 1;
    diagnosis_timer_.active_only = false;
    diagnosis_timer_.on_timer = [this] {
        diagnosis_timer_.set_enabled(false, app_.now_ms());
        diagnose();
    };
    app_.add_timer(diagnosis_timer_);
    // The wheel over the column scrolls the findings; everywhere else it is
    // the game's.
    listening_.push_back(app_.input_filter.listen_first([this](const platform::InputEvent& e) {
        if (e.kind == platform::InputKind::Move) pointer_ = {e.x, e.y};
        const platform::Rect column{kLeft, kTop, kRight, kTop + kLineHeight * kFindingLines};
        if (e.kind == platform::InputKind::Wheel && column.contains(pointer_.x, pointer_.y)) {
            const long moved = static_cast<long>(findings_scroll_) - 3L * e.notches;
            findings_scroll_ = static_cast<std::size_t>(std::max(0L, moved));
            show_findings();
            return true;
        }
        return false;
    }));
    listening_.push_back(game_.hooks().key.listen([this](int key) {
        if (key != kF7) return false;
        jump_to_finding(0);
        return true;
    }));
    diagnose();
}

void Writer::diagnose() {
    if (!diagnose_) return;
    std::vector<Finding> found;
    try {
        found = diagnose_(game_.data_folder().root());
    } catch (const std::exception& e) {
        // The checker's own fault is listed; play goes on.
        found.push_back({std::string("the checker stopped: ") + e.what(), true, 0});
    }
    // What this save brought goes first: it is what the writer just did.
    std::stable_partition(found.begin(), found.end(),
                          [&](const Finding& f) { return !seen_findings_.contains(f.text); });
    seen_findings_.clear();
    for (const Finding& f : found) seen_findings_.insert(f.text);
    findings_ = std::move(found);
    show_findings();
}

void Writer::show_findings() {
    if (finding_lines_.empty()) return;
    const int errors =
        static_cast<int>(std::count_if(findings_.begin(), findings_.end(), [](const Finding& f) { return f.error; }));
    const int warnings = static_cast<int>(findings_.size()) - errors;
    // The count line, as the checker ends its report.
    finding_lines_[0]->set_caption(platform::to_sjis(counted(errors, "error") + ", " + counted(warnings, "warning")));
    finding_lines_[0]->font.color = kCountColor;
    finding_lines_[0]->on_click = nullptr;
    struct Piece {
        platform::Sjis text;
        std::size_t finding;
    };
    std::vector<Piece> pieces;
    const platform::Font& font = finding_lines_.front()->font;
    // Each finding wrapped to the column's width: nothing runs past it.
    for (std::size_t i = 0; i < findings_.size(); ++i)
        for (platform::Sjis& piece : platform::wrap_text(platform::to_sjis(findings_[i].text), font, kRight - kLeft))
            pieces.push_back({std::move(piece), i});
    const std::size_t room = finding_lines_.size() - 1;
    if (pieces.size() <= room) {
        findings_scroll_ = 0;
    } else {
        // A window of the lines, from where the wheel left it; the last line
        // says how many are not listed, rather than cut a finding off
        // without a word.
        findings_scroll_ = std::min(findings_scroll_, pieces.size() - (room - 1));
        const std::size_t end = std::min(pieces.size(), findings_scroll_ + room - 1);
        const bool at_end = end == pieces.size();
        pieces = std::vector<Piece>(pieces.begin() + static_cast<std::ptrdiff_t>(findings_scroll_),
                                    pieces.begin() + static_cast<std::ptrdiff_t>(end));
        const std::size_t unlisted = at_end ? 0 : findings_.size() - (pieces.back().finding + 1);
        const std::string more = at_end ? "the end of the list; the wheel scrolls back"
                                 : unlisted == 0
                                     ? "in full below and in quorvale-check; the wheel scrolls"
                                     : std::to_string(unlisted) + " more in quorvale-check; the wheel scrolls";
        pieces.push_back({platform::to_sjis("\xE2\x80\xA6 " + more), findings_.size()});
    }
    for (std::size_t at = 1; at < finding_lines_.size(); ++at) {
        platform::Label& line = *finding_lines_[at];
        const Piece* piece = at - 1 < pieces.size() ? &pieces[at - 1] : nullptr;
        line.set_caption(piece ? piece->text : platform::Sjis());
        const bool listed = piece && piece->finding < findings_.size();
        line.font.color = !listed ? kCountColor : findings_[piece->finding].error ? kErrorColor : kWarningColor;
        line.on_click = listed ? std::function<void()>([this, i = piece->finding] { jump_to_finding(i); }) : nullptr;
    }
    app_.repaint({kLeft, kTop, kRight, kTop + kLineHeight * kFindingLines});
}

const std::string& Writer::findings_line(int index) const {
    return finding_lines_.at(std::size_t(index))->caption.bytes();
}

std::optional<game::StepPlace> Writer::step_at_line(int line) const {
    const TStage& stage = game_.stage();
    int first = scenario::kFirstScriptLine + 1;
    for (const scenario::ScriptSlot& slot : scenario::kFileScripts) {
        const int length = script_length(game::script_of(stage, slot.place, slot.kind));
        if (line >= first && line < first + 5 * length)
            return game::StepPlace{slot.place, slot.kind, 1 + (line - first) / 5};
        first += 5 * length + scenario::kLinesBetweenScripts;
    }
    return std::nullopt;
}

void Writer::jump_to_finding(std::size_t index) {
    if (index >= findings_.size() || findings_[index].scenario_line <= 0 || !game_.display_ready()) return;
    if (const std::optional<game::StepPlace> target = step_at_line(findings_[index].scenario_line)) jump_to(*target);
}

std::string Writer::load_failure(const std::string& reader_message, const std::string& what_now) const {
    // The first error of the scenario file is the cause: the checker folds
    // the cascade that follows from it. What play does comes first, as the
    // list above gives the cause in full.
    for (const Finding& f : findings_)
        if (f.error && f.scenario_line > 0)
            return "the scenario does not read to its end; " + what_now + "; the cause: " + f.text;
    return reader_message + " (" + what_now + ")";
}

}  // namespace writer
