// The port's side in the game: each request of a ring carried out by the
// form's own handlers, as the input they stand for would carry it out.
#include "form/game_port.hpp"

#include <initializer_list>
#include <vector>

#include "form/form.hpp"
#include "render/layout.hpp"
#include "scenario/data_folder.hpp"

namespace game {

namespace {

// Indexes run from 0, so 0 is Basho1 and 3 is Basho4. Any other index gives null, which only
// choose_highlighted_place tests for; the loops here stay within 0 to 3.
platform::Label* place_label(TForm1& form, int index) {
    platform::Label* labels[] = {&form.Basho1, &form.Basho2, &form.Basho3, &form.Basho4};
    return index >= 0 && index < 4 ? labels[index] : nullptr;
}

}  // namespace

GameHooks& GamePort::hooks() { return form_.hooks; }

const TProgress& GamePort::progress() const { return form_.progress; }

void GamePort::restore(const TProgress& saved) {
    form_.progress = saved;
    // The all-clear event is entered from place 1, as the game itself
    // enters it.
    const int place = saved.BashoNo == kAllClearPlace ? 1 : saved.BashoNo;
    // Only the argument is turned into 1: form_.progress still holds the saved BashoNo,
    // kAllClearPlace, when the entry starts.
    form_.Show_DefBackBMP(place);
}

void GamePort::new_game() {
    form_.progress = starting_progress();
    form_.set_shown(form_.PanelQuiz, false);
    // The panel is hidden first and put back at its layout bounds, so a new game does not depend
    // on where the last one left it.
    const platform::Rect quiz = render::layout::kQuizPanel;
    form_.PanelQuiz.set_bounds(quiz.left, quiz.top, quiz.width(), quiz.height());
    form_.set_shown(form_.Panel2, false);
    form_.Panel1_Visible(false);
    form_.Show_DefBackBMP(1);
}

// Being in the place is not enough: while PlayState is still psArrive or psQuiz the answer is
// false.
bool GamePort::finished() const {
    return form_.progress.BashoNo == kAfterQuizPlace && form_.progress.PlayState == TPlayState::psCommand;
}

// The timer's handler enters place 1, so stopping it delays the start. DXDraw1InitializeSurface
// enables the timer again, so a hold has to come after it. The handler switches the timer off
// itself, so one release gives one tick.
void GamePort::hold_start() { form_.DXTimer1.set_enabled(false, form_.app_.now_ms()); }
void GamePort::release_start() { form_.DXTimer1.set_enabled(true, form_.app_.now_ms()); }

void GamePort::advance() {
    // The quiz panel comes first, and the return keeps one request from also clicking the picture
    // under it.
    if (quiz_shown()) {
        form_.Button1Click();
        return;
    }
    form_.DXDraw1Click();
}

bool GamePort::commands_live() const { return form_.progress.CmdVisible && form_.BtnLook.showing(); }

void GamePort::command(Command c) {
    switch (c) {
    case Command::Look:
        form_.BtnLookClick();
        break;
    case Command::Talk:
        form_.BtnTalkClick();
        break;
    case Command::Move:
        form_.BtnMoveClick();
        break;
    }
}

bool GamePort::place_menu_open() const { return form_.Panel2.showing(); }

int GamePort::menu_highlight() const { return form_.highlighted_place_; }

// Counts the labels' own visible flags, whereas move_menu_highlight asks showing().
int GamePort::menu_size() const {
    int n = 0;
    for (int i = 0; i < 4; ++i) n += place_label(form_, i)->visible ? 1 : 0;
    return n;
}

void GamePort::move_menu_highlight(int step) {
    // Holds label indexes in menu order; the arithmetic below works on positions in this list, so
    // hidden places are stepped over.
    std::vector<int> shown;
    for (int i = 0; i < 4; ++i)
        if (place_label(form_, i)->showing()) shown.push_back(i);
    // With no entry, next would point outside the list.
    if (shown.empty()) return;
    const int n = static_cast<int>(shown.size());
    int current = -1;
    for (int i = 0; i < n; ++i)
        if (shown[static_cast<std::size_t>(i)] == form_.highlighted_place_) current = i;
    // With labels 0, 2 and 3 shown and 2 highlighted, current is 1: step 1 gives (1 + 1 + 3) % 3 =
    // 2, label 3, and another step wraps to label 0. Adding n keeps a step of -1 from position 0
    // from going negative, so step must not be below -n. With nothing highlighted, a positive step
    // starts at the first entry and any other at the last.
    const int next = current < 0 ? (step > 0 ? 0 : n - 1) : (current + step + n) % n;
    // As the pointer highlights it: the keys and the pointer share one.
    platform::Label& label = *place_label(form_, shown[static_cast<std::size_t>(next)]);
    if (label.on_mouse_move) label.on_mouse_move(0, 0);
}

// A highlight outside 0 to 3 or a label not showing does nothing. Going through on_click also runs
// what was wrapped around it, such as the mark Reading sets to name the place being entered.
void GamePort::choose_highlighted_place() {
    platform::Label* label = place_label(form_, form_.highlighted_place_);
    if (label && label->showing() && label->on_click) label->on_click();
}

ScreenShot GamePort::screen() const { return {form_.PrimaryImage.picture, form_.caption}; }

void GamePort::close_place_menu(const ScreenShot& before) {
    form_.set_shown(form_.Panel2, false);
    platform::Surface& picture = form_.PrimaryImage.picture;
    // A picture of another size is not put back, so the form's picture keeps its present size.
    if (before.picture.width() == picture.width() && before.picture.height() == picture.height())
        picture = before.picture;
    if (!before.caption.empty()) form_.set_caption(before.caption);
    form_.Panel1_Visible(true);
    form_.PrimaryImage.refresh();
}

bool GamePort::quiz_shown() const { return form_.PanelQuiz.showing(); }

const platform::DataFolder& GamePort::data_folder() const { return form_.data_folder_; }
// StageNo must already be a valid index: stage 0 lies outside Stages, so this holds only once the
// starting progress is set.
const TStage& GamePort::stage() const { return form_.Stages[form_.progress.StageNo]; }
void GamePort::replace_stage(const TStage& fresh) {
    // Slot 1 is the one Load_Sinario fills, whatever StageNo says. The flag cleared next is the
    // one FormCreate sets when loading fails with no step read.
    form_.Stages[1] = fresh;
    form_.nothing_to_play_ = false;
}
const TStep* GamePort::shown_step() const { return form_.shown_step; }

bool GamePort::display_ready() const { return form_.DXDraw1.initialized(); }

void GamePort::reload_top_picture() {
    form_.DXImageList1[0].load_picture(form_.data_folder_, form_.DataDir + std::string(scenario::kTop.name));
}

void GamePort::reload_panel_pictures() {
    // Both surfaces exist only between DXDraw1Initialize and DXDraw1Finalize. Without them there
    // is nothing to reload, since DXDraw1InitializeSurface reads the same files when the display
    // comes back.
    if (form_.PanelSurface)
        form_.PanelSurface->load_file(form_.data_folder_, form_.DataDir + std::string(scenario::kPanel.name));
    if (form_.ShadowSurface)
        form_.ShadowSurface->load_file(form_.data_folder_, form_.DataDir + std::string(scenario::kShadow.name));
}

GameTexts GamePort::texts() const {
    GameTexts t;
    for (int i = 0; i < 4; ++i) t.places[static_cast<std::size_t>(i)] = place_label(form_, i)->caption;
    t.quiz = form_.Button1.caption;
    t.caption = form_.caption;
    return t;
}

// Takes the places in the order texts() gives them. The form's own caption is not set here;
// keep_title and drop_title change it.
void GamePort::set_texts(const std::array<platform::Sjis, 4>& places, const platform::Sjis& quiz) {
    for (int i = 0; i < 4; ++i) place_label(form_, i)->caption = places[static_cast<std::size_t>(i)];
    form_.Button1.caption = quiz;
}

void GamePort::keep_title(const platform::Sjis& title) {
    form_.set_caption(title);
    form_.keeps_title = true;
}

// The caller supplies the caption because keep_title stores no copy of the one it replaces;
// texts() can fetch it beforehand.
void GamePort::drop_title(const platform::Sjis& caption) {
    form_.set_caption(caption);
    form_.keeps_title = false;
}

bool GamePort::title_kept() const { return form_.keeps_title; }

int GamePort::width() const { return form_.client_width; }
int GamePort::height() const { return form_.client_height; }

// The width is the new total, not an amount to add; the height stays.
void GamePort::widen(int width) {
    form_.client_width = width;
    form_.set_bounds(0, 0, width, form_.client_height);
}

// The controls are hidden, not removed: moment and play_again still save and restore the seven
// labels' captions, and label_font still reads Label1.
void GamePort::hide_original_inspector() {
    for (platform::Control* c :
         std::initializer_list<platform::Control*>{&form_.Label1, &form_.Label2, &form_.Label3, &form_.Label4,
                                                   &form_.Label5, &form_.Label6, &form_.Label7, &form_.Button2})
        form_.set_shown(*c, false);
}

platform::Font GamePort::label_font() const { return form_.Label1.font; }
void GamePort::add_on_top(platform::Control& control) { form_.add_child(control); }
void GamePort::remove(platform::Control& control) { form_.remove_child(control); }
void GamePort::set_shown(platform::Control& control, bool shown) { form_.set_shown(control, shown); }
bool GamePort::original_full_screen() const { return form_.FullScreen; }
// play_again overrides this while it replays a step and then restores the earlier value, so a
// change made during the replay would be lost.
void GamePort::set_instant_typing(bool instant) { form_.type_instantly = instant; }
void GamePort::set_reading_look(const render::ReadingLook& look) { form_.reading_look = look; }

void GamePort::show_prompt() {
    platform::Canvas& screen = form_.PrimaryImage.picture.canvas();
    // The font is set on the same canvas before the prompt is drawn on it. The prompt becomes part
    // of the picture itself, and the refresh follows once it is there.
    form_.Set_MsgFont(screen);
    form_.Draw_Prompt(screen);
    form_.PrimaryImage.refresh();
}

// Takes the same way out as the Escape key in FormKeyDown.
void GamePort::quit() { form_.close(); }

}  // namespace game
