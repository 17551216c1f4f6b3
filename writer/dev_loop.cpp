// --dev: the story being written, seen as it is saved. The window widens to
// show the step inspector; a save in the data folder (or F5) reads the
// folder again and plays the step on screen anew, keeping the progress. A
// scenario that does not read is named beside the picture by the cause the
// checker finds, and play goes on with the last good one, so that a
// half-typed line never stops the game. Pictures in BMP or PNG, story.ini
// and the scenario are watched.
#include <cstdio>

#include "platform/printable_text.hpp"
#include "platform/text/message_names.hpp"
#include "platform/text/text.hpp"
#include "platform/text/text_wrap.hpp"
#include "platform/text_bytes.hpp"
#include "platform/window/keys.hpp"
#include "scenario/data_folder.hpp"
#include "scenario/loader.hpp"
#include "scenario/story.hpp"
#include "writer/writer.hpp"

namespace writer {

namespace {

// The inspector's column right of the picture.
constexpr int kDevWidth = 1000;
constexpr int kNoteLeft = 804;
constexpr int kNoteTop = 492;
constexpr int kNoteRight = 996;
constexpr int kNoteLines = 7;

bool names_data_file(const std::string& name) {
    const std::string lower = platform::ascii_lowercase(name);
    return lower == scenario::kScenarioFile || lower == scenario::kStoryFileName || lower.ends_with(".bmp") ||
           lower.ends_with(".png");
}

}  // namespace

void Writer::enable_dev() {
    game_.widen(kDevWidth);
    build_inspector();
    build_findings();
    for (int i = 0; i < kNoteLines; ++i) {
        auto note = std::make_unique<platform::Label>("DevNote" + std::to_string(i + 1));
        note->set_bounds(kNoteLeft, kNoteTop + 15 * i, kNoteRight - kNoteLeft, 14);
        note->auto_size = false;
        note->font = game_.label_font();
        note->font.color = 0xC00000;
        note->parent_color = true;
        game_.add_on_top(*note);
        dev_notes_.push_back(std::move(note));
    }
    // A scenario that did not read at the start is named by its cause too:
    // the game has said only where its reader ran out of lines, in the dialog
    // that waits for the window.
    TStage first;
    int line_no = scenario::kFirstScriptLine;
    try {
        scenario::load_scenario_file(game_.data_folder(), first, line_no);
    } catch (const std::exception& e) {
        const std::string failure = load_failure(e.what(), "play goes on with the steps read before it");
        show_dev_error(failure);
        // The dialog at start says it the same way, once.
        app_.reword_waiting_error(e.what(), failure);
    }
    watch_ = std::make_unique<platform::FolderWatch>(game_.data_folder().root(), names_data_file);
    if (!watch_->watching()) std::fprintf(stderr, "quorvale: the data folder cannot be watched here; F5 reloads it\n");
    // Not only while the game is active: the writer saves from an editor.
    dev_timer_.interval_ms = 100;
    dev_timer_.active_only = false;
    dev_timer_.on_timer = [this] {
        if (watch_->changed()) reload();
    };
    app_.add_timer(dev_timer_);
    dev_timer_.set_enabled(true, app_.now_ms());
    // F5 reads the folder again, around the original's keys.
    listening_.push_back(game_.hooks().key.listen([this](int key) {
        if (key != platform::keys::kF5) return false;
        reload();
        return true;
    }));
}

void Writer::reload() {
    TStage fresh;
    int line_no = scenario::kFirstScriptLine;
    try {
        scenario::load_scenario_file(game_.data_folder(), fresh, line_no);
    } catch (const std::exception& e) {
        // Nothing is played: the writer reads the cause at once.
        diagnose();
        show_dev_error(load_failure(e.what(), "play goes on with the scenario as it was before"));
        return;
    }
    // The scripts change; the progress stays. The steps keep their places,
    // so the step on screen is the same slot with its new text.
    game_.replace_stage(fresh);
    std::string problems;
    const auto collect = [&](auto&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            // A picture's name from the scenario, in Shift-JIS, is read into
            // UTF-8 as the window's error report reads it.
            const std::string message = platform::message_in_utf8(e.what(), app_.names_folder);
            problems += problems.empty() ? message : "; " + message;
        }
    };
    collect([this] { apply_story(); });
    collect([this] { game_.reload_top_picture(); });
    collect([this] { game_.reload_panel_pictures(); });
    collect([this] { game_.replay_shown(); });
    show_dev_error(problems);
    if (diagnose_) diagnosis_timer_.set_enabled(true, app_.now_ms());
}

void Writer::show_dev_error(const std::string& full_message) {
    const std::string message = platform::bounded_text(full_message);
    dev_error_ = message;
    if (!message.empty()) std::fprintf(stderr, "quorvale: %s\n", platform::escaped_text(message).c_str());
    // Messages are UTF-8, naming files as the file system spells them; the
    // labels draw Shift-JIS.
    const std::vector<platform::Sjis> lines =
        dev_notes_.empty()
            ? std::vector<platform::Sjis>{}
            : platform::wrap_text(platform::to_sjis(message), dev_notes_.front()->font, kNoteRight - kNoteLeft);
    for (std::size_t i = 0; i < dev_notes_.size(); ++i)
        dev_notes_[i]->set_caption(i < lines.size() ? lines[i] : platform::Sjis());
    app_.repaint({kNoteLeft, kNoteTop, kNoteRight, kNoteTop + 15 * kNoteLines});
}

}  // namespace writer
