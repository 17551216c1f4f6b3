// --dev: the story being written, seen as it is saved. The window widens to
// show the step inspector; a save in the data folder (or F5) reads the
// folder again and plays the step on screen anew, keeping the progress. A
// scenario that does not read is named beside the picture, and play goes on
// with the last good one, so that a half-typed line never stops the game.
#include <cstdio>

#include "app/form.hpp"
#include "platform/text.hpp"
#include "scenario/loader.hpp"

namespace {

// The inspector's column right of the picture.
constexpr int kDevWidth = 1000;
constexpr int kNoteLeft = 804;
constexpr int kNoteTop = 492;
constexpr int kNoteRight = 996;
constexpr int kNoteLines = 7;

bool names_data_file(const std::string& name) {
    std::string lower = name;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower == "scene1.txt" || lower == "story.ini" || lower.ends_with(".bmp");
}

bool valid_utf8(const std::string& s) { return platform::sjis_to_utf8(platform::utf8_to_sjis(s)) == s; }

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
    int line_no = 5;
    try {
        scenario::load_scenario_file(DataDir + "scene1.txt", fresh, line_no);
    } catch (const std::exception& e) {
        show_dev_error(std::string(e.what()) + " (play goes on with the scenario as it was before)");
        return;
    }
    // The scripts change; the cursors, the flags and the stage's progress
    // stay. The steps keep their places, so the step on screen is the same
    // slot with its new text.
    for (int b = 1; b <= kPlacesPerStage; ++b) {
        TBasho& place = Stages[StageNo].Basho[b];
        place.Arrive = fresh.Basho[b].Arrive;
        place.Look = fresh.Basho[b].Look;
        place.Talk = fresh.Basho[b].Talk;
    }
    std::string problems;
    const auto collect = [&](auto&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            problems += problems.empty() ? e.what() : std::string("; ") + e.what();
        }
    };
    collect([this] { Apply_Story(); });
    collect([this] { DXImageList1[0].load_picture(DataDir + "top.bmp"); });
    collect([this] {
        if (PanelSurface) PanelSurface->load_file(DataDir + "serfpanel.bmp");
        if (ShadowSurface) ShadowSurface->load_file(DataDir + "winshadow.bmp");
    });
    collect([this] { replay_shown_step(); });
    show_dev_error(problems);
}

void TForm1::replay_shown_step() {
    if (!shown_step || PlayState == psQuiz || !DXDraw1.initialized()) return;
    for (int b = 1; b <= kPlacesPerStage; ++b) {
        TBasho& place = Stages[StageNo].Basho[b];
        for (scenario::ScriptKind kind :
             {scenario::ScriptKind::Arrive, scenario::ScriptKind::Look, scenario::ScriptKind::Talk}) {
            TScript& script = kind == scenario::ScriptKind::Arrive ? place.Arrive
                              : kind == scenario::ScriptKind::Look ? place.Look
                                                                   : place.Talk;
            for (int i = 1; i <= kStepsPerScript; ++i) {
                if (&script[i] != shown_step) continue;
                BashoNo = b;
                if (kind == scenario::ScriptKind::Arrive && i == 1) {
                    Jump_To({b, kind, 1});
                } else if (kind == scenario::ScriptKind::Arrive) {
                    place.ArriveNo = i - 1;
                    PlayState = psArrive;
                    Arrive_Step();
                } else if (kind == scenario::ScriptKind::Look) {
                    place.LookNo = i;
                    BtnLookClick();
                } else {
                    place.TalkNo = i;
                    BtnTalkClick();
                }
                return;
            }
        }
    }
}

void TForm1::show_dev_error(const std::string& message) {
    dev_error_ = message;
    if (!message.empty()) std::fprintf(stderr, "quorvale: %s\n", message.c_str());
    // Messages name files as the file system spells them; the labels take
    // Shift-JIS.
    const std::string sjis = valid_utf8(message) ? platform::utf8_to_sjis(message) : message;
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
