// --dev: the story being written, seen as it is saved. The window widens to
// show the step inspector; a save in the data folder (or F5) reads the
// folder again and plays the step on screen anew, keeping the progress. A
// scenario that does not read is named beside the picture, and play goes on
// with the last good one, so that a half-typed line never stops the game.
#include <cstdio>

#include "form/form.hpp"
#include "platform/printable_text.hpp"
#include "platform/text/text.hpp"
#include "platform/text_bytes.hpp"
#include "scenario/data_folder.hpp"
#include "scenario/loader.hpp"
#include "scenario/story.hpp"

namespace {

// The inspector's column right of the picture.
constexpr int kDevWidth = 1000;
constexpr int kNoteLeft = 804;
constexpr int kNoteTop = 492;
constexpr int kNoteRight = 996;
constexpr int kNoteLines = 7;

bool names_data_file(const std::string& name) {
    const std::string lower = platform::ascii_lowercase(name);
    return lower == scenario::kScenarioFile || lower == scenario::kStoryFileName || lower.ends_with(".bmp");
}

}  // namespace

void TForm1::Enable_Dev() {
    client_width = kDevWidth;
    set_bounds(0, 0, kDevWidth, 600);
    for (int i = 0; i < kNoteLines; ++i) {
        auto note = std::make_unique<platform::Label>("DevNote" + std::to_string(i + 1));
        note->set_bounds(kNoteLeft, kNoteTop + 15 * i, kNoteRight - kNoteLeft, 14);
        note->auto_size = false;
        note->font = Label1.font;
        note->font.color = 0xC00000;
        note->parent_color = true;
        add_child(*note);
        dev_notes_.push_back(std::move(note));
    }
    dev_watch_ = std::make_unique<platform::FolderWatch>(DataDir, names_data_file);
    if (!dev_watch_->watching())
        std::fprintf(stderr, "quorvale: the data folder cannot be watched here; F5 reloads it\n");
    // Not only while the game is active: the writer saves from an editor.
    dev_timer_.interval_ms = 100;
    dev_timer_.active_only = false;
    dev_timer_.on_timer = [this] {
        if (dev_watch_->changed()) Reload_Data();
    };
    app_.add_timer(dev_timer_);
    dev_timer_.set_enabled(true, app_.now_ms());
}

void TForm1::Reload_Data() {
    TStage fresh;
    int line_no = scenario::kFirstScriptLine;
    try {
        scenario::load_scenario_file(DataDir + std::string(scenario::kScenarioFile), fresh, line_no);
    } catch (const std::exception& e) {
        show_dev_error(std::string(e.what()) + " (play goes on with the scenario as it was before)");
        return;
    }
    // The scripts change; the progress stays. The steps keep their places,
    // so the step on screen is the same slot with its new text.
    Stages[1] = fresh;
    nothing_to_play_ = false;
    std::string problems;
    const auto collect = [&](auto&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            problems += problems.empty() ? e.what() : std::string("; ") + e.what();
        }
    };
    collect([this] { Apply_Story(); });
    collect([this] { DXImageList1[0].load_picture(DataDir + std::string(scenario::kTop.name)); });
    collect([this] {
        if (PanelSurface) PanelSurface->load_file(DataDir + std::string(scenario::kPanel.name));
        if (ShadowSurface) ShadowSurface->load_file(DataDir + std::string(scenario::kShadow.name));
    });
    collect([this] { replay_shown_step(); });
    show_dev_error(problems);
}

void TForm1::replay_shown_step() {
    if (!shown_step || progress.PlayState == TPlayState::psQuiz || !DXDraw1.initialized()) return;
    for (int b = 1; b <= kPlacesPerStage; ++b) {
        const TBasho& place = Stages[progress.StageNo].Basho[b];
        TPlaceProgress& cursors = progress.Stages[progress.StageNo].Basho[b];
        for (scenario::ScriptKind kind :
             {scenario::ScriptKind::Arrive, scenario::ScriptKind::Look, scenario::ScriptKind::Talk}) {
            const TScript& script = kind == scenario::ScriptKind::Arrive ? place.Arrive
                                    : kind == scenario::ScriptKind::Look ? place.Look
                                                                         : place.Talk;
            for (int i = 1; i <= kStepsPerScript; ++i) {
                if (&script[i] != shown_step) continue;
                progress.BashoNo = b;
                if (kind == scenario::ScriptKind::Arrive && i == 1) {
                    Jump_To({b, kind, 1});
                } else if (kind == scenario::ScriptKind::Arrive) {
                    cursors.ArriveNo = i - 1;
                    progress.PlayState = TPlayState::psArrive;
                    Arrive_Step();
                } else if (kind == scenario::ScriptKind::Look) {
                    cursors.LookNo = i;
                    BtnLookClick();
                } else {
                    cursors.TalkNo = i;
                    BtnTalkClick();
                }
                return;
            }
        }
    }
}

void TForm1::show_dev_error(const std::string& full_message) {
    const std::string message = platform::bounded_text(full_message);
    dev_error_ = message;
    if (!message.empty()) std::fprintf(stderr, "quorvale: %s\n", platform::escaped_text(message).c_str());
    // Messages name files as the file system spells them; the labels take
    // Shift-JIS.
    const std::string sjis = platform::valid_utf8(message) ? platform::utf8_to_sjis(message) : message;
    std::size_t at = 0;
    for (auto& note : dev_notes_) {
        std::size_t end = at;
        while (end < sjis.size()) {
            const std::size_t next = end + platform::whole_characters(sjis.substr(end, 2)).size();
            const std::size_t step = next > end ? next : end + 1;
            if (platform::text_width(sjis.substr(at, step - at), note->font) > note->width) break;
            end = step;
        }
        note->set_caption(sjis.substr(at, end - at));
        at = end;
    }
    app_.repaint({kNoteLeft, kNoteTop, kNoteRight, kNoteTop + 15 * kNoteLines});
}
