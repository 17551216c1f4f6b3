#pragma once
// The game as the rings around it see it: a few narrow roles through which
// the player's comforts and the writer's tools ask the original game to act.
// What the game is doing they learn from here and from its hooks
// (game/hooks.hpp), never from a widget's colour or caption; what they ask
// of it, they ask here, in the game's own verbs, so that the form's own
// handlers stay the original's. Each role is small enough for a test to
// stand a fake game in its place; the form plays them all (game::Game).
#include <array>
#include <functional>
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

// What the player's clicks do: the picture, the command bar, the place menu
// and the quiz, as their own clicks would.
class Playing {
public:
    virtual ~Playing() = default;
    // What a click on the picture does; over the quiz panel, its button.
    virtual void advance() = 0;
    // The command bar's click areas are there to be clicked.
    virtual bool commands_live() const = 0;
    // A command of the bar, as its click area's click.
    virtual void command(Command c) = 0;
    virtual bool quiz_shown() const = 0;
    virtual bool place_menu_open() const = 0;
    // How many places the menu shows (the hidden fourth only when shown).
    virtual int menu_size() const = 0;
    // The highlighted label (0..3) or -1; the pointer's and the keys' alike.
    virtual int menu_highlight() const = 0;
    // Moves the highlight over the labels shown, wrapping; from none, to
    // the first (forward) or the last.
    virtual void move_menu_highlight(int step) = 0;
    // The highlighted label's click, if one is highlighted and shown.
    virtual void choose_highlighted_place() = 0;
    // Closes the menu without moving: the screen as `before` showed it, the
    // click areas live again.
    virtual void close_place_menu(const ScreenShot& before) = 0;
};

// The story's progress: where the player is, going back to a step, a new
// game.
class Story {
public:
    virtual ~Story() = default;
    virtual const TProgress& progress() const = 0;
    // The after-quiz event has played to its end: the stage is over.
    virtual bool finished() const = 0;
    // Goes back to a saved progress: the saved place is entered as the place
    // menu enters it (the all-clear event from place 1, as the game does).
    virtual void restore(const TProgress& saved) = 0;
    // Start values, then the entry of place 1, whatever was open.
    virtual void new_game() = 0;
    // The start-up tick waits (for a choice of the player) / goes on.
    virtual void hold_start() = 0;
    virtual void release_start() = 0;
    // Plays the moment's step again from its state, at once (no wipe, the
    // line whole): the same picture, line and progress as when it was first
    // played. Whatever covers the picture (the place menu, the quiz) goes.
    virtual void play_again(const Moment& m) = 0;
    // The step last loaded or entered, or null, and where it lies.
    virtual const TStep* shown_step() const = 0;
    virtual StepPlace shown_step_place() const = 0;
    // The story's data folder: its files are read through it.
    virtual const platform::DataFolder& data_folder() const = 0;
};

// The window the game draws in, as far as a ring puts things on it.
class Screen {
public:
    virtual ~Screen() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // The display is set up: steps can be shown.
    virtual bool display_ready() const = 0;
    virtual ScreenShot screen() const = 0;
    // The picture without the message panel and the command bar: the
    // banner, the background with its characters, the picture windows.
    virtual platform::Surface picture_alone() = 0;
    virtual platform::Font label_font() const = 0;
    // Controls of a ring, on top of everything the form shows.
    virtual void add_on_top(platform::Control& control) = 0;
    virtual void remove(platform::Control& control) = 0;
    // Shows or hides a control and repaints the part of the window it covers.
    virtual void set_shown(platform::Control& control, bool shown) = 0;
    // The original's full screen (F4) is on.
    virtual bool original_full_screen() const = 0;
    virtual void set_instant_typing(bool instant) = 0;
    // Characters typed at each refresh (1: the display's pace, as the original).
    virtual void set_typing_pace(int characters) = 0;
    // The player's reading look of the message panel and the wipe.
    virtual void set_reading_look(const render::ReadingLook& look) = 0;
    // The continue mark on the line shown, as a step that goes on writes it.
    virtual void show_prompt() = 0;
    // Asked for the line of the step on screen in the language the player
    // reads: UTF-8, or none for the story's own line. None set: the story's own.
    using Translator = std::function<std::optional<std::string>(const StepPlace&)>;
    virtual void set_translator(Translator translator) = 0;
    virtual void quit() = 0;
};

// What the writer's tools change: the scenario and its pictures read anew,
// the texts of story.ini, a start at a chosen step.
class Writing {
public:
    virtual ~Writing() = default;
    virtual const TStage& stage() const = 0;
    // The scripts change, the progress stays: a step keeps its slot.
    virtual void replace_stage(const TStage& fresh) = 0;
    // The fixed pictures read again (throw platform::Error on a fault).
    virtual void reload_top_picture() = 0;
    virtual void reload_panel_pictures() = 0;
    // Plays the step as if the player had reached it: the steps before it
    // in its place loaded (their faults untold), its cursors set, then the
    // step itself played by its handler. Place n's first arrival step is its
    // entry, the events' included.
    virtual void start_at(const StepPlace& target) = 0;
    // Goes on from a saved progress at `target`, as a save made with an
    // earlier version of the story does: the progress as saved, the steps
    // before the target in its place loaded unseen, `before_play` run, then
    // the target played by its handler (its place's first arrival step: the
    // place entered). The other scripts' cursors stay as saved.
    virtual void resume_at(const TProgress& saved, const StepPlace& target,
                           const std::function<void()>& before_play) = 0;
    // Plays the step on the screen again, as its handler plays it (the
    // scenario may have changed under it); nothing over the quiz, nothing
    // before the display is set up.
    virtual void replay_shown() = 0;
    virtual GameTexts texts() const = 0;
    // The place labels and the quiz button.
    virtual void set_texts(const std::array<platform::Sjis, 4>& places, const platform::Sjis& quiz) = 0;
    // A title stays the caption, instead of the length of the last message.
    virtual void keep_title(const platform::Sjis& title) = 0;
    virtual void drop_title(const platform::Sjis& caption) = 0;
    virtual bool title_kept() const = 0;
    // The window widens to the right (the writer's inspector column).
    virtual void widen(int width) = 0;
    // Hides the original's own inspector (its raw labels and stepping
    // button), for a ring that shows the step in words of its own.
    virtual void hide_original_inspector() = 0;
};

// The whole game, every role and its hooks: what a ring is made with. A
// feature of a ring that needs less takes only its role.
class Game : public Playing, public Story, public Screen, public Writing {
public:
    virtual GameHooks& hooks() = 0;
};

}  // namespace game
