#pragma once
// One piece of input as the window delivers it, for those who look at input
// before the form does (the player's keys around the game, a modal dialog)
// and for input held while a handler runs.
namespace platform {

enum class InputKind { Click, RightClick, Move, Wheel, Key, Close };

struct InputEvent {
    InputKind kind = InputKind::Click;
    int x = 0;  // client point of a click, right click or move
    int y = 0;
    int key = 0;  // Windows virtual-key code
    bool alt = false;
    int notches = 0;  // wheel: positive away from the player, negative toward
};

// Virtual-key codes of the keys the player uses around the game.
inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyEscape = 27;
inline constexpr int kKeySpace = 32;
inline constexpr int kKeyPageUp = 33;
inline constexpr int kKeyPageDown = 34;
inline constexpr int kKeyEnd = 35;
inline constexpr int kKeyHome = 36;
inline constexpr int kKeyLeft = 37;
inline constexpr int kKeyUp = 38;
inline constexpr int kKeyRight = 39;
inline constexpr int kKeyDown = 40;
inline constexpr int kKeyF1 = 112;
inline constexpr int kKeyF4 = 115;
inline constexpr int kKeyF11 = 122;

}  // namespace platform
