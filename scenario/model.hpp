#pragma once
// The scenario and the player's progress through it: one stage of seven
// places, each with an arrival, a look and a talk script of up to 33 steps,
// and the play-state globals. Numbering is 1-based throughout.
#include <array>
#include <string>

#include "platform/error.hpp"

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
    std::string Msg;
    std::string Flow;
};

using TScript = Array1<TStep, kStepsPerScript>;

struct TBasho {
    TScript Arrive;
    TScript Look;
    TScript Talk;
    int ArriveNo = 0;
    int LookNo = 0;
    int TalkNo = 0;
    bool TalkDone = false;
};

struct TStage {
    Array1<TBasho, kPlacesPerStage> Basho;
    bool AllClear = false;
};

enum : int { psArrive = 0, psLook = 1, psTalk = 2, psQuiz = 3, psCommand = 4 };

extern Array1<TStage, kStageCount> Stages;
extern int StageNo;
extern int BashoNo;
extern int PlayState;
extern std::string DataDir;
extern int LineNo;

extern std::string CurBack;
extern std::string LastBackPath;
extern std::string CurChara1;
extern std::string CurChara2;
extern std::string CurChara1Mask;
extern std::string CurChara2Mask;
extern int CurChara1X;
extern int CurChara2X;
extern std::string CurWin1;
extern std::string CurWin2;
extern int CurWin1X;
extern int CurWin1Y;
extern int CurWin2X;
extern int CurWin2Y;
extern bool ShowChara1;
extern bool ShowChara2;
extern bool ShowWin1;
extern bool ShowWin2;
extern bool QuizPending;
extern bool CmdVisible;
extern bool FullScreen;
extern int DebugPos;

// Program start: every global zeroed (empty strings, zero numbers, false).
void reset_globals();
