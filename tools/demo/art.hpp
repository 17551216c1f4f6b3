#pragma once
// Every picture of the demo, each drawn by one function.
#include "tools/demo/canvas.hpp"

namespace demo {

// The screen furniture.
Canvas draw_black();
Canvas draw_top();
enum class Command { Look, Talk, Move };
Canvas draw_button(Command command);
Canvas draw_panel();
Canvas draw_shadow();

// Backgrounds, 800 x 540.
Canvas draw_lab(bool dawn);
Canvas draw_command_room();
Canvas draw_vending_street();
Canvas draw_gate_sunset();

// Characters, 260 x 480, transparent around the figure.
enum class Mood { Calm, Happy, Worried };
Canvas draw_minato(Mood mood);
Canvas draw_sakaki(Mood mood);

// Picture windows, 150 x 170.
Canvas draw_photo();
Canvas draw_note();
Canvas draw_map();
Canvas draw_radar();
Canvas draw_can();
Canvas draw_graph();

}  // namespace demo
