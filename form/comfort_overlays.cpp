// The overlays: the backlog, the help, and the menus at the start and at the
// end. Each is a control on top of the form, shown while open; while one is
// open it takes all input but the close button.
#include "form/comfort.hpp"
#include "platform/window/keys.hpp"
#include "render/layout.hpp"

namespace game {

using platform::InputEvent;
using platform::InputKind;
namespace keys = platform::keys;

namespace {

std::string sjis(const char* utf8) { return platform::utf8_to_sjis(utf8); }

const char* kHelp[] = {
    "Enter / Space / Page Down / ホイール手前 … 次へ（画面のクリックと同じ）",
    "1 / 2 / 3 … 見る / 話す / 移動",
    "移動の場所選び: ↑↓ で選んで Enter、Backspace か右クリックで閉じる",
    "Page Up / ホイール奥 … これまでの台詞（Esc、右クリック、Enter で閉じる）",
    "F11 / Alt+Enter … フルスクリーン（そのまま続く）",
    "F4 … 元のフルスクリーン切り替え（場所 1 からやり直し）",
    "Esc / ウィンドウを閉じる … 保存して終わる（次回つづきから）",
    "F1 … このヘルプ（どのキーでも閉じる）",
};

constexpr platform::Rect kPageBox{40, 40, 760, 560};

}  // namespace

void Comfort::build_overlays() {
    for (platform::Control* c :
         std::initializer_list<platform::Control*>{&resume_menu_, &end_menu_, &backlog_page_, &help_page_}) {
        c->set_bounds(0, 0, form_.client_width, form_.client_height);
        c->visible = false;
        form_.add_child(*c);
    }
    const int cx = form_.client_width / 2;
    const int cy = form_.client_height / 2;
    resume_menu_.set_choices({sjis("つづきから"), sjis("はじめから")}, cx, cy);
    end_menu_.set_choices({sjis("はじめから"), sjis("終わる")}, cx, cy);
    std::vector<std::string> help;
    for (const char* line : kHelp) help.push_back(sjis(line));
    platform::Font help_font = render::layout::message_font();
    help_font.bold = false;
    help_page_.set_page(platform::Rect{80, 120, 720, 480}, sjis("操作"), help, help_font);
}

void Comfort::open(Overlay which) {
    close_overlay();
    platform::Control* control = nullptr;
    switch (which) {
    case Overlay::Resume:
        resume_menu_.set_choices(resume_menu_.choices(), form_.client_width / 2, form_.client_height / 2);
        control = &resume_menu_;
        break;
    case Overlay::End:
        end_menu_.set_choices(end_menu_.choices(), form_.client_width / 2, form_.client_height / 2);
        control = &end_menu_;
        break;
    case Overlay::Backlog: {
        const std::vector<std::string> lines(backlog_.lines().begin(), backlog_.lines().end());
        backlog_page_.set_page(kPageBox, sjis("これまでの台詞"), lines, render::layout::message_font());
        control = &backlog_page_;
        break;
    }
    case Overlay::Help:
        control = &help_page_;
        break;
    case Overlay::None:
        return;
    }
    open_ = which;
    // The backlog and the help close on Esc; the menus let it quit.
    app_.escape_quits = which != Overlay::Backlog && which != Overlay::Help;
    // On top of everything, the form's own panels included.
    form_.add_child(*control);
    form_.set_shown(*control, true);
}

void Comfort::close_overlay() {
    for (platform::Control* c :
         std::initializer_list<platform::Control*>{&resume_menu_, &end_menu_, &backlog_page_, &help_page_})
        form_.set_shown(*c, false);
    open_ = Overlay::None;
    app_.escape_quits = true;
}

bool Comfort::overlay_input(const InputEvent& e) {
    const bool escape = e.kind == InputKind::Key && e.key == keys::kEscape;
    switch (open_) {
    case Overlay::Backlog:
        return backlog_input(e);
    case Overlay::Help:
        if (e.kind == InputKind::Key || e.kind == InputKind::Click || e.kind == InputKind::RightClick) close_overlay();
        return true;
    case Overlay::Resume:
        // Esc still quits at once; nothing has been played, so nothing is
        // saved over the save that is offered.
        if (escape) return false;
        if (const int choice = menu_input(resume_menu_, e); choice >= 0) resume(choice);
        return true;
    case Overlay::End:
        if (escape) return false;
        if (e.kind == InputKind::RightClick) {
            close_overlay();
        } else if (const int choice = menu_input(end_menu_, e); choice >= 0) {
            end_choice(choice);
        }
        return true;
    case Overlay::None:
        break;
    }
    return false;
}

// Up and Down move the highlight, the pointer over a choice highlights it;
// Enter, Space or a click on a choice choose it.
int Comfort::menu_input(platform::ChoiceBox& menu, const InputEvent& e) {
    int chosen = -1;
    if (e.kind == InputKind::Key) {
        if (e.key == keys::kUp || e.key == keys::kDown) menu.move_highlight(e.key == keys::kUp ? -1 : 1);
        if ((e.key == keys::kEnter && !e.alt) || e.key == keys::kSpace) chosen = menu.highlighted();
    } else if (e.kind == InputKind::Move || e.kind == InputKind::Click) {
        const int at = menu.choice_at(e.x, e.y);
        menu.set_highlighted(at);
        if (e.kind == InputKind::Click) chosen = at;
    }
    if (chosen < 0) app_.repaint();
    return chosen;
}

bool Comfort::backlog_input(const InputEvent& e) {
    int delta = 0;
    bool close = e.kind == InputKind::RightClick;
    if (e.kind == InputKind::Wheel) delta = -e.notches;
    if (e.kind == InputKind::Key) {
        switch (e.key) {
        case keys::kUp:
            delta = -1;
            break;
        case keys::kDown:
            delta = 1;
            break;
        case keys::kPageUp:
            delta = -backlog_page_.rows_shown();
            break;
        case keys::kPageDown:
            delta = backlog_page_.rows_shown();
            break;
        case keys::kEscape:
        case keys::kEnter:
            close = true;
            break;
        default:
            break;
        }
    }
    // Scrolling on past the newest line closes the backlog: back to the game.
    if (delta != 0 && !backlog_page_.scroll(delta)) close = true;
    if (close) {
        close_overlay();
    } else if (delta != 0) {
        app_.repaint();
    }
    return true;
}

}  // namespace game
