#pragma once
// The game as the rings around it see it: the one door through which the
// player's comforts and the writer's tools reach the original game. What the
// game is doing they learn from here and from its hooks (game/hooks.hpp),
// never from a widget's colour or caption; what they ask of it, they ask
// here, so that the form's own handlers stay the original's.
#include <array>
#include <optional>
#include <string>

#include "game/hooks.hpp"
#include "game/moment.hpp"
#include "game/progress.hpp"
#include "game/step_place.hpp"
#include "platform/data_folder.hpp"
#include "platform/font.hpp"
#include "platform/pictures/surface.hpp"
#include "render/reading_look.hpp"
#include "scenario/model.hpp"

class TForm1;
namespace platform {
class Control;
}

namespace game {

enum class Command { Look = 0, Talk = 1, Move = 2 };

// What the screen showed at one moment, to go back to.
struct ScreenShot {
    platform::Surface picture;
    platform::Sjis caption;
};

// The texts that story.ini may replace (Shift-JIS).
struct GameTexts {
    std::array<platform::Sjis, 4> places;  // the place menu's labels, as shown
    platform::Sjis quiz;                   // the quiz panel's button
    platform::Sjis caption;                // the window's title
};

class GamePort {
public:
    explicit GamePort(TForm1& form) : form_(form) {}
    GamePort(const GamePort&) = delete;
    GamePort& operator=(const GamePort&) = delete;

    GameHooks& hooks();

    // ---- progress ----
    const TProgress& progress() const;
    // Goes back to a saved progress: the saved place is entered as the place
    // menu enters it (the all-clear event from place 1, as the game does).
    void restore(const TProgress& saved);
    // Start values, then the entry of place 1, whatever was open.
    void new_game();
    // The after-quiz event has played to its end: the stage is over.
    bool finished() const;
    // The start-up tick waits (for a choice of the player) / goes on.
    void hold_start();
    void release_start();

    // ---- input: what the player's clicks do ----
    // What a click on the picture does; over the quiz panel, its button.
    void advance();
    // The command bar's click areas are there to be clicked.
    bool commands_live() const;
    // A command of the bar, as its click area's click.
    void command(Command c);

    // ---- the place menu ----
    bool place_menu_open() const;
    // How many places the menu shows (the hidden fourth only when shown).
    int menu_size() const;
    // The highlighted label (0..3) or -1; the pointer's and the keys' alike.
    int menu_highlight() const;
    // Moves the highlight over the labels shown, wrapping; from none, to
    // the first (forward) or the last.
    void move_menu_highlight(int step);
    // The highlighted label's click, if one is highlighted and shown.
    void choose_highlighted_place();
    // Closes the menu without moving: the screen as `before` showed it, the
    // click areas live again.
    void close_place_menu(const ScreenShot& before);
    ScreenShot screen() const;

    // ---- going back to a step ----
    // What playing a step of `kind` now would start from (see Moment).
    Moment moment(StepKind kind, int place) const;
    // Plays the moment's step again from its state, at once (no wipe, the
    // line whole): the same picture, line and progress as when it was first
    // played. Whatever covers the picture (the place menu, the quiz) goes.
    void play_again(const Moment& m);
    // Where the step on the screen lies in the stage.
    StepPlace shown_step_place() const;
    // The picture without the message panel and the command bar: the
    // banner, the background with its characters, the picture windows.
    platform::Surface picture_alone();

    // ---- the quiz ----
    bool quiz_shown() const;

    // ---- the data folder and the scenario ----
    const platform::DataFolder& data_folder() const;
    const TStage& stage() const;
    // The scripts change, the progress stays: a step keeps its slot.
    void replace_stage(const TStage& fresh);
    // The step last loaded or entered, or null.
    const TStep* shown_step() const;
    // The display is set up: steps can be shown.
    bool display_ready() const;
    // The fixed pictures read again (throw platform::Error on a fault).
    void reload_top_picture();
    void reload_panel_pictures();

    // ---- playing a chosen step (the writer's) ----
    // Plays the step as if the player had reached it: the steps before it
    // in its place loaded (their faults untold), its cursors set, then the
    // step itself played by its handler. Place n's first arrival step is its
    // entry, the events' included.
    void start_at(const StepPlace& target);
    // Plays the step on the screen again, as its handler plays it (the
    // scenario may have changed under it); nothing over the quiz, nothing
    // before the display is set up.
    void replay_shown();

    // ---- texts ----
    GameTexts texts() const;
    // The place labels and the quiz button; the caption only with a title.
    void set_texts(const std::array<platform::Sjis, 4>& places, const platform::Sjis& quiz);
    // A title stays the caption, instead of the length of the last message.
    void keep_title(const platform::Sjis& title);
    void drop_title(const platform::Sjis& caption);
    bool title_kept() const;

    // ---- the window ----
    int width() const;
    int height() const;
    // The window widens to the right (the writer's inspector column).
    void widen(int width);
    // Hides the original's own inspector (its raw labels and stepping
    // button), for a ring that shows the step in words of its own.
    void hide_original_inspector();
    platform::Font label_font() const;
    // Controls of a ring, on top of everything the form shows.
    void add_on_top(platform::Control& control);
    void remove(platform::Control& control);
    // Shows or hides a control and repaints the part of the window it covers.
    void set_shown(platform::Control& control, bool shown);
    // The original's full screen (F4) is on.
    bool original_full_screen() const;
    void set_instant_typing(bool instant);
    // Characters typed at each refresh (1: the display's pace, as the original).
    void set_typing_pace(int characters);
    // The player's reading look of the message panel and the wipe.
    void set_reading_look(const render::ReadingLook& look);
    // The continue mark on the line shown, as a step that goes on writes it.
    void show_prompt();
    void quit();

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
