#pragma once
// Key codes as the window delivers them: the Windows virtual-key codes that
// the game's data and handlers were written against. Every backend, the form,
// the replay tool and the tests use these.
namespace platform::keys {

inline constexpr int kBackspace = 8;
inline constexpr int kTab = 9;
inline constexpr int kEnter = 13;
inline constexpr int kShift = 16;
inline constexpr int kControl = 17;
inline constexpr int kAlt = 18;
inline constexpr int kEscape = 27;
inline constexpr int kSpace = 32;
inline constexpr int kPageUp = 33;
inline constexpr int kPageDown = 34;
inline constexpr int kEnd = 35;
inline constexpr int kHome = 36;
inline constexpr int kLeft = 37;
inline constexpr int kUp = 38;
inline constexpr int kRight = 39;
inline constexpr int kDown = 40;
inline constexpr int kInsert = 45;
inline constexpr int kDelete = 46;
inline constexpr int kDigit0 = '0';  // '0'..'9' and 'A'..'Z' are their own codes
inline constexpr int kLetterA = 'A';
inline constexpr int kNumpad0 = 96;  // the number pad's 0..9 follow in order
inline constexpr int kF1 = 112;      // F1..F12 follow in order
inline constexpr int kF4 = 115;
inline constexpr int kF5 = 116;
inline constexpr int kF6 = 117;
inline constexpr int kF9 = 120;
inline constexpr int kF11 = 122;
inline constexpr int kF12 = 123;

}  // namespace platform::keys
