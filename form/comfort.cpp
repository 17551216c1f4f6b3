// The player's keys, wheel and right button around the game. Each key does
// what a click does where the game has one; the original's own keys (Esc,
// F4) and clicks reach the form as before.
#include "form/comfort.hpp"

#include "platform/window/keys.hpp"

namespace game {

using platform::InputEvent;
using platform::InputKind;
namespace keys = platform::keys;

namespace {

constexpr int kNumPad1 = keys::kNumpad0 + 1;

bool is_advance(const InputEvent& e) {
    switch (e.kind) {
    case InputKind::Click:
        return true;
    case InputKind::Key:
        return (e.key == keys::kEnter && !e.alt) || e.key == keys::kSpace || e.key == keys::kPageDown;
    case InputKind::Wheel:
        return e.notches < 0;
    default:
        return false;
    }
}

}  // namespace

Comfort::Comfort(platform::Application& app, TForm1& form, ComfortOptions options)
    : app_(app), form_(form), options_(std::move(options)) {
    build_overlays();
    load_settings();
    app_.input_filter = [this](const InputEvent& e) { return filter(e); };
    app_.after_handlers = [this] { settle(); };
    form_.on_line_shown = [this](const std::string& line) { backlog_.add(line); };
    form_.type_instantly = settings_.instant_typing;
    form_.reading_look = settings_.look;
    // Sees the input before the rest of the comforts: its key, and the
    // player going on.
    reading_ = std::make_unique<Reading>(app_, form_, options_.speakers);
    reading_->set_mode(settings_.speech_mode);
    reading_->set_speech(settings_.speech || options_.speech);
    form_.finish_typing_now = [this] { return app_.take_held_input(is_advance); };
    form_.on_show = [this, shown = form_.on_show] {
        if (shown) shown();
        after_show();
    };
    form_.on_close = [this, closing = form_.on_close] {
        app_.guarded([this] { save_now(); });
        app_.guarded([this] { write_settings(); });
        if (closing) closing();
    };
    form_.DXTimer1.on_timer = [this, tick = form_.DXTimer1.on_timer] {
        if (tick) tick();
        play_begun_ = true;
    };
    // The screen as it was before the place menu, for closing it unchosen.
    form_.BtnMove.on_click = [this, move = form_.BtnMove.on_click] {
        before_menu_ = form_.PrimaryImage.picture;
        caption_before_menu_ = form_.caption;
        if (move) move();
    };
}

Comfort::~Comfort() {
    reading_.reset();
    for (platform::Control* c :
         std::initializer_list<platform::Control*>{&resume_menu_, &end_menu_, &backlog_page_, &help_page_})
        form_.remove_child(*c);
    app_.input_filter = nullptr;
    app_.after_handlers = nullptr;
    form_.on_line_shown = nullptr;
    form_.finish_typing_now = nullptr;
}

bool Comfort::filter(const InputEvent& e) {
    // The close button ends the game at once, whatever is open; the form's
    // closing saves first.
    if (e.kind == InputKind::Close) return false;
    if (open_ != Overlay::None) return overlay_input(e);
    return game_input(e);
}

bool Comfort::game_input(const InputEvent& e) {
    if (e.kind == InputKind::Move) return false;
    if (e.kind == InputKind::Key && (e.key == keys::kF11 || (e.key == keys::kEnter && e.alt))) {
        toggle_full_screen();
        return true;
    }
    if (e.kind == InputKind::Key && e.key == keys::kF1) {
        open(Overlay::Help);
        return true;
    }
    if ((e.kind == InputKind::Key && e.key == keys::kPageUp) || (e.kind == InputKind::Wheel && e.notches > 0)) {
        open(Overlay::Backlog);
        return true;
    }
    if (finished() && is_advance(e)) {
        open(Overlay::End);
        return true;
    }
    if (form_.Panel2.showing() && place_menu_input(e)) return true;
    // A click reaches the form as it always did.
    if (e.kind == InputKind::Click || e.kind == InputKind::RightClick) return false;
    if (is_advance(e)) {
        advance(e);
        return true;
    }
    // 1, 2, 3 on the main keys or the number pad.
    const int command = e.kind != InputKind::Key                     ? -1
                        : e.key >= '1' && e.key <= '3'               ? e.key - '1'
                        : e.key >= kNumPad1 && e.key <= kNumPad1 + 2 ? e.key - kNumPad1
                                                                     : -1;
    if (command >= 0) {
        // The command bar is live: the click areas are there to be clicked.
        if (!form_.progress.CmdVisible || !form_.BtnLook.showing()) return true;
        platform::Image* areas[] = {&form_.BtnLook, &form_.BtnTalk, &form_.BtnMove};
        platform::Image& area = *areas[command];
        if (area.on_click) area.on_click();
        return true;
    }
    return false;
}

// Enter, Space, Page Down and the wheel toward the player do what a click on
// the picture does. Over the quiz panel, which covers the picture, they press
// its one button, as keys press the button of a dialog.
void Comfort::advance(const InputEvent&) {
    if (form_.PanelQuiz.showing()) {
        if (form_.Button1.on_click) form_.Button1.on_click();
        return;
    }
    form_.DXDraw1Click();
}

bool Comfort::place_menu_input(const InputEvent& e) {
    if (e.kind == InputKind::RightClick || (e.kind == InputKind::Key && e.key == keys::kBackspace)) {
        close_place_menu();
        return true;
    }
    if (e.kind != InputKind::Key) return false;
    if (e.key == keys::kUp || e.key == keys::kDown) {
        move_menu_highlight(e.key == keys::kUp ? -1 : 1);
        return true;
    }
    if (e.key == keys::kEnter && !e.alt) {
        for (platform::Label* label : {&form_.Basho1, &form_.Basho2, &form_.Basho3, &form_.Basho4})
            if (label->showing() && (label->background() & 0xFFFFFF) == 0xFF0000 && label->on_click) {
                label->on_click();
                break;
            }
        return true;
    }
    return false;
}

// The highlight is the hover's own red, so the keys and the pointer share it.
void Comfort::move_menu_highlight(int step) {
    std::vector<platform::Label*> shown;
    for (platform::Label* label : {&form_.Basho1, &form_.Basho2, &form_.Basho3, &form_.Basho4})
        if (label->showing()) shown.push_back(label);
    if (shown.empty()) return;
    const int n = static_cast<int>(shown.size());
    int current = -1;
    for (int i = 0; i < n; ++i)
        if ((shown[static_cast<std::size_t>(i)]->background() & 0xFFFFFF) == 0xFF0000) current = i;
    const int next = current < 0 ? (step > 0 ? 0 : n - 1) : (current + step + n) % n;
    platform::Label& label = *shown[static_cast<std::size_t>(next)];
    if (label.on_mouse_move) label.on_mouse_move(0, 0);
}

// Back to the commands as they were before the menu opened: the picture and
// the caption of then, the click areas live again.
void Comfort::close_place_menu() {
    form_.set_shown(form_.Panel2, false);
    if (before_menu_.width() == form_.PrimaryImage.picture.width() &&
        before_menu_.height() == form_.PrimaryImage.picture.height())
        form_.PrimaryImage.picture = before_menu_;
    if (!caption_before_menu_.empty()) form_.set_caption(caption_before_menu_);
    form_.Panel1_Visible(true);
    form_.PrimaryImage.refresh();
}

void Comfort::toggle_full_screen() {
    // The original's full screen (F4) has the display to itself.
    if (form_.FullScreen) return;
    app_.backend().set_kept_full_screen(!app_.backend().kept_full_screen());
    settings_.full_screen = app_.backend().kept_full_screen();
    app_.repaint();
}

bool Comfort::full_screen_kept() const { return app_.backend().kept_full_screen(); }

const char* Comfort::overlay_name() const {
    if (app_.dialog_open()) return "error";
    switch (open_) {
    case Overlay::Resume:
        return "resume";
    case Overlay::Backlog:
        return "backlog";
    case Overlay::Help:
        return "help";
    case Overlay::End:
        return "end";
    case Overlay::None:
        break;
    }
    return nullptr;
}

}  // namespace game
