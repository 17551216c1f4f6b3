#pragma once
// The data folder as the game reads it: the scenario file, where its scripts
// begin, and the fixed pictures with the size each must have. The game, the
// checker, the demo generator, the tests and the benchmarks all read these.
#include <array>
#include <string_view>

namespace scenario {

inline constexpr std::string_view kScenarioFile = "scene1.txt";

// The 0-based index of the first line of the first script: lines 1 to 5 of
// the file are free text.
inline constexpr int kFirstScriptLine = 5;

// A character's mask is the picture of the same name with this in front.
inline constexpr std::string_view kMaskPrefix = "m_";

struct FixedPicture {
    std::string_view name;
    int width;
    int height;
};

// The pictures every data folder has, at the size the game draws of them.
inline constexpr FixedPicture kBlack{"black.bmp", 800, 600};  // the start picture and the first old screen
inline constexpr FixedPicture kTop{"top.bmp", 800, 60};       // the bar above the picture
inline constexpr FixedPicture kLook{"look.bmp", 150, 60};     // the three command pictures
inline constexpr FixedPicture kTalk{"talk.bmp", 150, 60};
inline constexpr FixedPicture kMove{"move.bmp", 150, 60};
inline constexpr FixedPicture kPanel{"serfpanel.bmp", 666, 90};    // the message panel
inline constexpr FixedPicture kShadow{"winshadow.bmp", 150, 170};  // a picture window's shadow
inline constexpr std::array<FixedPicture, 7> kFixedPictures{kBlack, kTop, kLook, kTalk, kMove, kPanel, kShadow};

// The background's area below the top bar.
inline constexpr int kBackgroundWidth = 800;
inline constexpr int kBackgroundHeight = 540;

}  // namespace scenario
