#pragma once
// The scenario: one stage of seven places, each with an arrival, a look and a
// talk script of up to 33 steps. Numbering is 1-based throughout. The player's
// progress through it is the game's (game/progress.hpp).
#include <array>
#include <string>

#include "platform/error.hpp"
#include "platform/sjis_text.hpp"

// A fixed array indexed from 1 to N. An index outside raises platform::Error,
// so no path of the game can read or write past a script or a stage.
template <class T, int N>
class Array1 {
public:
    T& operator[](int i) { return items_[checked(i)]; }
    const T& operator[](int i) const { return items_[checked(i)]; }
    static constexpr int size() { return N; }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    static std::size_t checked(int i) {
        if (i < 1 || i > N) throw platform::Error("index " + std::to_string(i) + " is outside 1.." + std::to_string(N));
        return static_cast<std::size_t>(i - 1);
    }
    std::array<T, N> items_{};
};

inline constexpr int kStepsPerScript = 33;
inline constexpr int kPlacesPerStage = 7;
inline constexpr int kStageCount = 1;
// The places the player visits from the place menu are 1 to 4 (4 only when
// its label is shown); the stage's two events have places of their own.
inline constexpr int kCommandPlaces = 3;   // their talks, all done, end the stage
inline constexpr int kAllClearPlace = 5;   // the event once every talk is done
inline constexpr int kAfterQuizPlace = 6;  // the event after the quiz

struct TStep {
    std::string BackBMP;
    std::string Chara1BMP;
    std::string Chara2BMP;
    int Chara1X = 0;
    int Chara2X = 0;
    std::string Win1BMP;
    std::string Win2BMP;
    int Win1X = 0;
    int Win2X = 0;
    int Win1Y = 0;
    int Win2Y = 0;
    platform::Sjis Msg;
    std::string Flow;
};

using TScript = Array1<TStep, kStepsPerScript>;

// A place's three scripts.
struct TBasho {
    TScript Arrive;
    TScript Look;
    TScript Talk;
};

struct TStage {
    Array1<TBasho, kPlacesPerStage> Basho;
};

// The scenario as read from the file: the only stage.
using TStages = Array1<TStage, kStageCount>;
