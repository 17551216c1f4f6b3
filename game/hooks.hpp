#pragma once
// The points at which the game tells what surrounds it what it is doing:
// the player's comforts, the writer's tools, and what comes after them. The
// form calls each hook at one documented point of its own handlers; a ring
// listens there instead of wrapping the form's callbacks, so that any number
// of rings can listen and none needs the form to know it.
//
// Text handed to a hook is the game's own: Shift-JIS bytes, as the scenario
// holds them.
#include <string>

#include "game/moment.hpp"
#include "game/step_place.hpp"
#include "platform/listeners.hpp"
#include "platform/sjis_text.hpp"

namespace game {

using platform::Event;
using platform::Hook;
using platform::Listening;
using platform::Question;

struct GameHooks {
    // ---- what the rings of today listen to ----
    // A step's line is put up, before it is typed: every line
    // the player is shown passes here once, with where its step lies.
    Event<const StepPlace&, platform::SjisView> line_shown;
    // Asked before each character of a typed line and once the line is up:
    // true when the player asked for the rest of it now (the input is used up).
    Question<> finish_typing;
    // The window is shown and the display set up.
    Event<> shown;
    // The window is closing; the display is still set up.
    Event<> closing;
    // The start-up tick is about to enter place 1: true when a listener
    // entered the game itself instead.
    Question<> starting;
    // The start-up tick has run to its end: play has begun.
    Event<> started;
    // The move command is about to open the place menu; the screen is
    // still the one it covers.
    Event<> place_menu_opening;
    // A key before the original's own keys: true when a listener took it.
    Question<int> key;

    // ---- points the game tells of for what reads it out or keeps it ----
    // A place (1..6, 5 and 6 the stage's events) is entered: its first
    // step is shown next (its line passes line_shown after this).
    Event<int> place_entered;
    // The command bar's click areas are live.
    Event<> commands_live;
    // The place menu's highlight moved to the label at `index` (0..3),
    // with its caption.
    Event<int, platform::SjisView> menu_highlight_moved;
    // The quiz panel is shown.
    Event<> quiz_shown;
    // A step is about to be played by its handler: the moment it starts
    // from (moment.hpp), which is what playing it again needs, since
    // nothing of it is on the screen yet.
    Event<const Moment&> step_playing;
};

}  // namespace game
