#pragma once
// What the steps played so far put on the screen: the background, up to two
// characters and two picture windows, and the message. Loading a step
// updates it slot by slot; a slot whose name is not a picture name keeps
// what it had, as the game always did. The composer draws from it.
#include <array>
#include <string>

#include "platform/sjis_text.hpp"

struct FrameCharacter {
    std::string Path;      // the character's file, to load it again
    std::string MaskPath;  // the mask's file, named when the blend fails
    int X = 0;
    bool Show = false;
};

struct FrameWindow {
    std::string Path;  // the picture's file, to load it again
    int X = 0;
    int Y = 0;
    bool Show = false;
};

struct Frame {
    // The file of the last background loaded: a step without a background
    // name shows a fresh copy of it.
    std::string LastBackPath;
    std::array<FrameCharacter, 2> Chara{};
    std::array<FrameWindow, 2> Win{};
    platform::Sjis Msg;
    std::string Flow;
};
