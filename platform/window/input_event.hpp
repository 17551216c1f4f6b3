#pragma once
// One piece of input as the window delivers it, for those who look at input
// before the form does (the player's keys around the game, a modal dialog)
// and for input held while a handler runs.
namespace platform {

enum class MouseButton { Left, Right, Middle };

enum class InputKind { Click, RightClick, Move, Wheel, Key, Close, MiddleClick };

struct InputEvent {
    InputKind kind = InputKind::Click;
    int x = 0;  // client point of a click, right click or move
    int y = 0;
    int key = 0;  // Windows virtual-key code
    bool alt = false;
    int notches = 0;  // wheel: positive away from the player, negative toward
};

}  // namespace platform
