// The game menu over the picture and its screens: the save and load
// screens with a picture of each slot, the confirmations, and the settings.
// Each works from the keyboard alone: arrows move, Enter or Space choose,
// Esc, Backspace or a right click go back.
#include "comfort/comfort.hpp"
#include "platform/text/text.hpp"
#include "platform/window/keys.hpp"

namespace comfort {

using platform::InputEvent;
using platform::InputKind;
namespace keys = platform::keys;

namespace {

platform::Sjis sjis(const std::string& utf8) { return platform::to_sjis(utf8); }

// The values are the indexes of kMenu, whose labels build_menus adds in order: a choice of 3 is
// kSkip, "スキップ". Both lists must change together.
enum MenuChoice { kContinue, kSave, kLoad, kSkip, kAuto, kBacklog, kSettings, kNewGame, kQuit };

const char* kMenu[] = {"続ける",         "セーブ", "ロード",     "スキップ", "オート",
                       "これまでの台詞", "設定",   "はじめから", "終わる"};

// Fills the first "{}" alone; a phrase without one comes back unchanged.
std::string filled_in(std::string phrase, int n) {
    const std::size_t at = phrase.find("{}");
    if (at != std::string::npos) phrase.replace(at, 2, std::to_string(n));
    return phrase;
}

bool goes_back(const InputEvent& e) {
    return e.kind == InputKind::RightClick ||
           (e.kind == InputKind::Key && (e.key == keys::kEscape || e.key == keys::kBackspace));
}

// Enter with Alt is left out because it switches the full screen.
bool chooses(const InputEvent& e) {
    return e.kind == InputKind::Key && ((e.key == keys::kEnter && !e.alt) || e.key == keys::kSpace);
}

// The first characters of a line, cut between characters.
platform::Sjis start_of(const platform::Sjis& line) {
    constexpr std::size_t kBytes = 28;
    if (line.size() <= kBytes) return line;
    // A Shift-JIS character takes one or two bytes, so a cut at 28 can split one, and the half is
    // dropped. One ASCII letter and 14 two-byte characters make 29 bytes: the letter and 13
    // characters stay, 27 bytes, and the ellipsis is added to them.
    return platform::Sjis(std::string(platform::whole_characters(line.view().bytes().substr(0, kBytes)))) + sjis("…");
}

}  // namespace

platform::Sjis date_of(const std::string& iso) {
    // 2026-12-17T18:30:05Z as 2026-12-17 18:30: ASCII, the same bytes in
    // Shift-JIS.
    if (iso.size() < 16) return platform::Sjis(iso);
    // Skips the "T" at index 10 and stops before the seconds. The length check above also keeps
    // substr from starting past the end, which would throw.
    return platform::Sjis(iso.substr(0, 10) + " " + iso.substr(11, 5));
}

platform::Surface picture_of(const Thumbnail& t) {
    platform::Surface out(t.width, t.height);
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x) {
            // Rows follow one another at three bytes a pixel: at width 10, the pixel x = 2, y = 1
            // starts at (10 + 2) * 3 = 36. The rgb data must hold width * height * 3 bytes.
            const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(t.width) + x) * 3;
            const auto byte = [&](std::size_t i) {
                // Through unsigned char, because a signed char of 0xFF would widen to 0xFFFFFFFF
                // and overwrite the other colours when combined.
                return static_cast<std::uint32_t>(static_cast<unsigned char>(t.rgb[i]));
            };
            out.set_pixel(x, y, byte(at) << 16 | byte(at + 1) << 8 | byte(at + 2));
        }
    return out;
}

// The labels are fixed in the interface language at the time of the call, so this has to run again
// after that language changes.
void Comfort::build_menus() {
    std::vector<platform::Sjis> choices;
    for (const char* c : kMenu) choices.push_back(sjis(ui(c)));
    game_menu_.set_choices(choices, game_.width() / 2, game_.height() / 2);
}

void Comfort::open_menu() {
    if (!play_begun_ || open_ != Overlay::None) return;
    set_skip(false);
    if (game_.place_menu_open()) {
        // The stored value is used for one closing and then reset, so a later menu does not hand
        // it over again.
        game_.close_place_menu(before_menu_);
        before_menu_ = {};
    }
    open(Overlay::Menu);
}

// Input to one of these overlays is reported as taken even when it changes nothing, so it does not
// go on to the game beneath. False means that another kind of overlay, or none, is open.
bool Comfort::menu_overlay_input(const InputEvent& e) {
    switch (open_) {
    case Overlay::Menu:
        if (goes_back(e)) {
            close_overlay();
        } else if (const int choice = menu_input(game_menu_, e); choice >= 0) {
            menu_choice(choice);
        }
        return true;
    case Overlay::Save:
    case Overlay::Load: {
        if (goes_back(e)) {
            close_overlay();
            return true;
        }
        int chosen = -1;
        // Remembered so that the repaint and the spoken slot come only when the highlight really
        // changes, not on every pointer move.
        const int was = slot_grid_.highlighted();
        if (e.kind == InputKind::Key) {
            if (e.key == keys::kLeft || e.key == keys::kRight)
                slot_grid_.move_highlight(e.key == keys::kLeft ? -1 : 1, 0);
            if (e.key == keys::kUp || e.key == keys::kDown) slot_grid_.move_highlight(0, e.key == keys::kUp ? -1 : 1);
            if (chooses(e)) chosen = slot_grid_.highlighted();
        } else if (e.kind == InputKind::Click) {
            chosen = slot_grid_.cell_at(e.x, e.y);
        } else if (e.kind == InputKind::Move) {
            // Has to come before the test of pointer_moved_, which it updates. A pointer merely
            // resting over a cell thus leaves the keyboard's highlight alone.
            pointer_moves(e);
            if (const int at = slot_grid_.cell_at(e.x, e.y); pointer_moved_ && at >= 0) slot_grid_.set_highlighted(at);
        }
        if (slot_grid_.highlighted() != was) {
            app_.repaint();
            say_slot();
        }
        if (chosen >= 0) slot_chosen(chosen);
        return true;
    }
    case Overlay::Confirm: {
        if (goes_back(e)) {
            close_overlay();
            return true;
        }
        int chosen = -1;
        const int was = confirm_.highlighted();
        if (e.kind == InputKind::Key &&
            (e.key == keys::kLeft || e.key == keys::kRight || e.key == keys::kUp || e.key == keys::kDown))
            confirm_.move_highlight(e.key == keys::kLeft || e.key == keys::kUp ? -1 : 1);
        if (chooses(e)) chosen = confirm_.highlighted();
        if (e.kind == InputKind::Click) chosen = confirm_.answer_at(e.x, e.y);
        if (e.kind == InputKind::Move) {
            pointer_moves(e);
            if (const int at = confirm_.answer_at(e.x, e.y); pointer_moved_ && at >= 0) confirm_.set_highlighted(at);
        }
        if (confirm_.highlighted() != was) {
            app_.repaint();
            say_answer();
        }
        // Answer 0 is no and 1 is yes, in the order ask lists them. A negative value means nothing
        // was chosen, and the question stays.
        if (chosen == 0) close_overlay();
        if (chosen == 1) {
            close_overlay();
            // The question is closed first, so the action finds the screen beneath it open again.
            // The exchange empties on_yes_ before the call, so the action can itself ask a new
            // question without its own function being replaced while it runs.
            if (auto yes = std::exchange(on_yes_, nullptr)) yes();
        }
        return true;
    }
    case Overlay::Settings:
        settings_input(e);
        return true;
    default:
        return false;
    }
}

void Comfort::menu_choice(int choice) {
    switch (choice) {
    case kContinue:
        close_all_overlays();
        break;
    case kSave:
        open_slots(Overlay::Save);
        break;
    case kLoad:
        open_slots(Overlay::Load);
        break;
    case kSkip:
        close_all_overlays();
        // Opening the menu switched skipping off, so this sets it on outright, whereas the auto
        // entry toggles.
        set_skip(true);
        break;
    case kAuto:
        close_all_overlays();
        set_auto(!auto_);
        break;
    case kBacklog:
        open(Overlay::Backlog);
        break;
    case kSettings:
        open_settings();
        break;
    case kNewGame:
        // Runs only on a yes. The rollback history is emptied before the restart, so the new run
        // does not begin with moments of the old one.
        ask(ui("はじめからやり直しますか？\n今の進み具合はオートセーブに残りません。"), [this] {
            close_all_overlays();
            rollback_.history().clear();
            restart();
        });
        break;
    case kQuit:
        ask(ui("ゲームを終わりますか？\n続きは保存され、次回つづきから遊べます。"), [this] { game_.quit(); });
        break;
    default:
        break;
    }
}

// The slot of a cell: the twelve slots, then (on the load screen) the quick
// save and the auto-save.
static int slot_of_cell(int cell) { return cell + 1; }

void Comfort::open_slots(Overlay which) {
    // The save screen stops at kSlots, so the quick save and the auto-save can be loaded from here
    // but not written.
    const int count = which == Overlay::Load ? kAutoSlot : kSlots;
    std::vector<platform::SlotCell> cells;
    for (int slot = 1; slot <= count; ++slot) {
        platform::SlotCell cell;
        cell.label = slot == kQuickSlot  ? sjis(ui("クイック"))
                     : slot == kAutoSlot ? sjis(ui("オート"))
                                         : sjis(std::to_string(slot));
        // A slot that cannot be read, or whose save holds no moment, is drawn as empty.
        if (const auto save = read_slot(slot); save && save->moment) {
            cell.filled = true;
            const int place = save->shown.place;
            const auto places = game_.texts().places;
            // Places count from 1 and the array from 0: place 1 takes places[0]. A place outside 1
            // to 4 is labelled as an event.
            cell.lines.push_back(place >= 1 && place <= 4 ? places[static_cast<std::size_t>(place - 1)]
                                                          : sjis(ui("イベント")));
            // The slot's line as the language shown has it.
            const std::optional<std::string> shown =
                languages_ ? languages_->translated(save->shown) : std::optional<std::string>();
            cell.lines.push_back(start_of(shown ? platform::to_sjis(*shown) : save->message));
            cell.lines.push_back(other_version(*save) ? sjis(ui("以前の版のセーブ")) : date_of(save->time));
            // The auto-save keeps its picture when the game closes; while
            // it plays, its step is the one under the menu.
            const bool playing_it = slot == kAutoSlot && save->thumbnail.width == 0 && play_begun_;
            const Thumbnail& thumbnail = playing_it ? screen_thumbnail() : save->thumbnail;
            if (thumbnail.width > 0) cell.picture = picture_of(thumbnail);
        } else {
            cell.lines.push_back(sjis(ui("（空き）")));
        }
        cells.push_back(std::move(cell));
    }
    // True when a save has just been made from this very screen. The cells are then refreshed in
    // place, since open would forget the pointer's movement and speak the screen anew.
    const bool again = open_ == which;
    slot_grid_.set_cells(sjis(ui(which == Overlay::Save ? "セーブ" : "ロード")),
                         sjis(ui("矢印で選んで Enter、Esc / 右クリックで戻る")), std::move(cells), game_.width(),
                         game_.height());
    if (again) {
        app_.repaint();
        return;
    }
    open(which);
}

void Comfort::slot_chosen(int cell) {
    const int slot = slot_of_cell(cell);
    const auto filled = read_slot(slot);
    if (open_ == Overlay::Save) {
        // The slot is captured by value because the function may wait in on_yes_ long after this
        // call has returned. After an overwrite the question is already closed and the save screen
        // is current again, so open_slots refreshes it.
        auto save = [this, slot] {
            app_.guarded([&] { save_slot(slot); });
            open_slots(Overlay::Save);
        };
        if (filled)
            ask(filled_in(ui("スロット {} に上書きしますか？"), slot), save);
        else
            save();
        return;
    }
    if (!filled) {
        // An unreadable slot says why; an empty one does nothing.
        if (!scenario_.empty() && slots_.read(slot_file_name(scenario_, slot))) load_slot(slot);
        return;
    }
    auto load = [this, slot] {
        // Clears the whole stack of screens first, so none is left over the loaded scene.
        close_all_overlays();
        load_slot(slot);
    };
    if (unsaved_)
        ask(ui("セーブしていない進み具合は失われます。\nロードしますか？"), load);
    else
        load();
}

// Holds one pending action: a new question replaces the former one. The screen open at the time
// goes under the question and comes back when it closes, whichever answer is given.
void Comfort::ask(const std::string& question_utf8, std::function<void()> yes) {
    on_yes_ = std::move(yes);
    confirm_.set_question(sjis(question_utf8), {sjis(ui("いいえ")), sjis(ui("はい"))}, 0, game_.width(),
                          game_.height());
    open(Overlay::Confirm);
}

}  // namespace comfort
