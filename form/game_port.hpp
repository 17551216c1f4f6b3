#pragma once
// The form's side of the game's roles (game/roles.hpp): each request of a
// ring carried out by the form's own handlers, as the input it stands for
// would carry it out.
#include "game/roles.hpp"

class TForm1;

namespace game {

class GamePort final : public Game {
public:
    explicit GamePort(TForm1& form) : form_(form) {}
    GamePort(const GamePort&) = delete;
    GamePort& operator=(const GamePort&) = delete;

    void advance() override;
    bool commands_live() const override;
    void command(Command c) override;
    bool quiz_shown() const override;
    bool place_menu_open() const override;
    int menu_size() const override;
    int menu_highlight() const override;
    void move_menu_highlight(int step) override;
    void choose_highlighted_place() override;
    void close_place_menu(const ScreenShot& before) override;
    const TProgress& progress() const override;
    bool finished() const override;
    void restore(const TProgress& saved) override;
    void new_game() override;
    void hold_start() override;
    void release_start() override;
    void play_again(const Moment& m) override;
    const TStep* shown_step() const override;
    StepPlace shown_step_place() const override;
    const platform::DataFolder& data_folder() const override;
    int width() const override;
    int height() const override;
    bool display_ready() const override;
    ScreenShot screen() const override;
    platform::Surface picture_alone() override;
    platform::Font label_font() const override;
    void add_on_top(platform::Control& control) override;
    void remove(platform::Control& control) override;
    void set_shown(platform::Control& control, bool shown) override;
    bool original_full_screen() const override;
    void set_instant_typing(bool instant) override;
    void set_typing_pace(int characters) override;
    void set_reading_look(const render::ReadingLook& look) override;
    void show_prompt() override;
    void set_translator(Translator translator) override;
    void quit() override;
    const TStage& stage() const override;
    void replace_stage(const TStage& fresh) override;
    void reload_top_picture() override;
    void reload_panel_pictures() override;
    void start_at(const StepPlace& target) override;
    void resume_at(const TProgress& saved, const StepPlace& target, const std::function<void()>& before_play) override;
    void replay_shown() override;
    GameTexts texts() const override;
    void set_texts(const std::array<platform::Sjis, 4>& places, const platform::Sjis& quiz) override;
    void keep_title(const platform::Sjis& title) override;
    void drop_title(const platform::Sjis& caption) override;
    bool title_kept() const override;
    void widen(int width) override;
    void hide_original_inspector() override;
    GameHooks& hooks() override;

    // What playing a step of `kind` now would start from (see Moment): the
    // moment that step_playing tells.
    Moment moment(StepKind kind, int place) const;

private:
    // Enters place n (1..6) as its entry does, events included.
    void enter(int place);
    // The first arrival step's background, loaded for the steps after it;
    // a fault is not told (the step after it is the one looked at).
    void load_entry_background(const TStep& first);
    // Loads a step's pictures into the frame without showing it.
    void load_quietly(const TStep& step);

    TForm1& form_;
};

}  // namespace game
